#pragma once

#include "MonkeyEvent.h"

#include <functional>
#include <vector>

// Cuts a failing script down to a short one that still fails: whole stretches of events first,
// then single events, then shorter waits. The first event (the work area) always stays.
class MonkeyShrinker {
public:
    using Fails = std::function<bool(const std::vector<MonkeyEvent>&)>;

    explicit MonkeyShrinker(Fails fails, int maxTries = 3000)
        : fails_(std::move(fails)), triesLeft_(maxTries) {}

    std::vector<MonkeyEvent> shrink(std::vector<MonkeyEvent> script);
    int tries() const { return tries_; }

private:
    bool stillFails(const std::vector<MonkeyEvent>& script);
    bool removeChunks(std::vector<MonkeyEvent>& script);
    bool shortenWaits(std::vector<MonkeyEvent>& script);
    bool joinWaits(std::vector<MonkeyEvent>& script);

    Fails fails_;
    int triesLeft_;
    int tries_ = 0;
};
