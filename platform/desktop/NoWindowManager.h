#pragma once

#include "platform/desktop/WindowManager.h"

namespace platform::desktop {

// No window manager to tell anything: the offscreen platform the tests run on, or any other the
// program knows nothing of. The toolkit's own figures stand.
class NoWindowManager : public WindowManager {
public:
    void start(QCoreApplication&) override {}
    bool holdsItself() const override { return false; }
    void hold(QWidget&) override {}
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
    // The variable alone: there are no X resources.
    std::optional<int> pointerSize() override;
};

} // namespace platform::desktop
