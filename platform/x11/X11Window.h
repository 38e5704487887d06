#pragma once

#include <QMargins>
#include <QRect>
#include <memory>
#include <optional>

class QAbstractNativeEventFilter;

class QWidget;

// What the X11 window manager is told directly, where Qt offers no call for it.
namespace platform::x11 {

// True when the program runs on an X11 display.
bool available();

// Motif hints offering the user only the close function, and moving where the window may be moved:
// no resize, minimise or maximise. Qt writes these hints itself with the move function always on,
// so they go out after Qt's.
void offerCloseOnly(QWidget& window, bool movable = false);

// Marks a window not yet shown as one the task bar leaves out (_NET_WM_STATE_SKIP_TASKBAR). Qt keeps
// the states it finds on the window when it maps it.
void skipTaskBar(QWidget& window);

// Asks the window manager to bring a shown window in front and give it the focus, as a pager or a
// task bar asks (_NET_ACTIVE_WINDOW, source 2): one that prevents focus stealing refuses a program's
// own request for a window the user did not just click. A window not showing yet is asked for once
// it shows; one without the focus a moment after, once more.
void activate(QWidget& window);

// Asks the window manager to unroll a window it has rolled up (shaded): a shaded window looks
// minimised to Qt, and Qt's own restore does not unroll it.
void unshade(QWidget& window);

// Unrolls the window whenever the window manager rolls it up, for as long as the returned filter
// lives; Qt itself never hears of the rolling. Nothing when the program is not on X11.
std::unique_ptr<QAbstractNativeEventFilter> keepUnrolled(QWidget& window);

// The frame the window manager will put around the window, asked before the window is mapped
// (_NET_REQUEST_FRAME_EXTENTS), in the screen's pixels; nothing when the window manager does not
// answer in time.
std::optional<QMargins> frameExtents(QWidget& window);

// The whole screen (the root window) in its own pixels, which the toolkit's figures are rounded from
// at a scale other than 1.
std::optional<QRect> screenPixels();

// The work area of the current desktop in the screen's pixels, as the desktop keeps it
// (_NET_WORKAREA), on the screen; nothing where the desktop keeps none.
std::optional<QRect> workAreaPixels();

} // namespace platform::x11
