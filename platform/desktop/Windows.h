#pragma once

#include "platform/Desktop.h"
#include "platform/Screen.h"
#include "platform/desktop/Monitors.h"
#include "platform/desktop/WindowManager.h"

#include <QPointer>
#include <QWidget>
#include <memory>

namespace platform::desktop {

// What the program wants of its windows and the screen, in twips, whatever the desktop: the policy
// over the session's window manager. Places are reckoned in the screen's own pixels by the frames as
// the window manager draws them, and handed to it to fit once it has drawn them.
class Windows final : public Desktop, public Screen {
public:
    explicit Windows(std::unique_ptr<WindowManager> windowManager);
    ~Windows() override;

    // Before the first window.
    void start(QCoreApplication& app);

    WorkArea workArea() override;
    float twipsPerPixelX() override;
    float twipsPerPixelY() override;
    std::optional<int> pointerSize() override;

    void moveWindow(QWidget& window, float left, double top, double width, double height) override;
    void fixWindowInPlace(QWidget& window) override;
    void centreWindow(QWidget& window) override;
    void setWindowHeight(QWidget& window, double height) override;
    QRectF windowOuter(QWidget& window) override;
    void keepOffTaskBar(QWidget& window) override;
    void bringToFront(QWidget& window) override;

    // A message box not yet shown, of the window it belongs to: centred over that window by both
    // frames as drawn, whole on the game's monitor, kept off the task bar and in its normal state.
    void ownBox(QWidget& box);

    // The window fixed in place, the game window, while it lives.
    QWidget* held() const { return held_; }

private:
    std::optional<QMargins> frameOf(QWidget& window, const class ScreenPixels& pixels);

    std::unique_ptr<WindowManager> windowManager_;
    // The game's monitor: its work area, the middle of the help window and the boxes.
    Monitors monitors_;
    QPointer<QWidget> held_;
    // The compositor sizes and places the held window itself.
    bool heldByCompositor_ = false;
};

} // namespace platform::desktop
