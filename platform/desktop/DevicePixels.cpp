/*
 * Converts rectangles between the two pixel grids by scaling distances from the screen's origin,
 * which is the same point in both. logicalOf() rounds corner and size separately, while deviceOf()
 * converts each edge and takes the size from the difference, so rectangles that share an edge
 * still share it afterwards.
 */
#include "platform/desktop/DevicePixels.h"

#include <QtNumeric>

namespace platform::desktop {

QRect logicalOf(const QRect& device, double ratio, QPoint origin) {
    const auto scaled = [ratio](int v) { return qRound(v / ratio); };
    return QRect(origin.x() + scaled(device.left() - origin.x()),
                 origin.y() + scaled(device.top() - origin.y()), scaled(device.width()),
                 scaled(device.height()));
}

namespace {

// One edge: a near edge of a known rectangle is its corner's coordinate, a far edge that plus its size.
int edge(int v, double ratio, int origin, const std::vector<PixelPair>& known, bool horizontal) {
    // Only one axis is compared, and the first match wins, so the order of the known pairs
    // matters.
    for (const PixelPair& k : known) {
        const int nearLogical = horizontal ? k.logical.left() : k.logical.top();
        const int nearDevice = horizontal ? k.device.left() : k.device.top();
        if (v == nearLogical)
            return nearDevice;
        if (v == nearLogical + (horizontal ? k.logical.width() : k.logical.height()))
            return nearDevice + (horizontal ? k.device.width() : k.device.height());
    }
    // With origin 0 and ratio 1.5, an edge at 101 gives 151.5, rounded to 152.
    return origin + qRound((v - origin) * ratio);
}

} // namespace

QRect deviceOf(const QRect& logical, double ratio, QPoint origin, const std::vector<PixelPair>& known) {
    const int left = edge(logical.left(), ratio, origin.x(), known, true);
    // Not QRect::right(), which is left + width - 1.
    const int right = edge(logical.left() + logical.width(), ratio, origin.x(), known, true);
    const int top = edge(logical.top(), ratio, origin.y(), known, false);
    const int bottom = edge(logical.top() + logical.height(), ratio, origin.y(), known, false);
    return QRect(left, top, right - left, bottom - top);
}

} // namespace platform::desktop
