#pragma once

#include <QString>

class QApplication;

// What the program does before its first window, shared with the tests and the benchmarks so that
// their windows look as the program's do.
namespace klikotop {

// Keeps the program alive when its standard error (or output) is a pipe whose reader has gone, as
// under a launcher that has closed it (`klikotop 2>&1 | true`): SIGPIPE is ignored, and a line that
// cannot be written is lost, not the game. Called first thing; the desktop's opener gets SIGPIPE back
// at its default (platform/qt/QtBrowser).
void ignoreClosedOutput();

// Picks the window system when nobody else did: on a Wayland desktop that also runs an X server
// (XWayland), X11, where the game window can be placed on the work area and held there; Wayland
// lets no program place or hold its windows.
void chooseWindowSystem();

// Why the program cannot open its windows, in words for a teacher; empty when it can.
QString noDisplayMessage();

// While it lives, a window system that Qt cannot start ends the program with status 1 and a word
// for the teacher, where Qt would abort with a core dump.
class WindowSystemGuard {
public:
    WindowSystemGuard();
    ~WindowSystemGuard();
    WindowSystemGuard(const WindowSystemGuard&) = delete;
    WindowSystemGuard& operator=(const WindowSystemGuard&) = delete;
};

// The names that match the windows to the desktop entry, Qt's own texts in the windows' language,
// the font their layouts were made for, and the event filters every window relies on.
void setUpApplication(QApplication& app);

} // namespace klikotop
