#pragma once

#include "TimerCoreProbe.h"
#include "platform/Platform.h"
#include "platform/Random.h"
#include "platform/TimerCore.h"

#include <QRect>
#include <QRectF>
#include <QStringList>
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

// The run-time services on a virtual clock: a whole game runs in milliseconds of real time. Timer
// ticks come when a test advances the clock, in time order, one handler at a time, by the same
// TimerCore rules as on Qt; a message box returns a scripted answer after a scripted virtual wait,
// delivering the ticks that fall due meanwhile, as a real nested event loop does.
class VirtualPlatform final : public platform::Clock,
                              public platform::RandomNumbers,
                              public platform::Boxes,
                              public platform::Screen,
                              public platform::Desktop,
                              public platform::Browsers,
                              public platform::Run {
public:
    VirtualPlatform();
    ~VirtualPlatform() override;

    // Its services, as the windows are handed them: all seven are its own.
    operator platform::Platform() {
        return platform::Platform(*this, *this, *this, *this, *this, *this, *this);
    }

    // --- time ---
    std::int64_t now() const { return now_; }
    // Moves the clock on by ms, delivering every tick that falls due.
    void advance(std::int64_t ms);
    // Moves the clock on by ms and delivers nothing meanwhile, as a handler at work that long.
    void stall(std::int64_t ms) { now_ += ms; }
    // When the timer's next tick falls due; -1 when it does not run.
    std::int64_t due(const platform::Timer& timer) const;
    // How many ticks the timer has brought, its passed-over ones included.
    std::int64_t ticks(const platform::Timer& timer) const { return platform::TimerCoreProbe::ticks(timer); }
    // Called after every tick has been handled, also while a message box waits.
    std::function<void()> afterTick;
    // Seconds since midnight at virtual time 0.
    float clockAtStart = 36000.0f;

    // --- message boxes ---
    struct Box {
        QString prompt;
        platform::BoxStyle style;
        QString title;
        std::int64_t openedAt;
        std::int64_t closedAt = -1;
    };
    struct Answer {
        platform::BoxAnswer answer;
        std::int64_t waitMs = 0;
    };
    std::vector<Box> boxes;
    // Answers for the boxes to come, first in first out.
    std::deque<Answer> answers;
    // Consulted when no scripted answer is left; without it a box is answered OK, or No.
    std::function<Answer(const Box&)> answerer;
    bool inBox() const { return boxDepth_ > 0; }
    // The most boxes open at one time so far.
    int mostBoxesOpen() const { return mostBoxes_; }

    // --- screen ---
    platform::WorkArea area{0, 0, 1024, 738};
    float tppX = 15.0f;
    float tppY = 15.0f;
    // The pointer's size the desktop names; none unless a test names one.
    std::optional<int> namedPointerSize;
    // The outer rectangle last given to a window, in twips.
    QRectF outerTwips;
    // The whole screen, in pixels; a window here has no frame, so its outer rectangle is its own.
    QRect screen{0, 0, 1024, 768};
    // The windows asked to stay off the task bar.
    std::vector<const QWidget*> offTaskBar;
    // The windows brought to the front, in order.
    std::vector<const QWidget*> broughtToFront;

    // --- clock and random numbers ---
    std::vector<float> seeds;
    std::function<void()> onRandomize;
    // Draws to hand out before the generator's own.
    std::deque<float> draws;

    // --- browser ---
    // Whether a browser object can be made, and whether the opener starts for an address; why not.
    bool browserAvailable = true;
    bool navigateSucceeds = true;
    platform::Browser::Failure startFailure = platform::Browser::Failure::NoOpener;
    // What an opener that starts does: gives up `after` ms after its start (1 at least), and its
    // browser reports `failure` then; an `after` of -1 opens the address.
    struct OpenerEnd {
        OpenerEnd(std::int64_t after, platform::Browser::Failure failure = platform::Browser::Failure::Broke)
            : after(after), failure(failure) {}
        std::int64_t after;
        platform::Browser::Failure failure;
    };
    // For the openers that start, first in first out; with no entry left, an opener opens.
    std::deque<OpenerEnd> openerFailsAfter;
    int browsersCreated = 0;
    // The addresses handed to openers that started.
    QStringList navigated;

    // --- program end ---
    std::vector<platform::RuntimeError> errors;

    std::unique_ptr<platform::Timer> createTimer() override;
    platform::WorkArea workArea() override { return area; }
    float twipsPerPixelX() override { return tppX; }
    float twipsPerPixelY() override { return tppY; }
    std::optional<int> pointerSize() override { return namedPointerSize; }
    void moveWindow(QWidget& window, float left, double top, double width, double height) override;
    void fixWindowInPlace(QWidget&) override {}
    void centreWindow(QWidget& window) override;
    void setWindowHeight(QWidget& window, double height) override;
    QRectF windowOuter(QWidget& window) override;
    void keepOffTaskBar(QWidget& window) override { offTaskBar.push_back(&window); }
    void bringToFront(QWidget& window) override { broughtToFront.push_back(&window); }
    float timer() override { return clockAtStart + float(now_) / 1000.0f; }
    void randomize(float seed) override;
    float rnd() override;
    std::unique_ptr<platform::Browser> createBrowser() override;

protected:
    platform::BoxAnswer showBox(const QString& prompt, platform::BoxStyle style,
                                const QString& title) override;
    void reportError(const platform::RuntimeError& error) override { errors.push_back(error); }
    void quit(int) override {} // no event loop of its own

private:
    void runUntil(std::int64_t target);

    // The core is asked what falls due as the clock moves on; nothing wakes.
    class CoreClock final : public platform::TimerCore::Clock {
    public:
        explicit CoreClock(const std::int64_t& ms) : ms_(ms) {}
        platform::TimerCore::Time now() override { return std::chrono::milliseconds(ms_); }
        void wakeAt(std::optional<platform::TimerCore::Time>) override {}

    private:
        const std::int64_t& ms_;
    };

    std::int64_t now_ = 0;
    CoreClock clock_{now_};
    platform::TimerCore timers_{*this, clock_};
    platform::Random random_;
    int boxDepth_ = 0;
    int mostBoxes_ = 0;
};
