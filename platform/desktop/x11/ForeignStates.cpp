#include "platform/desktop/x11/ForeignStates.h"

#include "platform/desktop/x11/Session.h"
#include "platform/desktop/x11/Xcb.h"

#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <string>

namespace platform::desktop::x11 {

namespace {

// Asked this many times in a row, a state the window manager keeps putting back is its own affair.
constexpr int askAtMost = 5;

std::string nameOf(xcb_connection_t* c, xcb_atom_t a) {
    xcb_generic_error_t* error = nullptr;
    const xcb::Reply<xcb_get_atom_name_reply_t> reply =
        xcb::quietly(xcb_get_atom_name_reply(c, xcb_get_atom_name(c, a), &error), error);
    return reply ? std::string(xcb_get_atom_name_name(reply.get()),
                               std::size_t(xcb_get_atom_name_name_length(reply.get())))
                 : std::to_string(a);
}

} // namespace

ForeignStates::ForeignStates(QWidget& window, Session& session) : window_(&window), session_(session) {
    // The states EWMH defines, and the one Qt writes beside _NET_WM_STATE_ABOVE for a window kept on
    // top.
    const xcb_ewmh_connection_t& a = *session.ewmh();
    known_ = {
        a._NET_WM_STATE_MODAL,          a._NET_WM_STATE_STICKY,         a._NET_WM_STATE_MAXIMIZED_VERT,
        a._NET_WM_STATE_MAXIMIZED_HORZ, a._NET_WM_STATE_SHADED,         a._NET_WM_STATE_SKIP_TASKBAR,
        a._NET_WM_STATE_SKIP_PAGER,     a._NET_WM_STATE_HIDDEN,         a._NET_WM_STATE_FULLSCREEN,
        a._NET_WM_STATE_ABOVE,          a._NET_WM_STATE_BELOW,          a._NET_WM_STATE_DEMANDS_ATTENTION,
        session.atoms().stateFocused,   session.atoms().stateStaysOnTop};
}

void ForeignStates::handle(const xcb_generic_event_t* event) {
    if (!window_ || !window_->internalWinId() || lookDue_ ||
        (event->response_type & 0x7f) != XCB_PROPERTY_NOTIFY)
        return;
    const auto* notify = reinterpret_cast<const xcb_property_notify_event_t*>(event);
    // A state taken away holds nothing foreign; and a destroyed window loses every property.
    if (notify->atom == session_.ewmh()->_NET_WM_STATE && notify->state == XCB_PROPERTY_NEW_VALUE &&
        notify->window == xcb_window_t(window_->internalWinId())) {
        // Once the window manager's change has come in whole, not inside Qt's handling of it.
        lookDue_ = true;
        QTimer::singleShot(0, window_, [this, alive = std::weak_ptr<bool>(alive_)] {
            if (!alive.expired())
                look();
        });
    }
}

void ForeignStates::look() {
    lookDue_ = false;
    xcb_connection_t* c = session_.connection();
    if (!window_ || !window_->internalWinId())
        return;
    const auto id = xcb_window_t(window_->internalWinId());
    const xcb::Reply<xcb_get_property_reply_t> reply =
        xcb::property(c, xcb_ewmh_get_wm_state(session_.ewmh(), id));
    std::vector<xcb_atom_t> states;
    if (xcb_ewmh_get_atoms_reply_t got{}; reply && xcb_ewmh_get_atoms_from_reply(&got, reply.get()))
        states.assign(got.atoms, got.atoms + got.atoms_len);
    std::map<std::uint32_t, int> asked;
    for (const xcb_atom_t s : states) {
        if (std::find(known_.begin(), known_.end(), s) != known_.end() || asked.count(s))
            continue;
        const int times = asked_.count(s) ? asked_[s] : 0;
        asked[s] = times + 1;
        if (times < askAtMost)
            session_.removeStates(id, s, XCB_ATOM_NONE);
        else if (times == askAtMost)
            qCWarning(lcDesktop) << "the window manager keeps the state" << nameOf(c, s).c_str()
                                 << "on the window" << window_->windowTitle()
                                 << "however often it is asked to take it back";
    }
    // A state that has gone starts afresh should it come again.
    asked_ = std::move(asked);
}

} // namespace platform::desktop::x11
