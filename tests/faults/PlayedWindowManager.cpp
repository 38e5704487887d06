/*
 * Plays the window manager on an X display and logs what clients ask of it. The constructor claims
 * the root window and, if that works, starts a thread on run(), which answers map and configure
 * requests and adds lines through note(); noted() hands out a copy under the same mutex. The
 * property writers use the same connection from the caller's thread, which xcb allows. The
 * destructor joins the thread before it closes the connection.
 */
#include "PlayedWindowManager.h"

#include <xcb/xcb.h>

#include <poll.h>

#include <cstdlib>
#include <cstring>

PlayedWindowManager::PlayedWindowManager(const QString& display) {
    c_ = xcb_connect(display.toLatin1().constData(), nullptr);
    if (xcb_connection_has_error(c_))
        return;
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c_)).data->root;
    // X lets one client at a time select SubstructureRedirect on the root. With another window
    // manager running, the checked request returns an error, ok_ stays false and no thread starts.
    const std::uint32_t events = XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_generic_error_t* error =
        xcb_request_check(c_, xcb_change_window_attributes_checked(c_, root, XCB_CW_EVENT_MASK, &events));
    ok_ = !error;
    std::free(error);
    if (ok_)
        thread_ = std::thread([this] { run(); });
}

PlayedWindowManager::~PlayedWindowManager() {
    stop_ = true;
    if (thread_.joinable())
        thread_.join();
    // Needed after a failed connection too: xcb_connect returns an object to release even then.
    xcb_disconnect(c_);
}

QStringList PlayedWindowManager::noted() const {
    std::lock_guard lock(mutex_);
    return noted_;
}

void PlayedWindowManager::note(const QString& line) {
    std::lock_guard lock(mutex_);
    noted_ << line;
}

std::uint32_t PlayedWindowManager::atom(const char* name) {
    xcb_intern_atom_reply_t* reply =
        xcb_intern_atom_reply(c_, xcb_intern_atom(c_, 0, std::uint16_t(std::strlen(name)), name), nullptr);
    const std::uint32_t a = reply ? reply->atom : 0;
    std::free(reply);
    return a;
}

QString PlayedWindowManager::nameOf(std::uint32_t a) {
    if (a == XCB_ATOM_NONE)
        return QStringLiteral("-");
    // The name in the reply has no terminating zero, so its length goes along. An atom the server
    // does not know is noted as its decimal number.
    xcb_get_atom_name_reply_t* reply = xcb_get_atom_name_reply(c_, xcb_get_atom_name(c_, a), nullptr);
    const QString name =
        reply ? QString::fromLatin1(xcb_get_atom_name_name(reply), xcb_get_atom_name_name_length(reply))
              : QString::number(a);
    std::free(reply);
    return name;
}

void PlayedWindowManager::setAtoms(std::uint32_t window, const char* property,
                                   const QList<QByteArray>& atoms) {
    std::vector<std::uint32_t> values;
    for (const QByteArray& name : atoms)
        values.push_back(atom(name.constData()));
    // An empty list still writes the property, with no values in it, rather than deleting it.
    xcb_change_property(c_, XCB_PROP_MODE_REPLACE, window, atom(property), XCB_ATOM_ATOM, 32,
                        std::uint32_t(values.size()), values.data());
    xcb_flush(c_);
}

void PlayedWindowManager::setCardinals(std::uint32_t window, const char* property,
                                       const std::vector<std::uint32_t>& values) {
    xcb_change_property(c_, XCB_PROP_MODE_REPLACE, window, atom(property), XCB_ATOM_CARDINAL, 32,
                        std::uint32_t(values.size()), values.data());
    xcb_flush(c_);
}

