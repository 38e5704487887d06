#pragma once

#include "platform/Platform.h"
#include "platform/Random.h"
#include "platform/TimerCore.h"
#include "platform/desktop/Windows.h"
#include "platform/qt/QtClock.h"

#include <QPointer>
#include <QWidget>
#include <memory>

namespace platform {

// The run-time services on Qt and the desktop beneath it. A run-time error is reported in a box
// titled with the program's name. The screen and the windows are the desktop room's, for whichever
// desktop the program runs on.
class QtPlatform final : public Clock, public RandomNumbers, public Boxes, public Browsers, public Run {
public:
    explicit QtPlatform(QString programName);
    ~QtPlatform() override;

    // Its services, as the windows are handed them.
    operator Platform() { return Platform(*this, *this, *this, windows_, windows_, *this, *this); }
    desktop::Windows& windows() { return windows_; }

    std::unique_ptr<Timer> createTimer() override;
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
    desktop::Windows windows_;
};

} // namespace platform
