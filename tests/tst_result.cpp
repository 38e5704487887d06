#include "game/Result.h"

#include <QTest>

namespace {

// The result text as a pupil reads it, line by line.
QString expectedMessage(const QString& digits, const QString& markLine) {
    return QString(3, ' ') + "Из 30 возможных, Вы попали по" + "  " + digits + " кнопкам" + "\r\n\r\n" +
           QString(15, ' ') + "за такой результат Вы получаете" + "\r\n\r\n" + markLine + "\r\n\r\n" +
           QString(21, ' ') + "Хотите продолжить игру ?";
}

} // namespace

class ResultTest : public QObject {
    Q_OBJECT
private slots:
    void markAndMessage_data() {
        QTest::addColumn<int>("hits");
        QTest::addColumn<QString>("markLine");
        const QString five = QString(31, ' ') + "П Я Т Ё Р К У";
        const QString four = QString(30, ' ') + "Ч Е Т В Ё Р К У";
        const QString three = QString(32, ' ') + "Т Р О Й К У";
        const QString two = QString(31, ' ') + "Д В О Й К У";
        const QString dunce = QString(25, ' ') + "Звание \" ТУПИЦА \"";
        QTest::newRow("0") << 0 << dunce;
        QTest::newRow("1") << 1 << two;
        QTest::newRow("14") << 14 << two;
        QTest::newRow("15") << 15 << three;
        QTest::newRow("21") << 21 << three;
        QTest::newRow("22") << 22 << four;
        QTest::newRow("25") << 25 << four;
        QTest::newRow("27") << 27 << four;
        QTest::newRow("28") << 28 << five;
        QTest::newRow("30") << 30 << five;
        QTest::newRow("31, the first game's best") << 31 << five;
    }
    void markAndMessage() {
        QFETCH(int, hits);
        QFETCH(QString, markLine);
        const QString grade = result::gradeText(std::int16_t(hits));
        QCOMPARE(grade, markLine);
        QCOMPARE(result::resultMessage(std::int16_t(hits), grade),
                 expectedMessage(QString::number(hits), markLine));
    }

    void markLinesHaveTheirLengths() {
        QCOMPARE(result::gradeText(30).size(), 44);
        QCOMPARE(result::gradeText(27).size(), 45);
        QCOMPARE(result::gradeText(21).size(), 43);
        QCOMPARE(result::gradeText(14).size(), 42);
        QCOMPARE(result::gradeText(0).size(), 42);
        QCOMPARE(result::resultMessage(25, result::gradeText(25)).count("\r\n"), 6); // seven lines
    }
};

QTEST_APPLESS_MAIN(ResultTest)
#include "tst_result.moc"
