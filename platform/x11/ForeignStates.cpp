#include "platform/x11/ForeignStates.h"

#include "platform/x11/Xcb.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string>

namespace platform::x11 {

using xcb::atom;
using xcb::connection;

namespace {

// The states EWMH defines, and the one Qt writes beside _NET_WM_STATE_ABOVE for a window kept on top.
constexpr const char* knownStates[] = {
    "_NET_WM_STATE_MODAL",          "_NET_WM_STATE_STICKY",       "_NET_WM_STATE_MAXIMIZED_VERT",
    "_NET_WM_STATE_MAXIMIZED_HORZ", "_NET_WM_STATE_SHADED",       "_NET_WM_STATE_SKIP_TASKBAR",
    "_NET_WM_STATE_SKIP_PAGER",     "_NET_WM_STATE_HIDDEN",       "_NET_WM_STATE_FULLSCREEN",
    "_NET_WM_STATE_ABOVE",          "_NET_WM_STATE_BELOW",        "_NET_WM_STATE_DEMANDS_ATTENTION",
    "_NET_WM_STATE_FOCUSED",        "_NET_WM_STATE_STAYS_ON_TOP",
};

// Asked this many times in a row, a state the window manager keeps putting back is its own affair.
constexpr int askAtMost = 5;

std::string nameOf(xcb_connection_t* c, xcb_atom_t a) {
    xcb_generic_error_t* error = nullptr;
    xcb_get_atom_name_reply_t* reply = xcb_get_atom_name_reply(c, xcb_get_atom_name(c, a), &error);
    std::free(error);
    std::string name =
        reply ? std::string(xcb_get_atom_name_name(reply), std::size_t(xcb_get_atom_name_name_length(reply)))
              : std::to_string(a);
    std::free(reply);
    return name;
}

} // namespace

ForeignStates::ForeignStates(QWidget& window) : window_(&window) {
    xcb_connection_t* c = connection();
    if (!c)
        return;
    state_ = atom(c, "_NET_WM_STATE");
    for (const char* name : knownStates)
        known_.push_back(atom(c, name));
    qApp->installNativeEventFilter(this);
}

ForeignStates::~ForeignStates() {
    if (qApp)
        qApp->removeNativeEventFilter(this);
}

bool ForeignStates::nativeEventFilter(const QByteArray& type, void* message, qintptr*) {
    if (type != "xcb_generic_event_t" || !window_ || !window_->internalWinId() || lookDue_)
        return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    if ((event->response_type & 0x7f) != XCB_PROPERTY_NOTIFY)
        return false;
    const auto* notify = reinterpret_cast<const xcb_property_notify_event_t*>(event);
    // A state taken away holds nothing foreign; and a destroyed window loses every property.
    if (notify->atom == state_ && notify->state == XCB_PROPERTY_NEW_VALUE &&
        notify->window == xcb_window_t(window_->internalWinId())) {
        // Once the window manager's change has come in whole, not inside Qt's handling of it.
        lookDue_ = true;
        QTimer::singleShot(0, window_, [this] { look(); });
    }
    return false;
}

void ForeignStates::look() {
    lookDue_ = false;
    xcb_connection_t* c = connection();
    if (!c || !window_ || !window_->internalWinId())
        return;
    const auto id = xcb_window_t(window_->internalWinId());
    const std::optional<std::vector<std::uint32_t>> states = xcb::values(c, id, state_, XCB_ATOM_ATOM, 64);
    std::map<std::uint32_t, int> asked;
    for (const std::uint32_t s : states.value_or(std::vector<std::uint32_t>{})) {
        if (std::find(known_.begin(), known_.end(), s) != known_.end() || asked.count(s))
            continue;
        const int times = asked_.count(s) ? asked_[s] : 0;
        asked[s] = times + 1;
        if (times < askAtMost)
            xcb::removeStates(c, id, s, XCB_ATOM_NONE);
        else if (times == askAtMost)
            qCWarning(lcX11) << "the window manager keeps the state" << nameOf(c, s).c_str()
                             << "on the window" << window_->windowTitle()
                             << "however often it is asked to take it back";
    }
    // A state that has gone starts afresh should it come again.
    asked_ = std::move(asked);
}

} // namespace platform::x11
