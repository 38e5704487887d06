#include "platform/x11/MonitorWorkArea.h"

#include "platform/x11/Struts.h"
#include "platform/x11/Xcb.h"

#include <QByteArray>

#include <algorithm>

namespace platform::x11 {

using xcb::atom;
using xcb::connection;
using xcb::rootOf;
using xcb::values;

namespace {

QSize rootSize(xcb_connection_t* c) {
    const xcb_screen_t* s = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    return QSize(s->width_in_pixels, s->height_in_pixels);
}

std::uint32_t currentDesktop(xcb_connection_t* c) {
    const auto current = values(c, rootOf(c), atom(c, "_NET_CURRENT_DESKTOP"), XCB_ATOM_CARDINAL, 1);
    return current && !current->empty() ? (*current)[0] : 0;
}

// GNOME's work area of each monitor: the one of its rectangles that lies on the monitor. Nothing
// where it publishes none, or where its monitors are not these (one of its rectangles lies on none of
// them, or a monitor has none): mutter on X11 knows the monitors only by the X server's outputs.
std::optional<std::vector<QRect>> gtkWorkAreas(xcb_connection_t* c, const std::vector<QRect>& monitors) {
    const QByteArray name = "_GTK_WORKAREAS_D" + QByteArray::number(currentDesktop(c));
    const auto v = values(c, rootOf(c), atom(c, name.constData()), XCB_ATOM_CARDINAL, 4 * 64);
    if (!v || v->size() < 4 || v->size() / 4 != monitors.size())
        return std::nullopt;
    std::vector<QRect> areas(monitors.size());
    for (std::size_t i = 0; i + 4 <= v->size(); i += 4) {
        const QRect r{int((*v)[i]), int((*v)[i + 1]), int((*v)[i + 2]), int((*v)[i + 3])};
        const auto on =
            std::find_if(monitors.begin(), monitors.end(), [&r](const QRect& m) { return m.contains(r); });
        if (r.isEmpty() || on == monitors.end())
            return std::nullopt;
        areas[std::size_t(on - monitors.begin())] = r;
    }
    if (std::any_of(areas.begin(), areas.end(), [](const QRect& r) { return r.isNull(); }))
        return std::nullopt;
    return areas;
}

std::vector<Strut> dockStruts(xcb_connection_t* c, QSize screen) {
    std::vector<Strut> struts;
    const auto clients = values(c, rootOf(c), atom(c, "_NET_CLIENT_LIST"), XCB_ATOM_WINDOW, 4096);
    if (!clients)
        return struts;
    const xcb_atom_t partial = atom(c, "_NET_WM_STRUT_PARTIAL");
    const xcb_atom_t plain = atom(c, "_NET_WM_STRUT");
    for (const std::uint32_t window : *clients) {
        if (const auto p = values(c, window, partial, XCB_ATOM_CARDINAL, 12); p && p->size() == 12) {
            Strut s{};
            std::copy(p->begin(), p->end(), s.begin());
            struts.push_back(s);
        } else if (const auto f = values(c, window, plain, XCB_ATOM_CARDINAL, 4); f && f->size() == 4)
            struts.push_back(fullStrut({(*f)[0], (*f)[1], (*f)[2], (*f)[3]}, screen));
    }
    return struts;
}

} // namespace

std::optional<std::vector<QRect>> monitorWorkAreaPixels(const std::vector<QRect>& monitors) {
    xcb_connection_t* c = connection();
    if (!c)
        return std::nullopt;
    if (auto gtk = gtkWorkAreas(c, monitors))
        return gtk;
    const QSize screen = rootSize(c);
    return monitorWorkAreas(screen, monitors, dockStruts(c, screen));
}

} // namespace platform::x11
