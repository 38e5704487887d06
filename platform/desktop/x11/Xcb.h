#pragma once

#include "platform/desktop/Logging.h"

#include <xcb/xcb.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
#include <vector>

// The X connection under Qt, and the small requests the window-manager glue shares.
namespace platform::desktop::x11::xcb {

// XCB hands every reply and error out to be freed with free().
struct FreeDeleter {
    void operator()(void* p) const { std::free(p); }
};
template <class T> using Reply = std::unique_ptr<T, FreeDeleter>;
using Error = std::unique_ptr<xcb_generic_error_t, FreeDeleter>;

// The reply, or nothing and a warning: the X server gave an error, or went away.
template <class T> Reply<T> answered(T* reply, xcb_generic_error_t* error, const char* request) {
    const Error owned(error);
    if (!reply)
        qCWarning(lcDesktop).nospace() << request << ": no reply from the X server (error "
                                       << (owned ? int(owned->error_code) : 0) << ")";
    return Reply<T>(reply);
}

// The reply, or nothing, without a word: an error is an answer the caller expects now and then (a
// window gone).
template <class T> Reply<T> quietly(T* reply, xcb_generic_error_t* error) {
    const Error owned(error);
    return Reply<T>(reply);
}

// A GetProperty's reply; nothing where the window has gone or the X server gave an error, with a
// warning naming the request where one is given.
Reply<xcb_get_property_reply_t> property(xcb_connection_t* c, xcb_get_property_cookie_t cookie,
                                         const char* request = nullptr);

// Qt's connection to the X server; nothing when the program is not on X11.
xcb_connection_t* connection();

xcb_window_t rootOf(xcb_connection_t* c);

// The 32-bit values of a window's property, as many as it holds up to count; nothing when the window
// does not have it, or has gone.
std::optional<std::vector<std::uint32_t>> values(xcb_connection_t* c, xcb_window_t window,
                                                 xcb_atom_t property, xcb_atom_t type, std::uint32_t count);

// A window's attributes; nothing when it has gone.
Reply<xcb_get_window_attributes_reply_t> attributes(xcb_connection_t* c, xcb_window_t window);

} // namespace platform::desktop::x11::xcb
