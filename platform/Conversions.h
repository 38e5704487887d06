#pragma once

#include <QString>
#include <cstdint>

// The run time's number conversions and its checked 16-bit arithmetic. A result that does not fit
// raises the overflow error (RuntimeError 6).
namespace platform {

// One blank where the sign goes (a minus for a negative number), then the decimal digits.
QString numberText(std::int32_t value);

// The one-character text of a character code.
QString chr(int code);

// Nearest whole number, a half going to the even neighbour.
std::int32_t roundToInt32(double value);

// The largest whole number not above the value.
std::int32_t floorToInt32(double value);

std::int16_t addInt16(std::int16_t a, std::int16_t b);

} // namespace platform
