#include "platform/desktop/x11/Unroller.h"

#include "platform/desktop/x11/Session.h"
#include "platform/desktop/x11/Xcb.h"

#include <QTimer>
#include <QWidget>

#include <algorithm>

namespace platform::desktop::x11 {

Unroller::Unroller(QWidget& window, Session& session) : window_(&window), session_(session) {}

void Unroller::handle(const xcb_generic_event_t* event) {
    if (!window_ || !window_->internalWinId() || (event->response_type & 0x7f) != XCB_PROPERTY_NOTIFY)
        return;
    const auto* notify = reinterpret_cast<const xcb_property_notify_event_t*>(event);
    // A state taken away holds no rolling up; and the X server takes every property away from a
    // window that is destroyed, where a look at what is left would find no window.
    if (notify->atom == session_.ewmh()->_NET_WM_STATE && notify->state == XCB_PROPERTY_NEW_VALUE &&
        notify->window == xcb_window_t(window_->internalWinId()) && shaded()) {
        QPointer<QWidget> window = window_;
        QPointer<Session> session = &session_;
        QTimer::singleShot(0, window_, [window, session] {
            if (window && session)
                session->unshade(*window);
        });
    }
}

bool Unroller::shaded() const {
    xcb_connection_t* c = session_.connection();
    const xcb::Reply<xcb_get_property_reply_t> reply =
        xcb::property(c, xcb_ewmh_get_wm_state(session_.ewmh(), xcb_window_t(window_->internalWinId())),
                      "GetProperty of an atom list");
    xcb_ewmh_get_atoms_reply_t states{};
    if (!reply || !xcb_ewmh_get_atoms_from_reply(&states, reply.get()))
        return false;
    const xcb_atom_t wanted = session_.ewmh()->_NET_WM_STATE_SHADED;
    return std::find(states.atoms, states.atoms + states.atoms_len, wanted) !=
           states.atoms + states.atoms_len;
}

} // namespace platform::desktop::x11
