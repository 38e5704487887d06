#pragma once

#include "platform/WorkArea.h"

#include <QRect>

namespace platform {

// The work area to fit the game window to, from what the desktop reports and the screen's own
// geometry, both in pixels. A report that is empty or absurd (off the screen, beyond it, or too
// small to play in: under half the screen's width or height) gives way to the whole screen, where
// it would have made a window of no size.
WorkArea usableArea(const QRect& reported, const QRect& screen);

// The rectangle as a work area.
WorkArea workAreaOf(const QRect& r);

} // namespace platform
