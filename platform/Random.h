#pragma once

#include <cstdint>

namespace platform {

// The run time's random generator: re-seeded from a number, it yields fractions 0 <= r < 1.
// Re-seeding mixes the seed into the current state, so two seeds alike still give new numbers.
class Random {
public:
    void randomize(float seed);
    float next();

private:
    std::uint64_t state_ = 0x2545F4914F6CDD1DULL;
};

} // namespace platform