void PlayedWindowManager::noteMotif(std::uint32_t window, std::uint32_t motif) {
    // Asks for up to five 32-bit values and needs three, 12 bytes. A window without the property,
    // or with one of another type, adds no line.
    xcb_get_property_reply_t* reply =
        xcb_get_property_reply(c_, xcb_get_property(c_, 0, window, motif, motif, 0, 5), nullptr);
    if (reply && reply->format == 32 && xcb_get_property_value_length(reply) >= 12) {
        const auto* v = static_cast<const std::uint32_t*>(xcb_get_property_value(reply));
        note(QStringLiteral("motif %1 %2 %3").arg(v[0]).arg(v[1]).arg(v[2]));
    }
    std::free(reply);
}

void PlayedWindowManager::run() {
    const std::uint32_t state = atom("_NET_WM_STATE");
    const std::uint32_t motif = atom("_MOTIF_WM_HINTS");
    pollfd fd{xcb_get_file_descriptor(c_), POLLIN, 0};
    while (!stop_ && !xcb_connection_has_error(c_)) {
        // xcb's own queue is asked first: an event read in while a reply was awaited no longer
        // wakes poll() on the socket.
        xcb_generic_event_t* event = xcb_poll_for_event(c_);
        if (!event) {
            poll(&fd, 1, 50);
            continue;
        }
        // The top bit marks an event sent with SendEvent: a client message arrives as 161, and the
        // mask leaves 33, XCB_CLIENT_MESSAGE.
        switch (event->response_type & 0x7f) {
        case XCB_MAP_REQUEST: {
            const auto* e = reinterpret_cast<xcb_map_request_event_t*>(event);
            const std::uint32_t properties = XCB_EVENT_MASK_PROPERTY_CHANGE;
            // Selected before the hints are first read, so that a write after that reading still
            // brings a PropertyNotify.
            xcb_change_window_attributes(c_, e->window, XCB_CW_EVENT_MASK, &properties);
            noteMotif(e->window, motif);
            xcb_map_window(c_, e->window);
            break;
        }
        case XCB_CONFIGURE_REQUEST: {
            const auto* e = reinterpret_cast<xcb_configure_request_event_t*>(event);
            // The values must follow the order of the mask's bits: x = 10 and height = 200 alone
            // give mask 9 and {10, 200}. Stacking and border width are not passed on.
            std::vector<std::uint32_t> values;
            const std::uint16_t mask = e->value_mask & (XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y |
                                                        XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT);
            if (mask & XCB_CONFIG_WINDOW_X)
                values.push_back(std::uint32_t(e->x));
            if (mask & XCB_CONFIG_WINDOW_Y)
                values.push_back(std::uint32_t(e->y));
            if (mask & XCB_CONFIG_WINDOW_WIDTH)
                values.push_back(e->width);
            if (mask & XCB_CONFIG_WINDOW_HEIGHT)
                values.push_back(e->height);
            note(QStringLiteral("configure %1").arg(e->window));
            xcb_configure_window(c_, e->window, mask, values.data());
            break;
        }
        case XCB_CLIENT_MESSAGE: {
            const auto* e = reinterpret_cast<xcb_client_message_event_t*>(event);
            static const char* actions[] = {"remove", "add", "toggle"};
            // The check also bounds the index into actions: 0, 1 and 2 are its entries.
            if (e->type == state && e->data.data32[0] < 3)
                note(QStringLiteral("state %1 %2 %3")
                         .arg(QLatin1String(actions[e->data.data32[0]]), nameOf(e->data.data32[1]),
                              nameOf(e->data.data32[2])));
            break;
        }
        case XCB_PROPERTY_NOTIFY: {
            const auto* e = reinterpret_cast<xcb_property_notify_event_t*>(event);
            if (e->atom != motif || e->state != XCB_PROPERTY_NEW_VALUE)
                break;
            // As a window manager reads it: when it comes to the change.
            noteMotif(e->window, motif);
            break;
        }
        default:
            break;
        }
        std::free(event);
        // The answers above only sit in xcb's buffer until this sends them.
        xcb_flush(c_);
    }
}
