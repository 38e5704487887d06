#include "help/Program.h"

#include "XSession.h"

#include <QTest>

// A run-time error in the game window's Load, which runs before the event loop: the run time
// reports it, and once the report is closed the program ends with status 1, its window never shown.
class LoadErrorTest : public QObject {
    Q_OBJECT
private slots:
    void theProgramEndsAfterTheReport() {
        XSession x;
        QVERIFY(x.ok());
        QProcessEnvironment env = x.environment();
        env.insert(QStringLiteral("LD_PRELOAD"), QStringLiteral(KLIKOTOP_TINY_DPI));
        // The sanitizer build's run time would have the preloaded library after it.
        env.insert(QStringLiteral("ASAN_OPTIONS"),
                   env.value(QStringLiteral("ASAN_OPTIONS")) + QStringLiteral(":verify_asan_link_order=0"));
        QProcess& program = x.start(env);

        // The report is the program's only window: titled with its name, the game window not shown.
        const QStringList windows = x.windows(program.processId());
        QCOMPARE(windows.size(), 1);
        QCOMPARE(x.title(windows.front()), program::name);
        x.key(windows.front(), QStringLiteral("Return"));

        QVERIFY2(program.waitForFinished(10000),
                 qPrintable(QStringLiteral("still running, with windows ") +
                            x.windows(program.processId(), 1, 0).join(QLatin1Char(' '))));
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), 1);
    }
};

QTEST_MAIN(LoadErrorTest)
#include "tst_loaderror.moc"
