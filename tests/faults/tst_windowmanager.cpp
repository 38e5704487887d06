#include "PlayedWindowManager.h"
#include "XSession.h"

#include <QTest>

#include <algorithm>
#include <cstdlib>
#include <memory>

// What the window manager does to the game window that the program asks back: a state of its own,
// one the program does not know (a title bar taken away), and the frame taken away. The test plays
// the window manager itself, and sees what the program asks of it and writes, in order.
class WindowManagerTest : public QObject {
    Q_OBJECT

    struct Run {
        XSession x{false};
        std::unique_ptr<PlayedWindowManager> wm;
        std::uint32_t window = 0;
        qint64 pid = 0;
    };

    // The program in a session managed by the test, and its game window once it shows.
    static void start(Run& run) {
        QVERIFY(run.x.ok());
        run.wm = std::make_unique<PlayedWindowManager>(run.x.display());
        QVERIFY(run.wm->ok());
        QProcess& program = run.x.start(run.x.environment());
        run.pid = program.processId();
        const QStringList windows = run.x.windows(run.pid);
        QCOMPARE(windows.size(), 1);
        run.window = windows.front().toUInt();
        // Once the program has written its Motif hints, after Qt's.
        QTRY_VERIFY_WITH_TIMEOUT(run.wm->noted().contains(QStringLiteral("motif 3 32 26")), 10000);
    }

    // The states the program asked to take away (one at a time) before it asked so of a foreign
    // mark put on after everything else; that it asks so of the mark.
    static QStringList askedBackBeforeMark(Run& run, qsizetype from) {
        const QString mark = QStringLiteral("state remove _TEST_MARK_STATE -");
        if (!QTest::qWaitFor([&] { return run.wm->noted().mid(from).contains(mark); }, 10000))
            return {QStringLiteral("(the mark was never asked back)")};
        QStringList asked;
        for (const QString& line : run.wm->noted().mid(from)) {
            if (line == mark)
                break;
            if (line.startsWith(QLatin1String("state remove ")) && line.endsWith(QLatin1String(" -")) &&
                !asked.contains(line.section(QLatin1Char(' '), 2, 2)))
                asked << line.section(QLatin1Char(' '), 2, 2);
        }
        return asked;
    }

    // Puts a foreign mark among the states and waits for the program to ask it back: then it has
    // handled everything that came before. Where it asked, among what it was noted doing; -1 when it
    // never did.
    static qsizetype handled(Run& run, const QList<QByteArray>& states, const QByteArray& mark,
                             std::uint32_t window = 0) {
        const QString line = QStringLiteral("state remove %1 -").arg(QLatin1String(mark));
        run.wm->setAtoms(window ? window : run.window, "_NET_WM_STATE", states + QList<QByteArray>{mark});
        qsizetype at = -1;
        return QTest::qWaitFor([&] { return (at = run.wm->noted().indexOf(line)) >= 0; }, 10000) ? at : -1;
    }

private slots:
    void foreignStatesAreAskedBack_data() {
        QTest::addColumn<QList<QByteArray>>("states");
        QTest::addColumn<QStringList>("askedBack");
        QTest::newRow("a state of the window manager's own")
            << QList<QByteArray>{"_XY_WM_STATE_UNDECORATED"} << QStringList{"_XY_WM_STATE_UNDECORATED"};
        QTest::newRow("beside EWMH's")
            << QList<QByteArray>{"_NET_WM_STATE_ABOVE", "_XY_WM_STATE_UNDECORATED", "_NET_WM_STATE_STICKY"}
            << QStringList{"_XY_WM_STATE_UNDECORATED"};
        QTest::newRow("EWMH's alone")
            << QList<QByteArray>{"_NET_WM_STATE_ABOVE", "_NET_WM_STATE_SKIP_PAGER",
                                 "_NET_WM_STATE_DEMANDS_ATTENTION", "_NET_WM_STATE_FOCUSED"}
            << QStringList{};
    }
    void foreignStatesAreAskedBack() {
        QFETCH(QList<QByteArray>, states);
        QFETCH(QStringList, askedBack);
        Run run;
        start(run);
        if (QTest::currentTestFailed())
            return;
        const qsizetype from = run.wm->noted().size();
        run.wm->setAtoms(run.window, "_NET_WM_STATE", states);
        run.wm->setAtoms(run.window, "_NET_WM_STATE", states + QList<QByteArray>{"_TEST_MARK_STATE"});
        QCOMPARE(askedBackBeforeMark(run, from), askedBack);
    }

