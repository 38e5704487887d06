#pragma once

#include <QPointer>

#include <xcb/xcb.h>

class QWidget;

namespace platform::desktop::x11 {

class Session;

// Keeps _NET_WM_WINDOW_TYPE off a window, which then is a normal window by EWMH's own default. A
// window manager may honour a window's Motif functions, move and minimise among them, only for a
// window it takes to know nothing of EWMH, and tell one by that property missing; typed, the window
// is offered a move whatever its hints say, and a drag carries it along until the button is let go.
// Qt writes the property when it makes the window and again when its flags change, so it is taken
// away before the window is mapped and whenever it comes back.
class UntypedWindow final {
public:
    UntypedWindow(QWidget& window, Session& session);

    // An X event about the window.
    void handle(const xcb_generic_event_t* event);
    // Takes the type away now; also when Qt is about to map the window, after it has made it or
    // made it anew.
    void untype();

private:
    QPointer<QWidget> window_;
    Session& session_;
};

} // namespace platform::desktop::x11
