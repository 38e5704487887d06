/*
 * Wraps XCB requests for the X11 code, on the connection that Qt itself holds. connection() gives
 * null away from X11 and the other functions use what they are passed unchecked, so that has to be
 * ruled out first. The lookups wait for the server's reply and free it themselves; removeStates()
 * does not wait for the window manager to act.
 */
#include "platform/x11/Xcb.h"

#include <QGuiApplication>
#include <QtGui/qguiapplication_platform.h>

#include <cstdint>
#include <cstring>

namespace platform::x11::xcb {

xcb_connection_t* connection() {
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

// Makes the atom on the server if the name is new (only_if_exists is 0), and gives XCB_ATOM_NONE
// when there is no reply.
xcb_atom_t atom(xcb_connection_t* c, const char* name) {
    xcb_generic_error_t* error = nullptr;
    xcb_intern_atom_reply_t* reply = answered(
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, std::uint16_t(std::strlen(name)), name), &error),
        error, name);
    const xcb_atom_t result = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return result;
}

xcb_window_t rootOf(xcb_connection_t* c) {
    return xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
}

// count is in 32-bit units: 4 asks for at most 16 bytes, which become 4 values. A missing property
// has format 0 and gives nothing, as a failed request does; a format 32 property of another type
// gives an empty vector.
std::optional<std::vector<std::uint32_t>> values(xcb_connection_t* c, xcb_window_t window,
                                                 xcb_atom_t property, xcb_atom_t type, std::uint32_t count) {
    xcb_generic_error_t* error = nullptr;
    xcb_get_property_reply_t* reply =
        xcb_get_property_reply(c, xcb_get_property(c, 0, window, property, type, 0, count), &error);
    std::free(error);
    std::optional<std::vector<std::uint32_t>> out;
    if (reply && reply->format == 32) {
        const auto* v = static_cast<const std::uint32_t*>(xcb_get_property_value(reply));
        out.emplace(v, v + xcb_get_property_value_length(reply) / 4);
    }
    std::free(reply);
    return out;
}

void removeStates(xcb_connection_t* c, xcb_window_t window, const char* first, const char* second) {
    removeStates(c, window, atom(c, first), atom(c, second));
}

void removeStates(xcb_connection_t* c, xcb_window_t window, xcb_atom_t first, xcb_atom_t second) {
    enum : std::uint32_t { remove = 0, fromApplication = 1 };
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = window;
    message.type = atom(c, "_NET_WM_STATE");
    message.data.data32[0] = remove;
    message.data.data32[1] = first;
    message.data.data32[2] = second;
    message.data.data32[3] = fromApplication;
    // Sent to the root window, where the window manager listens; the window meant is named inside
    // the message.
    xcb_send_event(c, 0, rootOf(c), XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&message));
    xcb_flush(c);
}

} // namespace platform::x11::xcb
