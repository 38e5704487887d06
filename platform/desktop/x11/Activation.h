#pragma once

#include <QObject>

class QWindow;

namespace platform::desktop::x11 {

class Session;

// Asks the window manager to bring a shown window in front and give it the focus, as a pager or a
// task bar asks (_NET_ACTIVE_WINDOW, source 2): one that prevents focus stealing refuses a program's
// own request for a window the user did not just click. It asks once the window shows, as a window
// manager passes over the request for a window it has not taken on yet; and once more where neither
// it nor any other window has the focus a moment later: a compositor's Xwayland now and then gives
// the focus to none, as it may for a window whose surface is not yet tied to it. Goes once it has
// asked.
class Activation final : public QObject {
public:
    Activation(QWindow& window, Session& session);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ask();
    void request();
    bool focusOnNone() const;

    QWindow& window_;
    Session& session_;
};

} // namespace platform::desktop::x11
