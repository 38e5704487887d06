/*
 * Finds the usable part of each monitor in the root window's pixels. The rectangles the desktop
 * publishes are taken only when they match the given monitors one to one; otherwise the areas are
 * worked out from the space that client windows reserve at the screen's edges. The properties are
 * read afresh at each call.
 */
#include "platform/desktop/x11/MonitorWorkArea.h"

#include "platform/desktop/x11/Session.h"
#include "platform/desktop/x11/Struts.h"
#include "platform/desktop/x11/Xcb.h"

#include <algorithm>

namespace platform::desktop::x11 {

using xcb::Reply;

namespace {

QSize rootSize(xcb_connection_t* c) {
    const xcb_screen_t* s = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    return QSize(s->width_in_pixels, s->height_in_pixels);
}

using xcb::property;

// Falls back to 0, the first desktop, when the property is missing or unreadable.
std::uint32_t currentDesktop(const Session& session) {
    std::uint32_t desktop = 0;
    const Reply<xcb_get_property_reply_t> r =
        property(session.connection(), xcb_ewmh_get_current_desktop(session.ewmh(), 0));
    return r && xcb_ewmh_get_current_desktop_from_reply(&desktop, r.get()) ? desktop : 0;
}

// The desktop's own work area of each monitor: the one of its rectangles that lies on the monitor.
// Nothing where it publishes none, or where its monitors are not these (one of its rectangles lies on
// none of them, or a monitor has none): a window manager on X11 may know the monitors only by the X
// server's outputs.
std::optional<std::vector<QRect>> gtkWorkAreas(const Session& session, const std::vector<QRect>& monitors) {
    const xcb_atom_t name = session.atoms().gtkWorkAreas(currentDesktop(session));
    const auto v = xcb::values(session.connection(), session.root(), name, XCB_ATOM_CARDINAL, 4 * 64);
    // Four numbers make a rectangle, so two monitors need eight; any other count of rectangles
    // means these are not the same monitors.
    if (!v || v->size() < 4 || v->size() / 4 != monitors.size())
        return std::nullopt;
    std::vector<QRect> areas(monitors.size());
    for (std::size_t i = 0; i + 4 <= v->size(); i += 4) {
        const QRect r{int((*v)[i]), int((*v)[i + 1]), int((*v)[i + 2]), int((*v)[i + 3])};
        // The rectangle has to lie wholly on one monitor, and its place in the result is that
        // monitor's, not its own in the property. With monitors at 0,0 and 1920,0, both 1920x1080,
        // the values 1920,32,1920,1048 go to index 1.
        const auto on =
            std::find_if(monitors.begin(), monitors.end(), [&r](const QRect& m) { return m.contains(r); });
        if (r.isEmpty() || on == monitors.end())
            return std::nullopt;
        areas[std::size_t(on - monitors.begin())] = r;
    }
    // The counts are equal, so a gap means two rectangles fell on one monitor, as when two
    // monitors show the same pixels.
    if (std::any_of(areas.begin(), areas.end(), [](const QRect& r) { return r.isNull(); }))
        return std::nullopt;
    return areas;
}

std::vector<Strut> dockStruts(const Session& session, QSize screen) {
    xcb_connection_t* c = session.connection();
    xcb_ewmh_connection_t* ewmh = session.ewmh();
    std::vector<Strut> struts;
    const Reply<xcb_get_property_reply_t> list = property(c, xcb_ewmh_get_client_list(ewmh, 0));
    xcb_ewmh_get_windows_reply_t clients{};
    if (!list || !xcb_ewmh_get_windows_from_reply(&clients, list.get()))
        return struts;
    // clients.windows points into the reply that list holds, so list has to outlive the loop. A
    // client counts once at most: its plain strut is read only when it has no partial one, and
    // needs the screen's size because it names no stretch along the edge.
    for (std::uint32_t i = 0; i < clients.windows_len; ++i) {
        const xcb_window_t window = clients.windows[i];
        xcb_ewmh_wm_strut_partial_t p{};
        xcb_ewmh_get_extents_reply_t f{};
        if (const auto r = property(c, xcb_ewmh_get_wm_strut_partial(ewmh, window));
            r && xcb_ewmh_get_wm_strut_partial_from_reply(&p, r.get()))
            struts.push_back({p.left, p.right, p.top, p.bottom, p.left_start_y, p.left_end_y, p.right_start_y,
                              p.right_end_y, p.top_start_x, p.top_end_x, p.bottom_start_x, p.bottom_end_x});
        else if (const auto r = property(c, xcb_ewmh_get_wm_strut(ewmh, window));
                 r && xcb_ewmh_get_wm_strut_from_reply(&f, r.get()))
            struts.push_back(fullStrut({f.left, f.right, f.top, f.bottom}, screen));
    }
    return struts;
}

} // namespace

std::optional<std::vector<QRect>> monitorWorkAreaPixels(const Session& session,
                                                        const std::vector<QRect>& monitors) {
    if (auto gtk = gtkWorkAreas(session, monitors))
        return gtk;
    const QSize screen = rootSize(session.connection());
    return monitorWorkAreas(screen, monitors, dockStruts(session, screen));
}

} // namespace platform::desktop::x11
