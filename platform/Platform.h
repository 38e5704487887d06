#pragma once

#include "platform/Browser.h"
#include "platform/MessageBox.h"
#include "platform/RuntimeError.h"
#include "platform/Timer.h"
#include "platform/WorkArea.h"

#include <QRectF>
#include <QString>
#include <deque>
#include <functional>
#include <memory>
#include <optional>

class QWidget;

namespace platform {

// Everything the windows need from the toolkit and the run time besides the widgets themselves:
// time, message boxes, the screen's figures, clock and random numbers, the browser and program end.
// The program runs on QtPlatform; the tests put a virtual-time backend in its place.
class Platform {
public:
    virtual ~Platform() = default;

    virtual std::unique_ptr<Timer> createTimer() = 0;

    // Shows a modal box and waits for it; running timers go on ticking meanwhile, and no press
    // reaches the program's windows. A box closed by its close box or Escape answers as its escape
    // button does: OK, or No. It shows at once, notices open or not: its caller waits on the answer.
    BoxAnswer msgBox(const QString& prompt, BoxStyle style, const QString& title) {
        return showBox(prompt, style, title);
    }

    // Tells the user something that asks no answer, in a box with OK, one such notice at a time. One
    // that comes while another notice is open (from a tick or a report behind it) waits, and shows
    // once the open one and those before it have closed; the call then returns at once. A notice
    // with the words of the one open or of one waiting says nothing new, and is dropped. Those still
    // waiting when the program ends are dropped too.
    void tell(const QString& prompt, const QString& title);

    virtual WorkArea workArea() = 0;
    virtual float twipsPerPixelX() = 0;
    virtual float twipsPerPixelY() = 0;
    // The pointer's size in pixels where the desktop names one (XCURSOR_SIZE, or Xcursor.size among
    // the X resources); nothing where it leaves the pointer to the screen's scale.
    virtual std::optional<int> pointerSize() = 0;

    // Sets a top-level window's outer rectangle (title bar and border included), in twips. The left
    // edge is a float on purpose: the run time's Move takes it in single precision and the other
    // three in double, and the game window's Load hands them over so; a left edge keeps only what
    // a float holds, as it does there.
    virtual void moveWindow(QWidget& window, float left, double top, double width, double height) = 0;

    // Keeps the window's size and asks the window manager to offer the user no move, resize,
    // minimise or maximise.
    virtual void fixWindowInPlace(QWidget& window) = 0;

    // Puts a top-level window's outer rectangle in the middle of the game's monitor (the whole monitor, not
    // only its work area).
    virtual void centreWindow(QWidget& window) = 0;

    // Sets a top-level window's outer height (title bar and border included), in twips; its top
    // edge, left edge and width stay.
    virtual void setWindowHeight(QWidget& window, double height) = 0;

    // A top-level window's outer rectangle (title bar and border included) as it stands on the
    // screen now, in twips.
    virtual QRectF windowOuter(QWidget& window) = 0;

    // Asks the desktop to give the window no task-bar button, and keeps it from being minimised, as
    // nothing would bring it back; called before the window is first shown.
    virtual void keepOffTaskBar(QWidget& window) = 0;

    // Puts a shown top-level window in front of the program's other windows and gives it the focus,
    // as a click on it would; the window manager refuses a program's own activation of a window
    // the user did not just click, so it is asked as a pager asks.
    virtual void bringToFront(QWidget& window) = 0;

    // Seconds since midnight, with the fraction of a second.
    virtual float timer() = 0;
    virtual void randomize(float seed) = 0;
    // The next fraction r of the generator's sequence, 0 <= r < 1.
    virtual float rnd() = 0;

    // A new browser object, or nullptr when none can be made.
    virtual std::unique_ptr<Browser> createBrowser() = 0;

    // Ends the program at once; the call does not return.
    [[noreturn]] void end(int exitCode = 0) { throw ProgramEnd{exitCode}; }

    // Runs one event handler. A ProgramEnd or RuntimeError raised inside it stops here: an error is
    // reported, and the program ends. Every way in from the toolkit (a click, a press, a timer's
    // tick, the window's closing) must come through here: an exception that reached Qt's event loop
    // would end the program with std::terminate, and no report.
    void dispatch(const std::function<void()>& handler);

protected:
    // The backend's box, as msgBox promises it.
    virtual BoxAnswer showBox(const QString& prompt, BoxStyle style, const QString& title) = 0;
    virtual void endNow(int exitCode) = 0;
    virtual void reportError(const RuntimeError& error) = 0;

private:
    struct Notice {
        QString prompt;
        QString title;
        bool operator==(const Notice&) const = default;
    };
    // The notice open, if one is, and those waiting for it, in the order they came.
    std::optional<Notice> open_;
    std::deque<Notice> waiting_;
    bool ended_ = false;
};

} // namespace platform
