/*
 * Follows each new top-level window through creation, mapping and first drawing, and reports those
 * of one process. watched_ holds the damage object of each window under watch, and mapped_ the
 * time of mapping for those still undrawn. Both outlast a call of wait, so the next call carries
 * on from there.
 */
#include "FirstPaint.h"

#include "Clock.h"

FirstPaint::FirstPaint(XClient& x) : x_(x) {
    x_.watchNewWindows();
}

std::optional<FirstPaint::Shown> FirstPaint::wait(std::uint32_t pid, double deadlineMs) {
    while (XClient::Event e = x_.next(deadlineMs)) {
        // The time the event is taken up here, so any wait in the queue counts in it.
        const double at = nowMs();
        const std::uint8_t type = XClient::type(e.get());
        if (type == XCB_CREATE_NOTIFY) {
            const auto* created = reinterpret_cast<const xcb_create_notify_event_t*>(e.get());
            if (created->parent == x_.root() && !watched_.count(created->window))
                watched_[created->window] = x_.watch(created->window);
        } else if (type == XCB_MAP_NOTIFY) {
            const auto* map = reinterpret_cast<const xcb_map_notify_event_t*>(e.get());
            // Reported to the window itself; the root hears of its own children too.
            const auto w = watched_.find(map->window);
            if (map->event != map->window || w == watched_.end())
                continue;
            // Asked at mapping, not at creation: a program can set the property only once the
            // window exists.
            if (x_.pidOf(map->window) == pid) {
                mapped_[map->window] = at;
            } else {
                x_.forget(w->second);
                watched_.erase(w);
            }
        } else if (x_.isDamage(e.get())) {
            const auto* damage = reinterpret_cast<const xcb_damage_notify_event_t*>(e.get());
            const auto m = mapped_.find(damage->drawable);
            if (m == mapped_.end())
                continue;
            const Shown shown{m->first, m->second, at};
            // One report for each mapping; the window stays in watched_, so mapping it again can
            // bring another.
            mapped_.erase(m);
            return shown;
        }
    }
    return std::nullopt;
}
