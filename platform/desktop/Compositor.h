#pragma once

#include "platform/desktop/WindowManager.h"

namespace platform::desktop {

// A Wayland compositor: no program may place its windows or keep them from being moved. The game
// window is held maximised, which the compositor does to exactly the work area (WaylandHold); every
// other request is the toolkit's own, and the compositor's to grant.
class Compositor final : public WindowManager {
public:
    void start(QCoreApplication&) override {}
    bool holdsItself() const override { return true; }
    void hold(QWidget& window) override;
    void keepOffTaskBar(QWidget&) override {}
    void ownBox(QWidget&, Place) override {}
    void place(QWidget&, Place) override {}
    void restoring(QWidget&) override {}
    void activate(QWidget&) override {}
    std::optional<QMargins> drawnFrame(QWidget&) override { return std::nullopt; }
    std::optional<QMargins> promisedFrame(QWidget&) override { return std::nullopt; }
    std::optional<QRect> outerPixels(QWidget&) override { return std::nullopt; }
    std::optional<QRect> screenPixels() override { return std::nullopt; }
    std::optional<QRect> workAreaPixels() override { return std::nullopt; }
    std::optional<std::vector<QRect>> monitorWorkAreas(const std::vector<QRect>&) override {
        return std::nullopt;
    }
    std::optional<int> pointerSize() override;
};

} // namespace platform::desktop
