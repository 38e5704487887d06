#pragma once

#include "platform/Screen.h"

#include <QCursor>
#include <cstdint>

class QWidget;

// How a link label looks in both windows: blue text, and a pointing hand over it.
namespace linklook {

// The text colour, 0x00BBGGRR.
constexpr std::uint32_t blue = 0x00FF0000;

// The X pointer's size at scale 1, in pixels: the size of the themes' smallest arrow, which the
// 32-pixel hands go with.
constexpr int pointerSizeAtScale1 = 24;

// The scale the hands are drawn at over the window, so that they grow as the desktop's arrow does:
// the pointer's size the desktop names over 24, else the window's device pixel ratio (Qt's scale,
// from QT_SCALE_FACTOR or Xft.dpi), which is what the arrow's size follows where none is named.
double pointerScale(platform::Screen& screen, const QWidget& window);

// The hand over the game window's link and the help window's larger labels, 32 x 32 with its
// finger's tip at (6, 0) at scale 1, drawn crisp at the pointer's scale (64 x 64 and (12, 0) at 2).
QCursor hand(platform::Screen& screen, const QWidget& window);
// The smaller hand over the links in the help window's frame, its finger's tip at (12, 1) at scale 1.
QCursor smallHand(platform::Screen& screen, const QWidget& window);

} // namespace linklook
