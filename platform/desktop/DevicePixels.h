#pragma once

#include <QPoint>
#include <QRect>

#include <vector>

namespace platform::desktop {

// A rectangle in the toolkit's device-independent pixels and the same one in the screen's own.
struct PixelPair {
    QRect logical;
    QRect device;
};

// The toolkit's device-independent rectangle for one of the screen's pixels, rounded as the toolkit
// rounds it: the corner's distance from the screen's origin and the size, each divided by the ratio.
QRect logicalOf(const QRect& device, double ratio, QPoint origin);

// The screen's pixels for a device-independent rectangle. Rounding loses what the screen's pixels
// need: at a ratio of 1.5 or 2 a rectangle of whole device-independent pixels cannot land on every
// pixel of the screen. So an edge that lies on an edge of a known rectangle (the work area, the
// screen) lands on that edge exactly; any other edge is scaled and rounded.
QRect deviceOf(const QRect& logical, double ratio, QPoint origin, const std::vector<PixelPair>& known);

} // namespace platform::desktop
