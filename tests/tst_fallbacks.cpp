#include "platform/qt/Setup.h"

#include <QApplication>
#include <QFontInfo>
#include <QRegularExpression>
#include <QTest>

// Where the system lacks what the program asks of it, the program makes do and leaves a line.
class FallbacksTest : public QObject {
    Q_OBJECT
private slots:
    void noTranslationForTheLanguage() {
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^no Qt translation for la")));
        QVERIFY(!platform::installQtTranslation(*qApp, QLocale(QLocale::Latin)));
    }

    void noSuchFontFamily() {
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^no font No Such Family ")));
        const QFont font = platform::fontForLines(QStringLiteral("No Such Family"), 13);
        QVERIFY(QFontMetrics(font).lineSpacing() <= 13);
    }
};

QTEST_MAIN(FallbacksTest)
#include "tst_fallbacks.moc"
