/*
 * Moves a virtual clock from one due tick to the next and lets boxes, windows, random draws and
 * the browser answer from what a test has set. Both advance and showBox go through runUntil, and a
 * handler it calls may open a box, so runUntil can run inside itself. The browser reports a late
 * failure through a timer of the same core, which puts it in order with the other ticks. What the
 * program asked for is recorded in public fields for tests to read.
 */
#include "VirtualPlatform.h"

#include "platform/Timer.h"

#include <QWidget>
#include <algorithm>
#include <cmath>

namespace {

class VirtualBrowser final : public platform::Browser {
public:
    explicit VirtualBrowser(VirtualPlatform& platform) : platform_(platform) {}
    std::optional<Failure> navigate(const QString& url, int flags,
                                    std::function<void(Failure)> failed) override {
        // A refused call leaves no trace: the address is not recorded and no entry of
        // openerFailsAfter is used up.
        if (flags != navOpenInNewWindow || !platform_.navigateSucceeds)
            return platform_.startFailure;
        platform_.navigated.push_back(url);
        if (platform_.openerFailsAfter.empty())
            return std::nullopt;
        const VirtualPlatform::OpenerEnd end = platform_.openerFailsAfter.front();
        platform_.openerFailsAfter.pop_front();
        if (end.after < 0)
            return std::nullopt;
        // The opener's exit, on the virtual clock: a tick of a timer of its own, through dispatch.
        std::unique_ptr<platform::Timer> exit = platform_.createTimer();
        // The handler keeps a plain pointer, which stays good when the owning pointer moves into
        // exits_. It stops the timer before reporting, so the failure comes once.
        platform::Timer* timer = exit.get();
        timer->setInterval(int(std::max<std::int64_t>(1, end.after)));
        timer->setHandler([timer, failure = end.failure, failed = std::move(failed)] {
            timer->setEnabled(false);
            failed(failure);
        });
        timer->setEnabled(true);
        exits_.push_back(std::move(exit));
        return std::nullopt;
    }

private:
    VirtualPlatform& platform_;
    // Reports to come go with the browser, as on Qt.
    std::vector<std::unique_ptr<platform::Timer>> exits_;
};

} // namespace

// Run is a base and is built before timers_, so at this point it can only be given a reference to
// the core, not use it.
VirtualPlatform::VirtualPlatform() : Run(timers_, *this) {}
VirtualPlatform::~VirtualPlatform() = default;

std::unique_ptr<platform::Timer> VirtualPlatform::createTimer() {
    return timers_.createTimer();
}

std::int64_t VirtualPlatform::due(const platform::Timer& timer) const {
    const std::optional<platform::TimerCore::Time> due = platform::TimerCoreProbe::due(timer);
    // Rounded up to the first whole millisecond at which the tick can be delivered: 12.4 ms gives
    // 13.
    return due ? std::chrono::ceil<std::chrono::milliseconds>(*due).count() : -1;
}

void VirtualPlatform::advance(std::int64_t ms) {
    runUntil(now_ + ms);
}

void VirtualPlatform::runUntil(std::int64_t target) {
    while (!ended()) {
        // Asked afresh each time round, since the last handler may have started or stopped timers
        // or moved the clock in a box.
        const std::optional<platform::TimerCore::Time> next = timers_.nextDue();
        if (!next || *next > std::chrono::milliseconds(target))
            break;
        // The clock never goes back: after a stall from 0 to 500, a tick due at 200 is delivered
        // at 500.
        now_ = std::max(now_, std::int64_t(std::chrono::ceil<std::chrono::milliseconds>(*next).count()));
        timers_.deliverNext(std::chrono::milliseconds(now_));
        if (afterTick)
            afterTick();
    }
    // A box opened by a handler may have passed the target already: advance(100) from 0 with a
    // tick at 50 that opens a box for 400 ms ends at 450.
    now_ = std::max(now_, target);
}

platform::BoxAnswer VirtualPlatform::showBox(const QString& prompt, platform::BoxStyle style,
                                             const QString& title) {
    boxes.push_back({prompt, style, title, now_});
    // An index, not a reference: a tick during the wait may open another box, and the vector may
    // then move its elements.
    const std::size_t index = boxes.size() - 1;
    Answer answer{style == platform::BoxStyle::YesNo ? platform::BoxAnswer::No : platform::BoxAnswer::Ok, 0};
    if (!answers.empty()) {
        answer = answers.front();
        answers.pop_front();
    } else if (answerer) {
        answer = answerer(boxes[index]);
    }
    mostBoxes_ = std::max(mostBoxes_, ++boxDepth_);
    // Even a wait of 0 delivers the ticks already due.
    runUntil(now_ + answer.waitMs);
    --boxDepth_;
    boxes[index].closedAt = now_;
    return answer.answer;
}

void VirtualPlatform::moveWindow(QWidget& window, float left, double top, double width, double height) {
    // Kept in twips as asked, before rounding to pixels; windowOuter works from the pixels, so at
    // 15 twips a pixel a height of 5288 comes back as 5295.
    outerTwips = QRectF(left, top, width, height);
    const QRect r(int(std::lround(left / tppX)), int(std::lround(top / tppY)),
                  std::max(1, int(std::lround(width / tppX))), std::max(1, int(std::lround(height / tppY))));
    // A window of fixed size keeps the new one as its only size. Its place is its outer corner's, as
    // centreWindow and windowOuter have it.
    if (window.minimumSize() == window.maximumSize())
        window.setFixedSize(r.size());
    else
        window.resize(r.size());
    window.move(r.topLeft());
}

QRectF VirtualPlatform::windowOuter(QWidget& window) {
    return QRectF(window.x() * double(tppX), window.y() * double(tppY), window.width() * double(tppX),
                  window.height() * double(tppY));
}

void VirtualPlatform::centreWindow(QWidget& window) {
    // Centred on the whole screen, not the work area. Halves are dropped: a height of 175 on 768
    // gives a top of 296.
    window.move(screen.left() + (screen.width() - window.width()) / 2,
                screen.top() + (screen.height() - window.height()) / 2);
}

void VirtualPlatform::setWindowHeight(QWidget& window, double height) {
    const int pixels = std::max(1, int(std::lround(height / tppY)));
    outerTwips = QRectF(window.x() * tppX, window.y() * tppY, window.width() * tppX, height);
    if (window.minimumSize() == window.maximumSize())
        window.setFixedHeight(pixels);
    else
        window.resize(window.width(), pixels);
}

void VirtualPlatform::randomize(float seed) {
    seeds.push_back(seed);
    // Reseeding leaves queued draws in place. The hook runs last, so it finds the new seed in
    // seeds and can queue draws for the rnd calls that follow.
    random_.randomize(seed);
    if (onRandomize)
        onRandomize();
}

float VirtualPlatform::rnd() {
    // A queued draw does not advance the generator, whose own sequence goes on later from where it
    // stood.
    if (!draws.empty()) {
        const float r = draws.front();
        draws.pop_front();
        return r;
    }
    return random_.next();
}

std::unique_ptr<platform::Browser> VirtualPlatform::createBrowser() {
    if (!browserAvailable)
        return nullptr;
    ++browsersCreated;
    // The browser refers back to this platform and must not outlive it.
    return std::make_unique<VirtualBrowser>(*this);
}
