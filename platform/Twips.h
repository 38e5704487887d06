#pragma once

#include <QRect>
#include <cmath>

namespace platform {

// The screens' dots per inch that the run time takes when no screen tells its own: 15 twips a pixel.
constexpr double standardDotsPerInch = 96;

// A twip is 1/1440 inch.
constexpr double twipsPerPixel(double dotsPerInch) {
    return 1440.0 / dotsPerInch;
}

// Converts the layouts' twips (1/1440 inch) into the screen's pixels.
struct Twips {
    float perPixelX = float(twipsPerPixel(standardDotsPerInch));
    float perPixelY = float(twipsPerPixel(standardDotsPerInch));

    int x(double twips) const { return int(std::lround(twips / perPixelX)); }
    int y(double twips) const { return int(std::lround(twips / perPixelY)); }
    QRect rect(double left, double top, double width, double height) const {
        return QRect(x(left), y(top), x(width), y(height));
    }
};

} // namespace platform
