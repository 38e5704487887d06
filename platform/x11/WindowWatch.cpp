#include "platform/x11/WindowWatch.h"

#include "platform/x11/FrameFit.h"
#include "platform/x11/Xcb.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <vector>

namespace platform::x11 {

using xcb::connection;
using xcb::rootOf;
using xcb::values;

namespace {

bool unmapped(xcb_connection_t* c, xcb_window_t window) {
    xcb_generic_error_t* error = nullptr;
    xcb_get_window_attributes_reply_t* a =
        xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, window), &error);
    std::free(error);
    const bool result = a && a->map_state == XCB_MAP_STATE_UNMAPPED;
    std::free(a);
    return result;
}

} // namespace

WindowWatch::WindowWatch(QWidget& window) : QObject(&window), window_(&window) {
    if (xcb_connection_t* c = connection()) {
        wmState_ = xcb::atom(c, "WM_STATE");
        clientList_ = xcb::atom(c, "_NET_CLIENT_LIST");
    }
    window.installEventFilter(this);
    qApp->installNativeEventFilter(this);
}

WindowWatch::~WindowWatch() {
    qApp->removeNativeEventFilter(this);
}

bool WindowWatch::eventFilter(QObject* watched, QEvent* event) {
    if (watched == window_) {
        // Sent before Qt maps the window, and after it unmaps it.
        if (event->type() == QEvent::Show)
            mapping_ = true;
        else if (event->type() == QEvent::Hide)
            mapping_ = false;
    }
    return QObject::eventFilter(watched, event);
}

bool WindowWatch::nativeEventFilter(const QByteArray& type, void* message, qintptr*) {
    if (type != "xcb_generic_event_t" || gone_ || !window_ || !window_->testAttribute(Qt::WA_WState_Created))
        return false;
    // A window that Qt destroyed, or made anew, has another id by the time its events come.
    const auto id = xcb_window_t(window_->internalWinId());
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    const bool sent = event->response_type & 0x80; // by a client, not by the X server
    switch (event->response_type & 0x7f) {
    case XCB_DESTROY_NOTIFY:
        if (!sent && reinterpret_cast<const xcb_destroy_notify_event_t*>(event)->window == id) {
            gone_ = true; // nothing more to look at
            qCWarning(lcX11) << "another program destroyed the window" << window_->windowTitle()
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
        if ((e->window == id && e->atom == wmState_) || e->atom == clientList_)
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
    return false;
}

bool WindowWatch::letGo(xcb_connection_t* c, std::uint32_t window) const {
    // ICCCM: no WM_STATE, or WithdrawnState.
    enum : std::uint32_t { withdrawnState = 0 };
    const std::optional<std::vector<std::uint32_t>> state = values(c, window, wmState_, wmState_, 2);
    if (!state || state->empty() || state->front() == withdrawnState)
        return true;
    // A window manager that leaves WM_STATE as it was (fluxbox) takes the window off the list of
    // those it manages (EWMH), where it keeps one.
    const std::optional<std::vector<std::uint32_t>> managed =
        values(c, rootOf(c), clientList_, XCB_ATOM_WINDOW, 4096);
    return managed && std::find(managed->begin(), managed->end(), window) == managed->end();
}

void WindowWatch::look() {
    xcb_connection_t* c = connection();
    if (!c || !window_ || mapping_ || !window_->isVisible() || window_->isMinimized())
        return;
    const auto id = xcb_window_t(window_->internalWinId());
    if (!unmapped(c, id) || !letGo(c, id))
        return;
    qCWarning(lcX11) << "another program took the window" << window_->windowTitle()
                     << "off the screen; it is mapped again";
    xcb_map_window(c, id);
    xcb_flush(c);
    mapping_ = true;
    // The window manager takes it as a window it has never seen.
    if (auto* fit = window_->findChild<FrameFit*>(QString(), Qt::FindDirectChildrenOnly))
        fit->startAgain();
}

} // namespace platform::x11
