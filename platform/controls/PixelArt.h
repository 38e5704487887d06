#pragma once

#include <QCursor>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QPoint>
#include <QSize>

// The program's pictures are pixel art: a few colours, edges one pixel sharp. On a screen that Qt
// scales (QT_SCALE_FACTOR, or Xft.dpi 144 or 192 with its high-DPI scaling) they are drawn crisp:
// each pixel of the art becomes a block of device pixels of its own colour, and no colour comes in
// between. At a whole scale the block is that many device pixels square. At a fractional one the art
// is drawn at the nearest whole factor and the rest of the scale is made up exactly, so the picture
// still has its laid-out size: at 1.5 the blocks are 1 and 2 device pixels wide in turn (the ×2 art
// with every fourth row and column left out), at 1.25 they are 1, 1, 1, 2. Every pixel keeps a block.
namespace platform::pixelart {

// The size a picture of `size` has on a device of that pixel ratio: its laid-out size, rounded to
// whole device pixels.
QSize deviceSize(QSize size, double ratio);

// The art drawn at `size` in device pixels: crisp as above where that is as large as the art or
// larger. Made smaller, it is smoothed instead, as leaving pixels out would break its lines.
QImage scaled(const QImage& art, QSize size);

// Where the block of the art's pixel `pixel` begins once the art of `from` is drawn at `to`: a hot
// spot's place in a scaled cursor.
QPoint scaledPoint(QPoint pixel, QSize from, QSize to);

// The art for a device of that pixel ratio: drawn crisp at its device size, and marked with the
// ratio, so that it still lays out at the art's own size.
QPixmap forDevice(const QPixmap& art, double ratio);

// An icon that draws the art crisp at every size it is asked for. It offers the art's own size and
// twice that, each at the screen's ratio, to the window manager, which picks what its title bar,
// task bar and window switcher need.
QIcon icon(const QPixmap& art);

// A cursor of the art scaled by `scale` (32 px art at 2 gives a 64 px cursor), its hot spot on the
// same pixel of the art as `hotSpot`. The art and the hot spot are in device pixels: the X server
// shows a cursor's picture as it gets it, whatever the screen's ratio.
QCursor cursor(const QPixmap& art, QPoint hotSpot, double scale);

} // namespace platform::pixelart
