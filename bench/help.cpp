// The help window opened and closed over and over on the real Qt backend, as a user does it: a click
// of the Help button, the window mapped by the window manager, the catalogue unfolded by a click on
// its words if asked, and the close box's message from the window manager (WM_DELETE_WINDOW). The
// resident memory and the heap in use are read after each closing, once the window is gone.

#include "Report.h"

#include "app/Startup.h"
#include "game/testing/TestingForm1.h"
#include "help/AboutWindow.h"
#include "help/Program.h"
#include "help/about.h"
#include "platform/qt/QtPlatform.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTest>
#include <QWindow>

#include <xcb/xcb.h>

#include <malloc.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// VmRSS of this process, in kB.
long residentKb() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0)
            return std::atol(line.c_str() + 6);
    return -1;
}

// The bytes of the heap in use.
std::size_t heapBytes() {
    return mallinfo2().uordblks;
}

xcb_atom_t atom(xcb_connection_t* c, const char* name) {
    xcb_intern_atom_reply_t* reply =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, std::uint16_t(std::strlen(name)), name), nullptr);
    const xcb_atom_t a = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return a;
}

// What the window manager sends when the close box is pressed.
void pressCloseBox(QWidget& window) {
    auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11)
        throw std::runtime_error("not on X11");
    xcb_connection_t* c = x11->connection();
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = xcb_window_t(window.winId());
    message.type = atom(c, "WM_PROTOCOLS");
    message.data.data32[0] = atom(c, "WM_DELETE_WINDOW");
    message.data.data32[1] = XCB_CURRENT_TIME;
    xcb_send_event(c, 0, message.window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&message));
    xcb_flush(c);
}

void waitFor(const std::function<bool()>& done, const char* what) {
    QElapsedTimer waited;
    waited.start();
    while (!done()) {
        if (waited.elapsed() > 10000)
            throw std::runtime_error(std::string("waited 10 s in vain for ") + what);
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
}

// Lets the program settle: whatever it has posted or timed for the next few milliseconds is done.
void settle(int ms) {
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, ms);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void cycle(TestingForm1& form, bool expand) {
    form.Command2->click();
    about& help = *form.helpWindow();
    AboutWindow* window = help.window();
    if (!window)
        throw std::runtime_error("Help showed no window");
    waitFor([&] { return window->windowHandle() && window->windowHandle()->isExposed(); }, "the window");
    if (expand) {
        const int small = window->height();
        QTest::mouseClick(window->Label6, Qt::LeftButton, {}, QPoint(2, 2));
        waitFor([&] { return window->height() > small; }, "the catalogue");
    }
    pressCloseBox(*window);
    waitFor([&] { return !help.loaded(); }, "the window to close");
    settle(20);
}

} // namespace

int main(int argc, char* argv[]) {
    if (argc < 3 || argc > 4 || std::atoi(argv[1]) <= 100) {
        std::fprintf(stderr, "usage: %s CYCLES(>100) small|expanded [RAW.csv]\n", argv[0]);
        return 2;
    }
    const int cycles = std::atoi(argv[1]);
    const bool expand = std::strcmp(argv[2], "expanded") == 0;
    QApplication app(argc, argv);
    klikotop::setUpApplication(app);
    platform::QtPlatform platform(program::name);
    std::ofstream raw;
    if (argc > 3) {
        raw.open(argv[3]);
        raw << "cycle,rss_kb,heap_bytes\n";
    }
    try {
        TestingForm1 form(platform);
        form.show();
        if (!QTest::qWaitForWindowExposed(&form))
            throw std::runtime_error("the game window did not show");
        settle(500);
        std::vector<long> rss;
        std::vector<std::size_t> heap;
        rss.reserve(std::size_t(cycles) + 1);
        heap.reserve(std::size_t(cycles) + 1);
        for (int i = 0; i <= cycles; ++i) {
            if (i > 0)
                cycle(form, expand);
            rss.push_back(residentKb());
            heap.push_back(heapBytes());
            if (raw)
                raw << i << ',' << rss.back() << ',' << heap.back() << '\n';
        }
        // For heaptrack: what is held now counts as left over.
        if (qEnvironmentVariableIsSet("BENCH_HELP_EXIT_AFTER_CYCLES")) {
            std::fflush(stdout);
            _exit(0);
        }

        const std::string how =
            expand ? "help window opened, unfolded, closed" : "help window opened, closed";
        for (int i : {0, 1, 100, cycles})
            Report::row(how + ": RSS after " + std::to_string(i), double(rss[std::size_t(i)]), "kB", 0);
        // The first openings make what Qt keeps for the program's life (fonts, the style, the
        // pictures' plugins, its caches); the growth is counted from the 100th on.
        const double n = double(cycles - 100);
        const auto perCycle = [n](double from, double to) { return (to - from) / n; };
        const std::string span = " a cycle from 100 to " + std::to_string(cycles);
        const double rssGrowth = perCycle(double(rss[100]), double(rss.back()));
        Report::row(how + ": RSS growth" + span, rssGrowth, "kB", 3, "≤ 0.25 kB", rssGrowth <= 0.25);
        Report::row(how + ": heap growth" + span, perCycle(double(heap[100]), double(heap.back())), "B", 1);
        form.Form_Unload();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench_help: %s\n", e.what());
        return 1;
    }
    return 0;
}
