#pragma once

#include <cstdint>

namespace platform {

// The screen's work area in pixels, laid out like a Windows RECT: right and bottom lie just past
// the last column and row.
struct WorkArea {
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t right = 0;
    std::int32_t bottom = 0;

    friend bool operator==(const WorkArea&, const WorkArea&) = default;
};

} // namespace platform
