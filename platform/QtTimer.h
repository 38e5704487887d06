#pragma once

#include "platform/Timer.h"

#include <QTimer>

namespace platform {

class QtPlatform;

// A timer on Qt's precise timers: each tick is due one interval after the last one was due, so the
// turn clock neither drifts nor fires early.
class QtTimer final : public Timer {
public:
    explicit QtTimer(QtPlatform& platform);
    ~QtTimer() override;

    void setInterval(int ms) override;
    int interval() const override { return timer_.interval(); }
    void setEnabled(bool on) override;
    bool enabled() const override { return timer_.isActive(); }

    void stop() { timer_.stop(); }

private:
    QtPlatform& platform_;
    QTimer timer_;
};

} // namespace platform
