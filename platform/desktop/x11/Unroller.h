#pragma once

#include <QPointer>

#include <xcb/xcb.h>

class QWidget;

namespace platform::desktop::x11 {

class Session;

// Unrolls the window whenever the window manager rolls it up (shades it); Qt itself never hears of
// the rolling.
class Unroller final {
public:
    Unroller(QWidget& window, Session& session);

    // An X event about the window.
    void handle(const xcb_generic_event_t* event);

private:
    bool shaded() const;

    QPointer<QWidget> window_;
    Session& session_;
};

} // namespace platform::desktop::x11
