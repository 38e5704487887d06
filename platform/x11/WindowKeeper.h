#pragma once

#include <QObject>
#include <QPointer>

class QWidget;

namespace platform {

namespace x11 {
class Session;
}

// Puts a window back to its normal state whenever the window manager minimises, maximises or makes
// it full-screen anyway: some window managers keep offering minimise whatever the window's hints
// say. On X11 the session keeps the rest (Session::keep): a window held in place is also unrolled
// when it is rolled up; one that another program takes away is closed or mapped again; a state of the
// window manager's own that the program does not know of (its title bar taken away) is asked back,
// and so is a frame taken away while the window asks for one. A child of the window, it goes with it.
class WindowKeeper final : public QObject {
    Q_OBJECT
public:
    // x11: the session, where the program runs on X11; else nothing.
    WindowKeeper(QWidget* window, bool holdPlace, x11::Session* x11);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void restore();

    QWidget* window_;
    QPointer<x11::Session> x11_;
    bool restoring_ = false;
};

} // namespace platform
