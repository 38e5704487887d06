#pragma once

#include <QObject>
#include <memory>

class QAbstractNativeEventFilter;

class QWidget;

namespace platform {

// Puts a window back to its normal state whenever the window manager minimises, maximises or makes
// it full-screen anyway: some window managers (openbox, kwin) keep offering minimise whatever the
// window's hints say. A window held in place is also unrolled when it is rolled up; its place is
// held by x11::FrameFit. One that another program takes away is closed or mapped again
// (x11::WindowWatch). A state of the window manager's own that the program does not know of (its title
// bar taken away) is asked back (x11::ForeignStates), and so is a frame taken away while the window asks
// for one (x11::FrameReturn).
class WindowKeeper final : public QObject {
    Q_OBJECT
public:
    WindowKeeper(QWidget* window, bool holdPlace);
    ~WindowKeeper() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void restore();

    QWidget* window_;
    bool restoring_ = false;
    std::unique_ptr<QAbstractNativeEventFilter> unroller_;
    std::unique_ptr<QAbstractNativeEventFilter> foreignStates_;
    std::unique_ptr<QAbstractNativeEventFilter> frameReturn_;
};

} // namespace platform
