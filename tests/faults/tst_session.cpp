#include "PlayedWindowManager.h"
#include "XSession.h"
#include "platform/desktop/x11/Session.h"
#include "platform/desktop/x11/Xcb.h"

#include <QApplication>
#include <QProcess>
#include <QTest>
#include <QWidget>

#include <xcb/xcb.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

using platform::desktop::x11::Atoms;
using platform::desktop::x11::Session;

namespace {

// Set in the copy of the test that runs on the session's display.
constexpr const char* onDisplay = "KLIKOTOP_TEST_SESSION_DISPLAY";

// A window whose X window Qt makes anew, as it does when it destroys and recreates a native window.
class RemadeWindow final : public QWidget {
public:
    void remake() {
        destroy();
        create();
    }
};

QByteArray nameOf(xcb_connection_t* c, xcb_atom_t atom) {
    xcb_get_atom_name_reply_t* reply = xcb_get_atom_name_reply(c, xcb_get_atom_name(c, atom), nullptr);
    const QByteArray name =
        reply ? QByteArray(xcb_get_atom_name_name(reply), xcb_get_atom_name_name_length(reply))
              : QByteArray();
    std::free(reply);
    return name;
}

// Whether the played window manager is asked to take the mark away after it puts it on the window.
bool askedBack(PlayedWindowManager& wm, WId window, const QByteArray& mark) {
    wm.setAtoms(std::uint32_t(window), "_NET_WM_STATE", {mark});
    const QString line = QStringLiteral("state remove %1 -").arg(QLatin1String(mark));
    return QTest::qWaitFor([&] { return wm.noted().contains(line); }, 10000);
}

} // namespace

// The program's one X11 session, in a test of its own on an X display of its own with a window
// manager the test plays: the atoms it interned in one go, and its windows' objects, which follow
// their X windows and may outlive it.
class SessionTest : public QObject {
    Q_OBJECT
private slots:
    void everyAtomIsTheOneNamed() {
        const std::unique_ptr<Session> session = Session::open();
        QVERIFY(session);
        const Atoms& a = session->atoms();
        const std::vector<std::pair<const char*, xcb_atom_t>> atoms{
            {"_MOTIF_WM_HINTS", a.motifHints},
            {"WM_STATE", a.wmState},
            {"_NET_WM_STATE_FOCUSED", a.stateFocused},
            {"_NET_WM_STATE_STAYS_ON_TOP", a.stateStaysOnTop},
            {"_NET_WM_STATE", a.ewmh._NET_WM_STATE},
            {"_NET_WM_STATE_SHADED", a.ewmh._NET_WM_STATE_SHADED},
            {"_NET_FRAME_EXTENTS", a.ewmh._NET_FRAME_EXTENTS},
            {"_NET_CLIENT_LIST", a.ewmh._NET_CLIENT_LIST},
            {"_NET_WM_WINDOW_TYPE", a.ewmh._NET_WM_WINDOW_TYPE},
            {"_GTK_WORKAREAS_D3", a.gtkWorkAreas(3)},
        };
        QStringList wrong;
        for (const auto& [name, atom] : atoms)
            if (nameOf(session->connection(), atom) != name)
                wrong << QString::fromLatin1(name);
        QCOMPARE(wrong, QStringList());
    }

    // Qt makes a window's X window anew when it destroys and recreates the native window: the events
    // of the new one reach the window's parts all the same.
    void aWindowsPartsFollowItsXWindowMadeAnew() {
        PlayedWindowManager wm(qEnvironmentVariable(onDisplay));
        QVERIFY(wm.ok());
        const std::unique_ptr<Session> session = Session::open();
        QVERIFY(session);
        RemadeWindow window;
        window.resize(200, 100);
        session->keep(window, false);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QVERIFY(askedBack(wm, window.winId(), "_TEST_FIRST_WINDOW"));

        const WId first = window.winId();
        window.hide();
        window.remake();
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QVERIFY(window.winId() != first);
        QVERIFY2(askedBack(wm, window.winId(), "_TEST_WINDOW_MADE_ANEW"),
                 "the foreign state on the window made anew was never asked back");
    }

    // The platform, and the session with it, may end before the windows do (a test's, or a box left
    // to the toolkit): the windows' objects go with the session, and the windows live on.
    void theSessionMayEndBeforeItsWindows() {
        PlayedWindowManager wm(qEnvironmentVariable(onDisplay));
        QVERIFY(wm.ok());
        std::unique_ptr<Session> session = Session::open();
        QVERIFY(session);
        auto window = std::make_unique<QWidget>();
        window->resize(200, 100);
        session->keep(*window, true);
        session->holdPlace(*window);
        session->fitPlace(*window, [](const QMargins& m) {
            return QRect(QPoint(40, 40) + QPoint(m.left(), m.top()), QSize(200, 100));
        });
        session->untype(*window);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        session->activate(*window);
        QVERIFY(askedBack(wm, window->winId(), "_TEST_BEFORE_THE_END"));

        session.reset();
        // Nothing is asked of the window manager any more, and nothing is left to call on.
        wm.setAtoms(std::uint32_t(window->winId()), "_NET_WM_STATE", {"_TEST_AFTER_THE_END"});
        window->move(80, 80);
        // Once the X server has sent the events of both, and the toolkit has handled them.
        xcb_connection_t* c = platform::desktop::x11::xcb::connection();
        std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
        QCoreApplication::processEvents();
        window->hide();
        window.reset();
        QVERIFY(!wm.noted().contains(QStringLiteral("state remove _TEST_AFTER_THE_END -")));
    }
};

// The test runs itself again on an X display of its own, which must be there before the toolkit
// starts.
int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet(onDisplay)) {
        QCoreApplication app(argc, argv);
        XSession x(false);
        if (!x.ok()) {
            qWarning("no X session could be started");
            return 1;
        }
        QProcessEnvironment env = x.environment();
        env.insert(QString::fromLatin1(onDisplay), x.display());
        QProcess test;
        test.setProcessEnvironment(env);
        test.setProcessChannelMode(QProcess::ForwardedChannels);
        test.start(QCoreApplication::applicationFilePath(), app.arguments().mid(1));
        if (!test.waitForFinished(240000)) {
            qWarning("the test on the X display did not end");
            return 1;
        }
        return test.exitStatus() == QProcess::NormalExit ? test.exitCode() : 1;
    }
    QApplication app(argc, argv);
    SessionTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_session.moc"
