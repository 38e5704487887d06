#include "platform/desktop/x11/WindowWatch.h"

#include "platform/desktop/x11/FrameFit.h"
#include "platform/desktop/x11/ManagedWindow.h"
#include "platform/desktop/x11/Session.h"
#include "platform/desktop/x11/Xcb.h"

#include <QTimer>
#include <QWidget>

#include <algorithm>

namespace platform::desktop::x11 {

WindowWatch::WindowWatch(QWidget& window, ManagedWindow& owner, Session& session)
    : window_(&window), owner_(owner), session_(session) {}

void WindowWatch::handle(const xcb_generic_event_t* event) {
    if (gone_ || !window_ || !window_->testAttribute(Qt::WA_WState_Created))
        return;
    // A window that Qt destroyed, or made anew, has another id by the time its events come.
    const auto id = xcb_window_t(window_->internalWinId());
    const bool sent = event->response_type & 0x80; // by a client, not by the X server
    switch (event->response_type & 0x7f) {
    case XCB_DESTROY_NOTIFY:
        if (!sent && reinterpret_cast<const xcb_destroy_notify_event_t*>(event)->window == id) {
            gone_ = true; // nothing more to look at
            qCWarning(lcDesktop) << "another program destroyed the window" << window_->windowTitle()
                                 << "- it closes as by its close box";
            QTimer::singleShot(0, window_, [window = window_] {
                if (window)
                    window->close();
            });
        }
        break;
    // What the window manager does with an unmapped window: it lets it go (WM_STATE, the list of
    // the windows it manages, the window given back to the root), or keeps it.
    case XCB_UNMAP_NOTIFY:
        if (reinterpret_cast<const xcb_unmap_notify_event_t*>(event)->window == id)
            look();
        break;
    case XCB_REPARENT_NOTIFY:
        if (reinterpret_cast<const xcb_reparent_notify_event_t*>(event)->window == id)
            look();
        break;
    case XCB_PROPERTY_NOTIFY: {
        const auto* e = reinterpret_cast<const xcb_property_notify_event_t*>(event);
        if ((e->window == id && e->atom == session_.atoms().wmState) ||
            e->atom == session_.ewmh()->_NET_CLIENT_LIST)
            look();
        break;
    }
    case XCB_MAP_NOTIFY:
        if (reinterpret_cast<const xcb_map_notify_event_t*>(event)->window == id)
            mapping_ = false;
        break;
    default:
        break;
    }
}

bool WindowWatch::letGo(xcb_window_t window) const {
    xcb_connection_t* c = session_.connection();
    // ICCCM: no WM_STATE, or WithdrawnState.
    enum : std::uint32_t { withdrawnState = 0 };
    const xcb_atom_t wmState = session_.atoms().wmState;
    const std::optional<std::vector<std::uint32_t>> state = xcb::values(c, window, wmState, wmState, 2);
    if (!state || state->empty() || state->front() == withdrawnState)
        return true;
    // A window manager that leaves WM_STATE as it was takes the window off the list of those it
    // manages (EWMH), where it keeps one.
    const xcb::Reply<xcb_get_property_reply_t> reply =
        xcb::property(c, xcb_ewmh_get_client_list(session_.ewmh(), 0));
    xcb_ewmh_get_windows_reply_t managed{};
    if (!reply || !xcb_ewmh_get_windows_from_reply(&managed, reply.get()))
        return false;
    return std::find(managed.windows, managed.windows + managed.windows_len, window) ==
           managed.windows + managed.windows_len;
}

void WindowWatch::look() {
    xcb_connection_t* c = session_.connection();
    if (!window_ || mapping_ || !window_->isVisible() || window_->isMinimized())
        return;
    const auto id = xcb_window_t(window_->internalWinId());
    const xcb::Reply<xcb_get_window_attributes_reply_t> a = xcb::attributes(c, id);
    if (!a || a->map_state != XCB_MAP_STATE_UNMAPPED || !letGo(id))
        return;
    qCWarning(lcDesktop) << "another program took the window" << window_->windowTitle()
                         << "off the screen; it is mapped again";
    xcb_map_window(c, id);
    xcb_flush(c);
    mapping_ = true;
    // The window manager takes it as a window it has never seen.
    if (FrameFit* fit = owner_.fitIfAny())
        fit->startAgain();
}

} // namespace platform::desktop::x11
