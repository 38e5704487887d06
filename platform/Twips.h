#pragma once

#include <QRect>
#include <cmath>

namespace platform {

// Converts the layouts' twips (1/1440 inch) into the screen's pixels.
struct Twips {
    float perPixelX = 15.0f;
    float perPixelY = 15.0f;

    int x(double twips) const { return int(std::lround(twips / perPixelX)); }
    int y(double twips) const { return int(std::lround(twips / perPixelY)); }
    QRect rect(double left, double top, double width, double height) const {
        return QRect(x(left), y(top), x(width), y(height));
    }
};

} // namespace platform
