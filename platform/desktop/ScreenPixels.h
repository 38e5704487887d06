#pragma once

#include "platform/desktop/DevicePixels.h"

#include <QMargins>
#include <QRect>
#include <vector>

class QScreen;

namespace platform::desktop {

class Monitors;

// A screen's device-independent pixels and its own. An edge on the screen's or the work area's
// edge lands exactly on it in the screen's pixels, where rounding would miss it by one at a scale of
// 1.5 or 2 and leave a line of the desktop showing beside the window.
class ScreenPixels {
public:
    ScreenPixels(const QScreen* screen, const Monitors& monitors);

    QRect device(const QRect& logical) const { return deviceOf(logical, ratio_, origin_, known_); }
    QRect logical(const QRect& device) const { return logicalOf(device, ratio_, origin_); }
    // A window's size as Qt makes it in the screen's pixels.
    QSize size(const QSize& logical) const;
    QMargins device(const QMargins& logical) const;

private:
    double ratio_ = 1;
    QPoint origin_;
    std::vector<PixelPair> known_;
};

} // namespace platform::desktop
