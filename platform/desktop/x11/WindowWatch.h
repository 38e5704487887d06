#pragma once

#include <QPointer>

#include <xcb/xcb.h>

class QWidget;

namespace platform::desktop::x11 {

class ManagedWindow;
class Session;

// Keeps a window from being taken away by another program (xdotool, a desktop tool, a broken
// panel). One that destroys the window closes it as its close box would, so that its program goes
// the same way as then; one that unmaps it while the program shows it has it mapped again.
//
// Another program's unmap is told from the program's own and from the window manager's by what
// follows: the window manager lets go of a window that its client or anyone else unmaps (ICCCM
// WM_STATE gone, or Withdrawn; or the window off the EWMH list of those it manages), but keeps one
// that it minimises (Iconic) or hides on another desktop (Normal), and those are left to it and to
// WindowKeeper. A window let go that the program still shows, and is not about to map itself, was
// taken away.
class WindowWatch final {
public:
    // The window's part; it hears of changes of the root window's properties too.
    WindowWatch(QWidget& window, ManagedWindow& owner, Session& session);

    // An X event about the window, or a property change of the root window.
    void handle(const xcb_generic_event_t* event);
    // Qt is about to map the window; it has unmapped it.
    void showing() { mapping_ = true; }
    void hidden() { mapping_ = false; }

private:
    void look();
    bool letGo(xcb_window_t window) const;

    QPointer<QWidget> window_;
    ManagedWindow& owner_;
    Session& session_;
    // The program has mapped the window (shown it, or mapped it again), and the X server has not
    // said yet that it is mapped: withdrawn meanwhile, it is still to come.
    bool mapping_ = false;
    // Another program has destroyed the window.
    bool gone_ = false;
};

} // namespace platform::desktop::x11
