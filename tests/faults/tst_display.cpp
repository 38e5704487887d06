#include "XSession.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

struct Run {
    QProcess::ExitStatus status;
    int code;
    QString said; // its error output
};

// The built program with the machine's environment, less any window system, plus `settings`.
Run runWith(const QStringList& settings) {
    QTemporaryDir runtime;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"QT_QPA_PLATFORM", "WAYLAND_DISPLAY", "DISPLAY", "XDG_SESSION_TYPE"})
        env.remove(QString::fromLatin1(name));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
    for (const QString& setting : settings)
        env.insert(setting.section(QLatin1Char('='), 0, 0), setting.section(QLatin1Char('='), 1));
    QProcess program;
    program.setProcessEnvironment(env);
    program.start(QStringLiteral(KLIKOTOP_PROGRAM), {});
    if (!program.waitForFinished(10000))
        return {QProcess::CrashExit, -1, QStringLiteral("still running after 10 s")};
    return {program.exitStatus(), program.exitCode(), QString::fromUtf8(program.readAllStandardError())};
}

} // namespace

// The program and its display: none to begin with, or one that goes away in the middle of a game.
// Either way the program ends by itself, with a word on its error output, and never with a crash.
class DisplayTest : public QObject {
    Q_OBJECT
private slots:
    void noDisplayEndsWithAMessage_data() {
        QTest::addColumn<QString>("display");
        QTest::newRow("DISPLAY not set") << QString();
        // A server shows by its socket in /tmp and by its abstract socket, which a server in another
        // root (a chroot with a /tmp of its own) shares with this one, as the network is one.
        QFile sockets(QStringLiteral("/proc/net/unix"));
        const QString listening =
            sockets.open(QIODevice::ReadOnly) ? QString::fromLatin1(sockets.readAll()) : QString();
        int free = 399;
        while (QFile::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(free)) ||
               listening.contains(QStringLiteral("@/tmp/.X11-unix/X%1\n").arg(free)))
            --free;
        QTest::newRow("DISPLAY names no server") << QStringLiteral(":%1").arg(free);
        QTest::newRow("DISPLAY makes no sense") << QStringLiteral("nowhere");
    }
    void noDisplayEndsWithAMessage() {
        QFETCH(QString, display);
        const Run run =
            runWith(display.isNull() ? QStringList() : QStringList{QStringLiteral("DISPLAY=") + display});
        QCOMPARE(run.status, QProcess::NormalExit); // no abort, no core dump
        QVERIFY(run.code != 0);
        QVERIFY2(run.said.contains(QStringLiteral("Запустите игру в графическом сеансе")),
                 qPrintable(run.said));
    }

    // No window system that Qt can start: the same, where Qt itself would abort.
    void noWindowSystemEndsWithAMessage_data() {
        QTest::addColumn<QStringList>("settings");
        QTest::newRow("a Qt platform that is not there")
            << QStringList{QStringLiteral("QT_QPA_PLATFORM=nosuch")};
        QTest::newRow("a Wayland desktop with no compositor and no X server") << QStringList{
            QStringLiteral("WAYLAND_DISPLAY=wayland-nowhere"), QStringLiteral("XDG_SESSION_TYPE=wayland")};
        QTest::newRow("Wayland chosen, no compositor") << QStringList{
            QStringLiteral("QT_QPA_PLATFORM=wayland"), QStringLiteral("WAYLAND_DISPLAY=wayland-nowhere")};
    }
    void noWindowSystemEndsWithAMessage() {
        QFETCH(QStringList, settings);
        const Run run = runWith(settings);
        QCOMPARE(run.status, QProcess::NormalExit); // no abort, no core dump
        QCOMPARE(run.code, 1);
        QVERIFY2(run.said.contains(QStringLiteral("Запустите игру в графическом сеансе")) &&
                     run.said.contains(QStringLiteral("no window system could be started")),
                 qPrintable(run.said));
    }

    void theXServerGoingAwayMidGameEndsTheProgram() {
        XSession x;
        QVERIFY(x.ok());
        QProcess& program = x.start(x.environment());
        const QStringList windows = x.windows(program.processId());
        QVERIFY(!windows.isEmpty());
        x.key(windows.front(), QStringLiteral("space")); // Start has the focus
        QVERIFY(x.faceShows(windows.front()));           // the game is under way
        QCOMPARE(program.state(), QProcess::Running);
        x.killServer();
        QVERIFY(program.waitForFinished(10000));
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    }
};

QTEST_GUILESS_MAIN(DisplayTest)
#include "tst_display.moc"
