#pragma once

#include <QMargins>
#include <QRect>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QCoreApplication;
class QWidget;

namespace platform::desktop {

// What the window manager or compositor is told and asked about the program's windows, in the
// screen's own pixels: the one door to the desktop beneath the toolkit. There is one for the kind of
// session the program runs in, chosen once at start-up (forThisSession): X11, Wayland, or none at all
// (the offscreen platform the tests run on). What the program wants of its windows, whatever the
// desktop, is Windows's; this only carries it out where the desktop lets it.
//
// The rule every implementation keeps: give the window manager the hints first; look at what it
// did once the window is mapped; put back what it got wrong, at most a few rounds, and then leave it
// with a line in the log. It names no window manager: it goes by what the running one shows.
class WindowManager {
public:
    // The inner rectangle wanted for a frame of those margins, both in the screen's own pixels.
    using Place = std::function<QRect(const QMargins& frame)>;

    virtual ~WindowManager() = default;

    // The one for the session the application runs in.
    static std::unique_ptr<WindowManager> forThisSession();

    // Before the first window: what every window relies on (its title as the window manager reads it).
    virtual void start(QCoreApplication& app) = 0;

    // Whether the window fixed in place is sized and placed over the work area by the compositor
    // itself: no size or place of the program's applies to it then.
    virtual bool holdsItself() const = 0;
    // The game window, fixed in place: no move, resize, minimise or maximise offered, and put back
    // whenever the window manager changes it.
    virtual void hold(QWidget& window) = 0;
    // A window of the program's own that has no task-bar button (the help window), called before it
    // is first shown.
    virtual void keepOffTaskBar(QWidget& window) = 0;
    // A message box of its window: no task-bar button, nothing offered but moving and closing, and put
    // where place says once the window manager has framed it.
    virtual void ownBox(QWidget& box, Place place) = 0;
    // Where a window is wanted from now on: fitted once it is mapped by the frame really drawn, and for
    // the held window held there.
    virtual void place(QWidget& window, Place place) = 0;
    // Before the program puts a window it keeps back to its normal state: what the window manager must
    // undo first (a window rolled up, or marked hidden).
    virtual void restoring(QWidget& window) = 0;
    // Puts a shown window in front with the focus, as a pager asks, where the window manager would
    // refuse the program's own request.
    virtual void activate(QWidget& window) = 0;

    // The frame the window manager has drawn round a shown window; nothing before it is mapped.
    virtual std::optional<QMargins> drawnFrame(QWidget& window) = 0;
    // The frame it will draw, asked before the window is mapped; nothing where it does not tell.
    virtual std::optional<QMargins> promisedFrame(QWidget& window) = 0;
    // The window's outer rectangle as drawn; nothing before it is mapped.
    virtual std::optional<QRect> outerPixels(QWidget& window) = 0;

    // The whole screen and the desktop's work area, in the screen's own pixels, which the toolkit's
    // figures are rounded from at a scale other than 1.
    virtual std::optional<QRect> screenPixels() = 0;
    virtual std::optional<QRect> workAreaPixels() = 0;
    // Each monitor's work area, the monitors given in the screen's pixels, in their order.
    virtual std::optional<std::vector<QRect>> monitorWorkAreas(const std::vector<QRect>& monitors) = 0;
    // The pointer's size the desktop names, in pixels.
    virtual std::optional<int> pointerSize() = 0;
};

} // namespace platform::desktop
