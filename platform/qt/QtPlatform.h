#pragma once

#include "platform/Platform.h"
#include "platform/Random.h"
#include "platform/TimerCore.h"
#include "platform/qt/Monitors.h"
#include "platform/qt/QtClock.h"

#include <QPointer>
#include <QWidget>
#include <memory>

namespace platform {

namespace x11 {
class Session;
}

// The run-time services on Qt and the desktop beneath it. A run-time error is reported in a box
// titled with the program's name.
class QtPlatform final : public Clock,
                         public RandomNumbers,
                         public Boxes,
                         public Screen,
                         public Desktop,
                         public Browsers,
                         public Run {
public:
    explicit QtPlatform(QString programName);
    ~QtPlatform() override;

    std::unique_ptr<Timer> createTimer() override;
    WorkArea workArea() override;
    float twipsPerPixelX() override;
    float twipsPerPixelY() override;
    std::optional<int> pointerSize() override;
    void moveWindow(QWidget& window, float left, double top, double width, double height) override;
    void fixWindowInPlace(QWidget& window) override;
    void centreWindow(QWidget& window) override;
    void setWindowHeight(QWidget& window, double height) override;
    QRectF windowOuter(QWidget& window) override;
    void keepOffTaskBar(QWidget& window) override;
    void bringToFront(QWidget& window) override;
    float timer() override;
    void randomize(float seed) override { random_.randomize(seed); }
    float rnd() override { return random_.next(); }
    std::unique_ptr<Browser> createBrowser() override;

    // Shows the program's first window and runs the event loop until the program ends; the status
    // it ended with. A program that has ended already, before the loop runs (a run-time error in
    // the window's Load), shows nothing and returns that status at once: Qt's loop would not hear
    // of an end that came before it ran.
    int run(QWidget& firstWindow);

protected:
    BoxAnswer showBox(const QString& prompt, BoxStyle style, const QString& title) override;
    void reportError(const RuntimeError& error) override;
    void quit(int exitCode) override;

private:
    QString programName_;
    Random random_;
    std::unique_ptr<QtClock> clock_;
    TimerCore timers_;
    // What the X11 window manager is told directly; nothing when the program is not on X11.
    std::unique_ptr<x11::Session> x11_;
    // The game's monitor: its work area, the middle of the help window and the boxes.
    Monitors monitors_;
    QPointer<QWidget> held_; // the window fixed in place: the game window
};

} // namespace platform
