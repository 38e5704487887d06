/*
 * Paints the label's pixmap from a copy made for the pixel ratio of the current paint target. The
 * copy is kept between paints and made again only when the pixmap's cache key or the ratio
 * changes.
 */
#include "platform/controls/Picture.h"

#include "platform/controls/PixelArt.h"

#include <QPainter>
#include <QStyle>

#include <cmath>

namespace platform {

Picture::Picture(QWidget* parent) : QLabel(parent) {}

void Picture::paintEvent(QPaintEvent* event) {
    const QPixmap art = pixmap();
    // A disabled label greys its picture: QLabel's own drawing does that.
    if (art.isNull() || !isEnabled()) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter painter(this);
    drawFrame(&painter);
    // The device pixels one of the label's pixels covers here.
    const QTransform toDevice = painter.deviceTransform();
    double ratio = std::abs(toDevice.m11());
    // Under rotation or shear m11 alone is not the scale, so the device's own ratio stands in.
    if (toDevice.type() > QTransform::TxScale || ratio <= 0)
        ratio = painter.device()->devicePixelRatio();
    if (drawn_.isNull() || drawnFrom_ != art.cacheKey() || drawnAt_ != ratio) {
        drawn_ = pixelart::forDevice(art, ratio);
        drawnFrom_ = art.cacheKey();
        drawnAt_ = ratio;
    }
    // Margin, alignment and right-to-left mirroring are applied here because QLabel's drawing is
    // bypassed; the clip keeps an oversized picture off the frame.
    const QRect area = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
    const QRect placed =
        QStyle::alignedRect(layoutDirection(), QStyle::visualAlignment(layoutDirection(), alignment()),
                            art.deviceIndependentSize().toSize(), area);
    painter.setClipRect(area);
    painter.drawPixmap(placed.topLeft(), drawn_);
}

} // namespace platform