    void frameTakenAwayIsHadBack_data() {
        QTest::addColumn<QList<QByteArray>>("states");
        QTest::addColumn<bool>("framedFirst");
        QTest::addColumn<bool>("hadBack");
        QTest::newRow("frame taken away") << QList<QByteArray>{} << true << true;
        QTest::newRow("at full screen") << QList<QByteArray>{"_NET_WM_STATE_FULLSCREEN"} << true << false;
        QTest::newRow("never framed") << QList<QByteArray>{} << false << false;
    }
    void frameTakenAwayIsHadBack() {
        QFETCH(QList<QByteArray>, states);
        QFETCH(bool, framedFirst);
        QFETCH(bool, hadBack);
        Run run;
        start(run);
        if (QTest::currentTestFailed())
            return;
        const qsizetype from = run.wm->noted().size();
        run.wm->setAtoms(run.window, "_NET_WM_STATE", states);
        if (framedFirst)
            run.wm->setCardinals(run.window, "_NET_FRAME_EXTENTS", {1, 1, 20, 5});
        // The program has seen the frame before it goes.
        QVERIFY(handled(run, states, "_TEST_FRAMED_STATE") >= 0);
        run.wm->setCardinals(run.window, "_NET_FRAME_EXTENTS", {0, 0, 0, 0});
        const qsizetype end = handled(run, states, "_TEST_UNFRAMED_STATE");
        QVERIFY(end >= 0);
        const QString bare = QStringLiteral("motif 3 32 0");
        const QString asked = QStringLiteral("motif 3 32 26");
        QStringList seen = run.wm->noted().mid(from);
        QCOMPARE(seen.mid(0, end - from).count(bare), hadBack ? 1 : 0);
        if (!hadBack)
            return;
        // Written back only once the window manager has come to the bare hints: a request that it
        // passes on in turn, after them, of a window other than the game's.
        const qsizetype b = seen.indexOf(bare);
        QVERIFY(QTest::qWaitFor([&] { return run.wm->noted().mid(from).indexOf(asked, b) > b; }, 10000));
        seen = run.wm->noted().mid(from);
        const qsizetype back = seen.indexOf(asked, b);
        const QStringList between = seen.mid(b + 1, back - b - 1);
        const QString gameWindow = QStringLiteral("configure %1").arg(run.window);
        QVERIFY2(std::any_of(between.begin(), between.end(),
                             [&](const QString& l) {
                                 return l.startsWith(QLatin1String("configure ")) && l != gameWindow;
                             }),
                 qPrintable(seen.join(QLatin1String(", "))));
    }

    // A window manager that tells the frame only after it has mapped the window (and may leave it
    // untold for a while when the window comes again): the help window, centred before the frame
    // was known, is centred again in the frame once it is told, and only then.
    void helpWindowCentredAgainInAFrameToldLate() {
        Run run;
        start(run);
        if (QTest::currentTestFailed())
            return;
        // Help, at the game window's upper left.
        run.x.click(QString::number(run.window), QPoint(50, 15));
        const QStringList windows = run.x.windows(run.pid, 2);
        QCOMPARE(windows.size(), 2);
        const QString help =
            windows.front() == QString::number(run.window) ? windows.back() : windows.front();
        const auto id = help.toUInt();
        // Centred without a frame: the window manager has told none.
        QVERIFY(handled(run, {}, "_TEST_SHOWN_STATE", id) >= 0);
        const QRect bare = run.x.geometry(help);
        const QSize screen = XSession::screen;
        QVERIFY2(std::abs(bare.top() - (screen.height() - bare.height()) / 2) <= 1, qPrintable(help));

        run.wm->setCardinals(id, "_NET_FRAME_EXTENTS", {1, 1, 36, 1});
        QVERIFY(handled(run, {}, "_TEST_FRAMED_STATE", id) >= 0);
        // The frame's top (36 above the window) as far above the middle as its bottom is below.
        QTRY_COMPARE_WITH_TIMEOUT(run.x.geometry(help).top() - 36, (screen.height() - bare.height() - 37) / 2,
                                  10000);
        QCOMPARE(run.x.geometry(help).left(), bare.left());
    }
};

QTEST_GUILESS_MAIN(WindowManagerTest)
#include "tst_windowmanager.moc"
