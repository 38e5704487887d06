#pragma once

#include "platform/x11/Logging.h"

#include <xcb/xcb.h>

#include <cstdint>
#include <cstdlib>
#include <optional>
#include <vector>

// The X connection under Qt, and the small requests the window-manager glue shares.
namespace platform::x11::xcb {

// Qt's connection to the X server; nothing when the program is not on X11.
xcb_connection_t* connection();

// The atom of that name; XCB_ATOM_NONE, and a warning, when the X server gives none.
xcb_atom_t atom(xcb_connection_t* c, const char* name);

xcb_window_t rootOf(xcb_connection_t* c);

// The 32-bit values of a window's property, as many as it holds up to count; nothing when the window
// does not have it, or has gone.
std::optional<std::vector<std::uint32_t>> values(xcb_connection_t* c, xcb_window_t window,
                                                 xcb_atom_t property, xcb_atom_t type, std::uint32_t count);

// Asks the window manager, as the application, to take two of the window's _NET_WM_STATE states away.
void removeStates(xcb_connection_t* c, xcb_window_t window, const char* first, const char* second);
// The same by the states' atoms; XCB_ATOM_NONE for a second that is not wanted.
void removeStates(xcb_connection_t* c, xcb_window_t window, xcb_atom_t first, xcb_atom_t second);

// The reply, or nothing and a warning: the X server gave an error, or went away.
template <class Reply> Reply* answered(Reply* reply, xcb_generic_error_t* error, const char* request) {
    if (!reply)
        qCWarning(lcX11).nospace() << request << ": no reply from the X server (error "
                                   << (error ? int(error->error_code) : 0) << ")";
    std::free(error);
    return reply;
}

} // namespace platform::x11::xcb
