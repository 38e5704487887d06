#pragma once

#include "platform/desktop/WindowManager.h"

#include <memory>

namespace platform::desktop::x11 {

class Session;

// A window manager on an X11 display, told through the X session what Qt offers no call for.
class X11WindowManager final : public WindowManager {
public:
    // The window manager of the X11 display the program runs on; nothing when it runs on none.
    static std::unique_ptr<X11WindowManager> ifRunning();
    ~X11WindowManager() override;

    void start(QCoreApplication& app) override;
    bool holdsItself() const override { return false; }
    void hold(QWidget& window) override;
    void keepOffTaskBar(QWidget& window) override;
    void ownBox(QWidget& box, Place place) override;
    void place(QWidget& window, Place place) override;
    void restoring(QWidget& window) override;
    void activate(QWidget& window) override;
    std::optional<QMargins> drawnFrame(QWidget& window) override;
    std::optional<QMargins> promisedFrame(QWidget& window) override;
    std::optional<QRect> outerPixels(QWidget& window) override;
    std::optional<QRect> screenPixels() override;
    std::optional<QRect> workAreaPixels() override;
    std::optional<std::vector<QRect>> monitorWorkAreas(const std::vector<QRect>& monitors) override;
    std::optional<int> pointerSize() override;

private:
    explicit X11WindowManager(std::unique_ptr<Session> session);

    std::unique_ptr<Session> session_;
};

} // namespace platform::desktop::x11
