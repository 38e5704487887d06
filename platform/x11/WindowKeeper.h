#pragma once

#include <QObject>
#include <QRect>
#include <memory>
#include <optional>

class QAbstractNativeEventFilter;

class QWidget;

namespace platform {

// Puts a window back to its normal state whenever the window manager minimises, maximises or makes
// it full-screen anyway: some window managers (openbox among them) keep offering minimise whatever
// the window's hints say. A window held in place is also put back at its place when something
// (a pager, a full-screen round trip) moves it.
class WindowKeeper final : public QObject {
    Q_OBJECT
public:
    WindowKeeper(QWidget* window, bool holdPlace);
    ~WindowKeeper() override;

    // The inner rectangle the window is held at, once the program has placed it.
    void setPlace(const QRect& inner) { place_ = inner; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void restore();

    QWidget* window_;
    bool holdPlace_;
    std::optional<QRect> place_;
    bool restoring_ = false;
    std::unique_ptr<QAbstractNativeEventFilter> unroller_;
};

} // namespace platform
