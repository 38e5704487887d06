#include "platform/controls/PixelArt.h"

#include <QIconEngine>
#include <QLibraryInfo>
#include <QPainter>
#include <QPixmapCache>
#include <QVersionNumber>

#include <cmath>
#include <utility>
#include <vector>

namespace platform::pixelart {

namespace {

// The art's pixel that device pixel `d` of `to` shows: the one under the device pixel's centre. The
// same as drawing the art at the nearest whole factor k, each pixel k across, and then taking the
// block pixel under each device pixel's centre, since floor(floor(x) / k) = floor(x / k).
int source(int d, int from, int to) {
    return int(std::min<qint64>(from - 1, (qint64(2 * d + 1) * from) / (qint64(2) * to)));
}

// The first device pixel of `to` that shows the art's pixel `p`.
int blockStart(int p, int from, int to) {
    // The least d with (2d + 1) * from >= 2 * p * to.
    const qint64 over = qint64(2) * p * to - from;
    if (over <= 0)
        return 0;
    return int((over + 2 * qint64(from) - 1) / (2 * qint64(from)));
}

// Whether Qt hands scaledPixmap() the size already in device pixels. Up to 6.7 QIcon multiplies the
// laid-out size by the ratio itself; from 6.8 on it hands the laid-out size and leaves that to the
// engine. It is the Qt the program runs with that asks, not the one it was built with.
bool askedInDevicePixels() {
    static const bool device = QLibraryInfo::version() < QVersionNumber(6, 8);
    return device;
}

class Engine final : public QIconEngine {
public:
    explicit Engine(QPixmap art) : art_(std::move(art)) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode, QIcon::State) override {
        const double ratio = painter->device() ? painter->device()->devicePixelRatio() : 1.0;
        QPixmap drawn = QPixmap::fromImage(scaled(art_.toImage(), deviceSize(rect.size(), ratio)));
        drawn.setDevicePixelRatio(ratio);
        painter->drawPixmap(rect.topLeft(), drawn);
    }
    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override { return size; }
    QPixmap pixmap(const QSize& size, QIcon::Mode, QIcon::State) override {
        return QPixmap::fromImage(scaled(art_.toImage(), size));
    }
    // Asked for a screen of that ratio: drawn in its device pixels and marked with the ratio, so that
    // the window manager gets 64 and 128 px at 2 and a painter lays the picture out at its size.
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode, QIcon::State, qreal scale) override {
        const QSize device = askedInDevicePixels() ? size : deviceSize(size, scale);
        QPixmap drawn = QPixmap::fromImage(scaled(art_.toImage(), device));
        drawn.setDevicePixelRatio(scale);
        return drawn;
    }
    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override { return {art_.size(), art_.size() * 2}; }
    QIconEngine* clone() const override { return new Engine(art_); }
    QString key() const override { return QStringLiteral("klikotop.pixelart"); }
    bool isNull() override { return art_.isNull(); }

private:
    QPixmap art_;
};

} // namespace

QSize deviceSize(QSize size, double ratio) {
    return QSize(int(std::lround(size.width() * ratio)), int(std::lround(size.height() * ratio)));
}

QImage scaled(const QImage& art, QSize size) {
    if (art.isNull() || size.isEmpty())
        return {};
    if (size.width() < art.width() || size.height() < art.height())
        return art.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    const QImage from = art.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if (size == from.size())
        return from;
    std::vector<int> column(std::size_t(size.width()));
    for (int x = 0; x < size.width(); ++x)
        column[std::size_t(x)] = source(x, from.width(), size.width());
    QImage to(size, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < size.height(); ++y) {
        const auto* in =
            reinterpret_cast<const QRgb*>(from.constScanLine(source(y, from.height(), size.height())));
        auto* out = reinterpret_cast<QRgb*>(to.scanLine(y));
        for (int x = 0; x < size.width(); ++x)
            out[x] = in[column[std::size_t(x)]];
    }
    return to;
}

QPoint scaledPoint(QPoint pixel, QSize from, QSize to) {
    return QPoint(blockStart(pixel.x(), from.width(), to.width()),
                  blockStart(pixel.y(), from.height(), to.height()));
}

QPixmap forDevice(const QPixmap& art, double ratio) {
    if (art.isNull())
        return art;
    const QSize logical = art.deviceIndependentSize().toSize();
    QPixmap drawn = QPixmap::fromImage(scaled(art.toImage(), deviceSize(logical, ratio)));
    drawn.setDevicePixelRatio(ratio);
    return drawn;
}

QIcon icon(const QPixmap& art) {
    if (art.isNull())
        return {};
    return QIcon(new Engine(art));
}

QCursor cursor(const QPixmap& art, QPoint hotSpot, double scale) {
    const QSize size = deviceSize(art.size(), scale);
    if (size == art.size() || size.isEmpty())
        return QCursor(art, hotSpot.x(), hotSpot.y());
    const QPoint spot = scaledPoint(hotSpot, art.size(), size);
    // One picture for every cursor of the same art and size, as for the art read from its file: the
    // X cursor Qt makes of it is then made once, not at every opening of a window.
    const QString key = QStringLiteral("klikotop.cursor.%1.%2").arg(art.cacheKey()).arg(size.width());
    QPixmap drawn;
    if (!QPixmapCache::find(key, &drawn)) {
        drawn = QPixmap::fromImage(scaled(art.toImage(), size));
        QPixmapCache::insert(key, drawn);
    }
    return QCursor(drawn, spot.x(), spot.y());
}

} // namespace platform::pixelart
