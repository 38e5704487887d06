#pragma once

#include <QRectF>

class QWidget;

namespace platform {

// What the desktop is asked to do with the program's top-level windows: their places and sizes by
// their outer frames, in twips, and how the window manager is to treat them.
class Desktop {
public:
    virtual ~Desktop() = default;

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
};

} // namespace platform
