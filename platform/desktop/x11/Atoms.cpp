/*
 * Interns atoms over xcb in one batch and keeps them in public fields for other code to read.
 * Requests for the EWMH atoms and for the few extra names are sent first, and the replies are
 * collected afterwards. The per-desktop work-area atoms come later, on demand, and are cached in a
 * map.
 */
#include "platform/desktop/x11/Atoms.h"

#include "platform/desktop/x11/Xcb.h"

#include <QByteArray>

#include <array>
#include <cstring>

namespace platform::desktop::x11 {

namespace {

xcb_intern_atom_cookie_t intern(xcb_connection_t* c, const char* name) {
    return xcb_intern_atom(c, 0, std::uint16_t(std::strlen(name)), name);
}

// Waits for the reply to a request already sent; without a reply the result is XCB_ATOM_NONE.
xcb_atom_t atomOf(xcb_connection_t* c, xcb_intern_atom_cookie_t cookie, const char* name) {
    xcb_generic_error_t* error = nullptr;
    const xcb::Reply<xcb_intern_atom_reply_t> reply =
        xcb::answered(xcb_intern_atom_reply(c, cookie, &error), error, name);
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

} // namespace

Atoms::Atoms(xcb_connection_t* c) : c_(c) {
    // Every request goes out before the first reply is waited for: one round trip for them all.
    xcb_intern_atom_cookie_t* ewmhCookies = xcb_ewmh_init_atoms(c, &ewmh);
    constexpr std::array<const char*, 4> names{"_MOTIF_WM_HINTS", "WM_STATE", "_NET_WM_STATE_FOCUSED",
                                               "_NET_WM_STATE_STAYS_ON_TOP"};
    std::array<xcb_intern_atom_cookie_t, names.size()> cookies{};
    for (std::size_t i = 0; i < names.size(); ++i)
        cookies[i] = intern(c, names[i]);
    xcb_generic_error_t* error = nullptr;
    if (!xcb_ewmh_init_atoms_replies(&ewmh, ewmhCookies, &error))
        qCWarning(lcDesktop) << "the X server did not give every EWMH atom (error"
                             << (error ? int(error->error_code) : 0) << ")";
    const xcb::Error owned(error);
    // Paired with names by index, so both lists must keep the same order: names[1], WM_STATE,
    // fills wmState.
    std::array<xcb_atom_t*, names.size()> into{&motifHints, &wmState, &stateFocused, &stateStaysOnTop};
    for (std::size_t i = 0; i < names.size(); ++i)
        *into[i] = atomOf(c, cookies[i], names[i]);
}

Atoms::~Atoms() {
    // Frees what xcb-ewmh allocated inside the struct; the X connection itself stays open.
    xcb_ewmh_connection_wipe(&ewmh);
}

xcb_atom_t Atoms::gtkWorkAreas(std::uint32_t desktop) const {
    if (const auto found = gtkWorkAreas_.find(desktop); found != gtkWorkAreas_.end())
        return found->second;
    const QByteArray name = "_GTK_WORKAREAS_D" + QByteArray::number(desktop);
    // A failed lookup is cached too, as XCB_ATOM_NONE, and not asked again.
    return gtkWorkAreas_[desktop] = atomOf(c_, intern(c_, name.constData()), name.constData());
}

} // namespace platform::desktop::x11
