/*
 * Deletes one property from one window at three moments: on construction, on the window's Show
 * event, and when the X server reports the property set. All three go through untype(), which does
 * nothing while the widget has no X window yet; the Show that follows its making then does the
 * work.
 */
#include "platform/x11/UntypedWindow.h"

#include "platform/x11/Xcb.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>

namespace platform::x11 {

UntypedWindow::UntypedWindow(QWidget& window)
    : QObject(&window), window_(&window), type_(xcb::atom(xcb::connection(), "_NET_WM_WINDOW_TYPE")) {
    untype();
    window.installEventFilter(this);
    qApp->installNativeEventFilter(this);
}

UntypedWindow::~UntypedWindow() {
    qApp->removeNativeEventFilter(this);
}

bool UntypedWindow::eventFilter(QObject* watched, QEvent* event) {
    // Sent before Qt maps the window, after it has made it or made it anew.
    if (watched == window_ && event->type() == QEvent::Show)
        untype();
    return QObject::eventFilter(watched, event);
}

bool UntypedWindow::nativeEventFilter(const QByteArray& type, void* message, qintptr*) {
    if (type != "xcb_generic_event_t" || !window_ || !window_->internalWinId())
        return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    if ((event->response_type & 0x7f) != XCB_PROPERTY_NOTIFY)
        return false;
    const auto* notify = reinterpret_cast<const xcb_property_notify_event_t*>(event);
    // Only a new value counts: the deletion in untype() itself raises this event with the state
    // XCB_PROPERTY_DELETE, and needs no second deletion.
    if (notify->window == xcb_window_t(window_->internalWinId()) && notify->atom == type_ &&
        notify->state == XCB_PROPERTY_NEW_VALUE)
        untype();
    return false;
}

void UntypedWindow::untype() {
    xcb_connection_t* c = xcb::connection();
    if (!c || !window_ || !window_->internalWinId() || type_ == XCB_ATOM_NONE)
        return;
    xcb_delete_property(c, xcb_window_t(window_->internalWinId()), type_);
    xcb_flush(c);
}

} // namespace platform::x11
