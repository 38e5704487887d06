#pragma once

#include <QAbstractNativeEventFilter>
#include <QObject>
#include <QPointer>

#include <cstdint>

class QWidget;

namespace platform::x11 {

// Keeps _NET_WM_WINDOW_TYPE off a window, which then is a normal window by EWMH's own default. KWin
// honours a window's Motif functions, move and minimise among them, only for a window it takes to
// know nothing of EWMH, and it tells one by that property missing; typed, the window is offered a
// move whatever its hints say, and a drag carries it along until the button is let go. Qt writes
// the property when it makes the window and again when its flags change, so it is taken away before
// the window is mapped and whenever it comes back.
class UntypedWindow final : public QObject, public QAbstractNativeEventFilter {
    Q_OBJECT
public:
    // Lives as long as the window; only where the program runs on X11.
    explicit UntypedWindow(QWidget& window);
    ~UntypedWindow() override;

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr* result) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void untype();

    QPointer<QWidget> window_;
    std::uint32_t type_; // the atom _NET_WM_WINDOW_TYPE
};

} // namespace platform::x11
