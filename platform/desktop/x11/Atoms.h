#pragma once

#include <xcb/xcb.h>
#include <xcb/xcb_ewmh.h>

#include <cstdint>
#include <map>

namespace platform::desktop::x11 {

// Every atom the window-manager glue uses, interned in one batch when the session starts: EWMH's own
// (xcb-ewmh's connection, which its requests and getters take) and the few beside them.
struct Atoms {
    explicit Atoms(xcb_connection_t* c);
    ~Atoms();
    Atoms(const Atoms&) = delete;
    Atoms& operator=(const Atoms&) = delete;

    // The atom _GTK_WORKAREAS_D<desktop>, which names a desktop: interned the first time it is asked.
    xcb_atom_t gtkWorkAreas(std::uint32_t desktop) const;

    xcb_ewmh_connection_t ewmh{};
    xcb_atom_t motifHints = XCB_ATOM_NONE; // _MOTIF_WM_HINTS
    xcb_atom_t wmState = XCB_ATOM_NONE;    // WM_STATE
    // _NET_WM_STATE_FOCUSED, newer than xcb-ewmh's list, and the state Qt writes beside
    // _NET_WM_STATE_ABOVE for a window kept on top.
    xcb_atom_t stateFocused = XCB_ATOM_NONE;
    xcb_atom_t stateStaysOnTop = XCB_ATOM_NONE;

private:
    xcb_connection_t* c_;
    mutable std::map<std::uint32_t, xcb_atom_t> gtkWorkAreas_;
};

} // namespace platform::desktop::x11
