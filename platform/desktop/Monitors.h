#pragma once

#include <QPointer>
#include <QRect>
#include <QScreen>
#include <optional>

namespace platform::desktop {

class WindowManager;

// The monitors of the desktop, as Qt's screens: the one the game opens on, and each one's work area.
// With two monitors (a teacher's PC with a projector) Qt reports each whole monitor as available,
// so the work area of each comes from the desktop itself.
class Monitors {
public:
    explicit Monitors(WindowManager& windowManager) : windowManager_(windowManager) {}

    // The monitor the game plays on: the one under the pointer when first asked, the one the
    // program was started from, else the primary; the same one for the run while it is there.
    QScreen* game();

    // The monitor's work area in Qt's pixels, as the desktop reports it: with one monitor Qt's own
    // figure (from _NET_WORKAREA), with more the desktop's for that monitor.
    QRect reported(const QScreen& screen) const;
    // The same in the screen's own pixels; nothing with one monitor, or where the desktop tells none.
    std::optional<QRect> reportedPixels(const QScreen& screen) const;
    // The monitor in the screen's own pixels.
    QRect pixels(const QScreen& screen) const;
    // The whole screen and the current desktop's work area in the screen's pixels, as the X server
    // has them; nothing where there is none.
    std::optional<QRect> screenPixels() const;
    std::optional<QRect> workAreaPixels() const;

private:
    WindowManager& windowManager_;
    QPointer<QScreen> game_;
};

} // namespace platform::desktop
