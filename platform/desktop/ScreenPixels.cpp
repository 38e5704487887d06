#include "platform/desktop/ScreenPixels.h"

#include "platform/desktop/Monitors.h"

#include <QGuiApplication>
#include <QScreen>

#include <optional>

namespace platform::desktop {

ScreenPixels::ScreenPixels(const QScreen* screen, const Monitors& monitors) {
    if (!screen)
        return;
    ratio_ = screen->devicePixelRatio();
    origin_ = screen->geometry().topLeft();
    // Known only where the X server's figures are the ones Qt rounded its own from.
    const auto add = [this](const QRect& logical, const std::optional<QRect>& device) {
        if (device && logicalOf(*device, ratio_, origin_) == logical)
            known_.push_back({logical, *device});
    };
    if (QGuiApplication::screens().size() == 1) {
        add(screen->geometry(), monitors.screenPixels());
        add(screen->availableGeometry(), monitors.workAreaPixels());
    } else {
        // Each monitor and its work area, which _NET_WORKAREA, one for the whole desktop, is not.
        add(screen->geometry(), monitors.pixels(*screen));
        if (const std::optional<QRect> area = monitors.reportedPixels(*screen))
            add(logicalOf(*area, ratio_, origin_), area);
    }
}

QSize ScreenPixels::size(const QSize& logical) const {
    return QSize(qRound(logical.width() * ratio_), qRound(logical.height() * ratio_));
}

QMargins ScreenPixels::device(const QMargins& logical) const {
    return QMargins(qRound(logical.left() * ratio_), qRound(logical.top() * ratio_),
                    qRound(logical.right() * ratio_), qRound(logical.bottom() * ratio_));
}

} // namespace platform::desktop
