#include "platform/Random.h"

#include <bit>

namespace platform {

namespace {

// splitmix64: small, fast and evenly spread, which is all a face's place needs.
std::uint64_t mix(std::uint64_t& state) {
    std::uint64_t z = (state += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

} // namespace

void Random::randomize(float seed) {
    state_ ^= std::bit_cast<std::uint32_t>(seed);
    state_ = mix(state_);
}

float Random::next() {
    // 24 random bits fill a float's mantissa exactly, so the fraction stays below 1.
    return float(mix(state_) >> 40) / float(1u << 24);
}

} // namespace platform
