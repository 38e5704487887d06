#include "platform/Conversions.h"

#include "platform/RuntimeError.h"

#include <cmath>
#include <limits>

namespace platform {

void raiseOverflow() {
    throw RuntimeError{RuntimeError::overflow, QStringLiteral("Переполнение")};
}

namespace {

std::int32_t toInt32(double whole) {
    // Written as a negated range test so that NaN overflows too.
    if (!(whole >= double(std::numeric_limits<std::int32_t>::min()) &&
          whole <= double(std::numeric_limits<std::int32_t>::max())))
        raiseOverflow();
    return static_cast<std::int32_t>(whole);
}

} // namespace

QString numberText(std::int32_t value) {
    return value < 0 ? QString::number(value) : QLatin1Char(' ') + QString::number(value);
}

QString chr(int code) {
    return QString(QChar(char16_t(code)));
}

std::int32_t roundToInt32(double value) {
    // nearbyint rounds halves to even in the default rounding mode, which nothing here changes.
    return toInt32(std::nearbyint(value));
}

std::int32_t floorToInt32(double value) {
    return toInt32(std::floor(value));
}

std::int16_t addInt16(std::int16_t a, std::int16_t b) {
    const int sum = int(a) + int(b);
    if (sum < std::numeric_limits<std::int16_t>::min() || sum > std::numeric_limits<std::int16_t>::max())
        raiseOverflow();
    return static_cast<std::int16_t>(sum);
}

} // namespace platform
