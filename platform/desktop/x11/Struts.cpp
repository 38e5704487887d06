#include "platform/desktop/x11/Struts.h"

#include <algorithm>

namespace platform::desktop::x11 {

Strut fullStrut(const std::array<std::uint32_t, 4>& edges, QSize screen) {
    const auto w = std::uint32_t(std::max(0, screen.width() - 1));
    const auto h = std::uint32_t(std::max(0, screen.height() - 1));
    return {edges[0], edges[1], edges[2], edges[3], 0, h, 0, h, 0, w, 0, w};
}

namespace {

// Whether the range [start, end] (inclusive, as the struts give it) meets [low, high).
bool meets(std::uint32_t start, std::uint32_t end, int low, int high) {
    return std::int64_t(start) < high && std::int64_t(end) >= low;
}

// Whether a strip's inner edge at that coordinate cuts the span [low, high): a strip that ends
// outside it reserves nothing there, or covers it whole (a dock of the monitor beyond).
bool cuts(std::int64_t edge, int low, int high) {
    return edge > low && edge < high;
}

} // namespace

std::vector<QRect> monitorWorkAreas(QSize screen, const std::vector<QRect>& monitors,
                                    const std::vector<Strut>& struts) {
    std::vector<QRect> areas;
    areas.reserve(monitors.size());
    for (const QRect& m : monitors) {
        // Edges as a half-open box: left and top on the monitor, right and bottom just past it.
        int left = m.left();
        int top = m.top();
        int right = m.left() + m.width();
        int bottom = m.top() + m.height();
        for (const Strut& s : struts) {
            const std::int64_t leftEdge = s[0];
            const std::int64_t rightEdge = std::int64_t(screen.width()) - s[1];
            const std::int64_t topEdge = s[2];
            const std::int64_t bottomEdge = std::int64_t(screen.height()) - s[3];
            if (s[0] && meets(s[4], s[5], m.top(), m.top() + m.height()) &&
                cuts(leftEdge, m.left(), m.left() + m.width()))
                left = std::max(left, int(leftEdge));
            if (s[1] && meets(s[6], s[7], m.top(), m.top() + m.height()) &&
                cuts(rightEdge, m.left(), m.left() + m.width()))
                right = std::min(right, int(rightEdge));
            if (s[2] && meets(s[8], s[9], m.left(), m.left() + m.width()) &&
                cuts(topEdge, m.top(), m.top() + m.height()))
                top = std::max(top, int(topEdge));
            if (s[3] && meets(s[10], s[11], m.left(), m.left() + m.width()) &&
                cuts(bottomEdge, m.top(), m.top() + m.height()))
                bottom = std::min(bottom, int(bottomEdge));
        }
        areas.emplace_back(QPoint(left, top), QSize(std::max(0, right - left), std::max(0, bottom - top)));
    }
    return areas;
}

} // namespace platform::desktop::x11
