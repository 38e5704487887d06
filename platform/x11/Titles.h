#pragma once

#include <QObject>

#include <cstdint>

namespace platform::x11 {

// Puts every window's title into WM_NAME as UTF-8, typed so (UTF8_STRING), as _NET_WM_NAME holds it.
// Qt writes WM_NAME through Xlib in the locale's encoding, and in a locale that is not UTF-8
// (LANG=C) it types the title's UTF-8 bytes as Latin-1 (STRING): a window manager that draws
// WM_NAME (twm) shows them as Latin-1, and a tool that reads it cannot find the window by its
// title. Installed on the application, it writes WM_NAME after Qt has: when a window is shown,
// before Qt maps it, and whenever its title changes.
class Titles final : public QObject {
    Q_OBJECT
public:
    // Only where the program runs on X11.
    explicit Titles(QObject* parent);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::uint32_t utf8String_; // the atom UTF8_STRING
};

} // namespace platform::x11
