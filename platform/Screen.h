#pragma once

#include "platform/Twips.h"
#include "platform/WorkArea.h"

#include <optional>

namespace platform {

// The screen's figures the layouts are reckoned in.
class Screen {
public:
    virtual ~Screen() = default;

    // The work area of the monitor the game plays on, in pixels.
    virtual WorkArea workArea() = 0;
    virtual float twipsPerPixelX() = 0;
    virtual float twipsPerPixelY() = 0;
    // The pointer's size in pixels where the desktop names one (XCURSOR_SIZE, or Xcursor.size among
    // the X resources); nothing where it leaves the pointer to the screen's scale.
    virtual std::optional<int> pointerSize() = 0;

    // Twips per pixel along both axes, for a window's layout.
    Twips twips() { return Twips{twipsPerPixelX(), twipsPerPixelY()}; }
};

} // namespace platform
