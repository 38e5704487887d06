#pragma once

#include <QObject>

#include <cstdint>

class QCoreApplication;
struct xcb_connection_t;

namespace platform::desktop::x11 {

// Puts every window's title into WM_NAME as UTF-8, typed so (UTF8_STRING), as _NET_WM_NAME holds it.
// Qt writes WM_NAME through Xlib in the locale's encoding, and in a locale that is not UTF-8
// (LANG=C) it types the title's UTF-8 bytes as Latin-1 (STRING): a window manager that draws
// WM_NAME alone shows them as Latin-1, and a tool that reads it cannot find the window by its
// title. Installed on the application, it writes WM_NAME after Qt has: when a window is shown,
// before Qt maps it, and whenever its title changes.
class Titles final : public QObject {
    Q_OBJECT
public:
    // Installs it on the application where the program runs on X11. The application's from its
    // start, before any window or platform is made, so none of the session's.
    static void keepOn(QCoreApplication& app);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Titles(QObject* parent, xcb_connection_t* c, std::uint32_t utf8String);

    xcb_connection_t* c_;
    std::uint32_t utf8String_; // the atom UTF8_STRING
};

} // namespace platform::desktop::x11
