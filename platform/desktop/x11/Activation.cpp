/*
 * Sends the activation request once the window is exposed, either straight from the constructor or
 * from the event filter, and looks again after a timer. That second look repeats the request only
 * if the window lacks the focus and no other has it. The object then deletes itself, so it must be
 * created with new.
 */
#include "platform/desktop/x11/Activation.h"

#include "platform/desktop/x11/Session.h"
#include "platform/desktop/x11/Xcb.h"

#include <QEvent>
#include <QGuiApplication>
#include <QTimer>
#include <QWindow>

namespace platform::desktop::x11 {

Activation::Activation(QWindow& window, Session& session)
    : QObject(&window), window_(window), session_(session) {
    if (window.isExposed())
        ask();
    else
        window.installEventFilter(this);
}

bool Activation::eventFilter(QObject*, QEvent* event) {
    if (event->type() == QEvent::Expose && window_.isExposed()) {
        // Later exposes must not start another round.
        window_.removeEventFilter(this);
        ask();
    }
    return false;
}

void Activation::ask() {
    request();
    constexpr int lookAgainMs = 250;
    QTimer::singleShot(lookAgainMs, this, [this] {
        if (window_.isExposed() && QGuiApplication::focusWindow() != &window_ && focusOnNone())
            request();
        deleteLater();
    });
}

void Activation::request() {
    xcb_ewmh_request_change_active_window(session_.ewmh(), 0, xcb_window_t(window_.winId()),
                                          XCB_EWMH_CLIENT_SOURCE_TYPE_OTHER, XCB_CURRENT_TIME, XCB_NONE);
    // xcb only queues the request; unflushed, it could sit in the buffer.
    xcb_flush(session_.connection());
}

// Whether no window has the keyboard: where another has it, the user went on to it in the meantime,
// and asking again would take it back.
bool Activation::focusOnNone() const {
    xcb_connection_t* c = session_.connection();
    const xcb::Reply<xcb_get_input_focus_reply_t> reply(
        xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
    // No reply counts as focus held elsewhere, so the request is not repeated.
    if (!reply)
        return false;
    const xcb_window_t focus = reply->focus;
    return focus == XCB_NONE || focus == XCB_INPUT_FOCUS_POINTER_ROOT || focus == session_.root();
}

} // namespace platform::desktop::x11
