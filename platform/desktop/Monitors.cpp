#include "platform/desktop/Monitors.h"

#include "platform/desktop/DevicePixels.h"
#include "platform/desktop/WindowManager.h"

#include <QCursor>
#include <QGuiApplication>

#include <cmath>
#include <cstdlib>
#include <vector>

namespace platform::desktop {

QScreen* Monitors::game() {
    if (!game_) {
        game_ = QGuiApplication::screenAt(QCursor::pos());
        if (!game_)
            game_ = QGuiApplication::primaryScreen();
    }
    return game_;
}

namespace {

// The edge among those known that lies within the rounding of one, else the edge itself.
int snapped(int edge, const std::vector<int>& known, double ratio) {
    for (const int k : known)
        if (std::abs(edge - k) <= std::ceil(ratio))
            return k;
    return edge;
}

} // namespace

QRect Monitors::pixels(const QScreen& screen) const {
    // Qt keeps each screen's corner where the X server has it and scales its size alone, rounded:
    // at 1.5 a monitor 1024 pixels wide is 683 of Qt's, 1025 again. A far edge lands on the edge it
    // lies that close to, another monitor's near edge or the screen's far edge.
    const QRect g = screen.geometry();
    const double ratio = screen.devicePixelRatio();
    std::vector<int> xs;
    std::vector<int> ys;
    for (const QScreen* s : QGuiApplication::screens()) {
        xs.push_back(s->geometry().left());
        ys.push_back(s->geometry().top());
    }
    if (const std::optional<QRect> root = screenPixels()) {
        xs.push_back(root->left() + root->width());
        ys.push_back(root->top() + root->height());
    }
    const int right = snapped(g.left() + qRound(g.width() * ratio), xs, ratio);
    const int bottom = snapped(g.top() + qRound(g.height() * ratio), ys, ratio);
    return QRect(g.topLeft(), QSize(right - g.left(), bottom - g.top()));
}

std::optional<QRect> Monitors::reportedPixels(const QScreen& screen) const {
    const QList<QScreen*> screens = QGuiApplication::screens();
    if (screens.size() < 2)
        return std::nullopt;
    std::vector<QRect> monitors;
    std::size_t at = 0;
    for (const QScreen* s : screens) {
        if (s == &screen)
            at = monitors.size();
        monitors.push_back(pixels(*s));
    }
    const std::optional<std::vector<QRect>> areas = windowManager_.monitorWorkAreas(monitors);
    if (!areas || at >= areas->size())
        return std::nullopt;
    return (*areas)[at];
}

QRect Monitors::reported(const QScreen& screen) const {
    const std::optional<QRect> device = reportedPixels(screen);
    if (!device)
        return screen.availableGeometry();
    return logicalOf(*device, screen.devicePixelRatio(), screen.geometry().topLeft());
}

std::optional<QRect> Monitors::screenPixels() const {
    return windowManager_.screenPixels();
}

std::optional<QRect> Monitors::workAreaPixels() const {
    return windowManager_.workAreaPixels();
}

} // namespace platform::desktop
