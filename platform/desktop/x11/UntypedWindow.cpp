/*
 * Deletes _NET_WM_WINDOW_TYPE from one window on construction, and again whenever a PropertyNotify
 * says the property has been given a value.
 */
#include "platform/desktop/x11/UntypedWindow.h"

#include "platform/desktop/x11/Session.h"

#include <QWidget>

namespace platform::desktop::x11 {

UntypedWindow::UntypedWindow(QWidget& window, Session& session) : window_(&window), session_(session) {
    untype();
}

void UntypedWindow::handle(const xcb_generic_event_t* event) {
    // The mask drops the bit that marks an event sent by a client: 0x9c becomes 0x1c,
    // XCB_PROPERTY_NOTIFY.
    if (!window_ || !window_->internalWinId() || (event->response_type & 0x7f) != XCB_PROPERTY_NOTIFY)
        return;
    const auto* notify = reinterpret_cast<const xcb_property_notify_event_t*>(event);
    // The deletion in untype() raises a notify of its own, with XCB_PROPERTY_DELETE; only a new
    // value calls for another one.
    if (notify->window == xcb_window_t(window_->internalWinId()) &&
        notify->atom == session_.ewmh()->_NET_WM_WINDOW_TYPE && notify->state == XCB_PROPERTY_NEW_VALUE)
        untype();
}

void UntypedWindow::untype() {
    const xcb_atom_t type = session_.ewmh()->_NET_WM_WINDOW_TYPE;
    if (!window_ || !window_->internalWinId() || type == XCB_ATOM_NONE)
        return;
    xcb_delete_property(session_.connection(), xcb_window_t(window_->internalWinId()), type);
    xcb_flush(session_.connection());
}

} // namespace platform::desktop::x11
