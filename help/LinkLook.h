#pragma once

#include <QCursor>
#include <cstdint>

// How a link label looks in both windows: blue text, and a pointing hand over it.
namespace linklook {

// The text colour, 0x00BBGGRR.
constexpr std::uint32_t blue = 0x00FF0000;

// The hand over the game window's link and the help window's larger labels, 32 x 32 with its
// finger's tip at (6, 0).
QCursor hand();
// The smaller hand over the links in the help window's frame, its finger's tip at (12, 1).
QCursor smallHand();

} // namespace linklook
