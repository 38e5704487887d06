/*
 * Chooses between the reported area and the whole screen, and converts the choice to edges.
 */
#include "platform/UsableArea.h"

namespace platform {

WorkArea usableArea(const QRect& reported, const QRect& screen) {
    // Exactly half passes: on a 1920x1080 screen 960x540 is kept, 959x540 is not.
    const bool sane = !reported.isEmpty() && screen.contains(reported) &&
                      reported.width() * 2 >= screen.width() && reported.height() * 2 >= screen.height();
    return workAreaOf(sane ? reported : screen);
}

WorkArea workAreaOf(const QRect& r) {
    // QRect::right() would be one pixel less than left plus width.
    return {r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
}

} // namespace platform
