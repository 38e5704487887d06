#pragma once

#include <QAbstractNativeEventFilter>
#include <QObject>
#include <QPointer>

#include <cstdint>

class QWidget;
struct xcb_connection_t;

namespace platform::x11 {

// Keeps a window from being taken away by another program (xdotool, a desktop tool, a broken
// panel). One that destroys the window closes it as its close box would, so that its program goes
// the same way as then; one that unmaps it while the program shows it has it mapped again.
//
// Another program's unmap is told from the program's own and from the window manager's by what
// follows: the window manager lets go of a window that its client or anyone else unmaps (ICCCM
// WM_STATE gone, or Withdrawn; or the window off the EWMH list of those it manages), but keeps one
// that it minimises (Iconic) or hides on another desktop (Normal), and those are left to it and to
// WindowKeeper. A window let go that the program still shows, and is not about to map itself, was
// taken away.
class WindowWatch final : public QObject, public QAbstractNativeEventFilter {
    Q_OBJECT
public:
    // Lives as long as the window.
    explicit WindowWatch(QWidget& window);
    ~WindowWatch() override;

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr* result) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void look();
    bool letGo(xcb_connection_t* c, std::uint32_t window) const;

    QPointer<QWidget> window_;
    // The program has mapped the window (shown it, or mapped it again), and the X server has not
    // said yet that it is mapped: withdrawn meanwhile, it is still to come.
    bool mapping_ = false;
    // Another program has destroyed the window.
    bool gone_ = false;
    // The atoms WM_STATE and _NET_CLIENT_LIST.
    std::uint32_t wmState_ = 0;
    std::uint32_t clientList_ = 0;
};

} // namespace platform::x11
