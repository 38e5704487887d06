#pragma once

#include "platform/Timer.h"

#include <cstdint>

class VirtualPlatform;

// A timer on the virtual clock: due one interval after it starts, and one interval after each tick.
class VirtualTimer final : public platform::Timer {
public:
    explicit VirtualTimer(VirtualPlatform& platform);
    ~VirtualTimer() override;

    void setInterval(int ms) override;
    int interval() const override { return interval_; }
    void setEnabled(bool on) override;
    bool enabled() const override { return enabled_; }

    std::int64_t due() const { return due_; }
    std::uint64_t sequence() const { return sequence_; }
    // How many ticks this timer has delivered.
    int ticks() const { return ticks_; }

private:
    friend class VirtualPlatform;
    void tick();

    VirtualPlatform& platform_;
    int interval_ = 0;
    bool enabled_ = false;
    std::int64_t due_ = 0;
    std::uint64_t sequence_ = 0;
    int ticks_ = 0;
};
