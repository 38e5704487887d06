/*
 * Chooses the game's screen and works out a screen's work area: the screens go to the X11 side in
 * device pixels, and the answer comes back in Qt's logical coordinates. Where that side has no
 * answer, Qt's availableGeometry() stands in.
 */
#include "platform/qt/Monitors.h"

#include "platform/DevicePixels.h"
#include "platform/x11/MonitorWorkArea.h"

#include <QCursor>
#include <QGuiApplication>

#include <vector>

namespace platform {

QScreen* Monitors::game() {
    // The choice is kept: the pointer moving to another screen later does not change it.
    if (!game_) {
        game_ = QGuiApplication::screenAt(QCursor::pos());
        if (!game_)
            game_ = QGuiApplication::primaryScreen();
    }
    return game_;
}

QRect Monitors::pixels(const QScreen& screen) {
    // Qt keeps each screen's corner where the X server has it and scales its size alone.
    const QRect g = screen.geometry();
    const double ratio = screen.devicePixelRatio();
    // A 1280x720 screen at (1920, 0) with ratio 1.5 gives 1920x1080, still at (1920, 0).
    return QRect(g.topLeft(), QSize(qRound(g.width() * ratio), qRound(g.height() * ratio)));
}

std::optional<QRect> Monitors::reportedPixels(const QScreen& screen) {
    const QList<QScreen*> screens = QGuiApplication::screens();
    // With a single screen reported() uses Qt's own figure.
    if (screens.size() < 2)
        return std::nullopt;
    std::vector<QRect> monitors;
    std::size_t at = 0;
    for (const QScreen* s : screens) {
        // The areas are read back by position, so this notes the screen's place in the list.
        if (s == &screen)
            at = monitors.size();
        monitors.push_back(pixels(*s));
    }
    const std::optional<std::vector<QRect>> areas = x11::monitorWorkAreaPixels(monitors);
    if (!areas || at >= areas->size())
        return std::nullopt;
    return (*areas)[at];
}

QRect Monitors::reported(const QScreen& screen) {
    const std::optional<QRect> device = reportedPixels(screen);
    if (!device)
        return screen.availableGeometry();
    return logicalOf(*device, screen.devicePixelRatio(), screen.geometry().topLeft());
}

} // namespace platform
