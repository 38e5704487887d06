#include "GradeTable.h"
#include "game/Result.h"

#include <QTest>

namespace {

// The result text as a pupil reads it, line by line: the sign's place stands before the digits.
QString expectedMessage(int hits, const QString& markLine) {
    const QString number =
        (hits < 0 ? QStringLiteral("-") : QStringLiteral(" ")) + QString::number(qAbs(hits));
    return QString(3, ' ') + "Из 30 возможных, Вы попали по " + number + " кнопкам" + "\r\n\r\n" +
           QString(15, ' ') + "за такой результат Вы получаете" + "\r\n\r\n" + markLine + "\r\n\r\n" +
           QString(21, ' ') + "Хотите продолжить игру ?";
}

} // namespace

class ResultTest : public QObject {
    Q_OBJECT
private slots:
    // Both ends of every mark's range, and the count the message's example names.
    void markAndMessage_data() {
        QTest::addColumn<int>("hits");
        const auto row = [](int hits) { QTest::addRow("%d", hits) << hits; };
        for (const gradetable::Row& r : gradetable::rows) {
            row(qMax(r.fewest, -1));
            if (r.most != r.fewest)
                row(r.most);
        }
        row(25);
    }
    void markAndMessage() {
        QFETCH(int, hits);
        const gradetable::Row* mark = gradetable::rowFor(hits);
        QVERIFY(mark);
        const QString grade = result::gradeText(std::int16_t(hits));
        QCOMPARE(grade, mark->line());
        QCOMPARE(grade.size(), mark->length);
        QCOMPARE(result::resultMessage(std::int16_t(hits), grade), expectedMessage(hits, mark->line()));
        QCOMPARE(result::resultMessage(std::int16_t(hits), grade).count("\r\n"), 6); // seven lines
    }

    // No count in between is marked otherwise than its row says, down to the lowest a game can hold.
    void everyCountHasItsMark() {
        for (int hits = -32768; hits <= 31; ++hits)
            if (result::gradeText(std::int16_t(hits)) != gradetable::rowFor(hits)->line())
                QFAIL(qPrintable(
                    QStringLiteral("%1 hits: \"%2\"").arg(hits).arg(result::gradeText(std::int16_t(hits)))));
    }
};

QTEST_APPLESS_MAIN(ResultTest)
#include "tst_result.moc"
