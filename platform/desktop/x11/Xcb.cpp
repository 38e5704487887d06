/*
 * Waits for replies on the connection Qt already holds and puts each reply and error into an owner
 * that frees it, so a failure reaches the caller as a null pointer or an empty optional.
 */
#include "platform/desktop/x11/Xcb.h"

#include <QGuiApplication>
#include <QtGui/qguiapplication_platform.h>

namespace platform::desktop::x11::xcb {

xcb_connection_t* connection() {
    // qGuiApp is null before the application is made, and the interface is null on a platform
    // other than X11.
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

xcb_window_t rootOf(xcb_connection_t* c) {
    // The root of the first screen in the setup data, which belongs to the connection and must not
    // be freed.
    return xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
}

std::optional<std::vector<std::uint32_t>> values(xcb_connection_t* c, xcb_window_t window,
                                                 xcb_atom_t property, xcb_atom_t type, std::uint32_t count) {
    // GetProperty counts its length in units of four bytes: a count of 2 fetches at most 8 bytes.
    const Reply<xcb_get_property_reply_t> reply =
        xcb::property(c, xcb_get_property(c, 0, window, property, type, 0, count));
    std::optional<std::vector<std::uint32_t>> out;
    // A missing property comes back as a reply of format 0 and leaves out empty; a 32-bit one of
    // another type than asked for gives an empty vector instead, so callers check for both.
    if (reply && reply->format == 32) {
        const auto* v = static_cast<const std::uint32_t*>(xcb_get_property_value(reply.get()));
        // The length is in bytes: 8 bytes make 2 values.
        out.emplace(v, v + xcb_get_property_value_length(reply.get()) / 4);
    }
    return out;
}

Reply<xcb_get_property_reply_t> property(xcb_connection_t* c, xcb_get_property_cookie_t cookie,
                                         const char* request) {
    xcb_generic_error_t* error = nullptr;
    xcb_get_property_reply_t* reply = xcb_get_property_reply(c, cookie, &error);
    return request ? answered(reply, error, request) : quietly(reply, error);
}

Reply<xcb_get_window_attributes_reply_t> attributes(xcb_connection_t* c, xcb_window_t window) {
    xcb_generic_error_t* error = nullptr;
    return quietly(xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, window), &error), error);
}

} // namespace platform::desktop::x11::xcb
