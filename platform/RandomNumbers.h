#pragma once

namespace platform {

// The run time's random numbers: one generator, seeded by the program.
class RandomNumbers {
public:
    virtual ~RandomNumbers() = default;

    virtual void randomize(float seed) = 0;
    // The next fraction r of the generator's sequence, 0 <= r < 1.
    virtual float rnd() = 0;
};

} // namespace platform
