#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>

namespace platform::desktop {

class WindowManager;

// Puts a window back to its normal state whenever the window manager minimises, maximises or makes
// it full-screen anyway: some window managers keep offering minimise whatever the window's hints
// say, and nothing would bring back a window that has no task-bar button. Goes with its window.
class StateKeeper final : public QObject {
    Q_OBJECT
public:
    StateKeeper(QWidget& window, WindowManager& windowManager);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void restore();

    QPointer<QWidget> window_;
    WindowManager& windowManager_;
    bool restoring_ = false;
};

} // namespace platform::desktop
