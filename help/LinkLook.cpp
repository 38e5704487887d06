/*
 * Builds the links' hand cursors from pictures, scaled to the desktop's pointer. Both hands differ
 * only in picture and hot spot, and share the scale and the fallback.
 */
#include "help/LinkLook.h"

#include "help/Logging.h"
#include "platform/controls/PixelArt.h"

#include <QPixmap>
#include <QWidget>

namespace linklook {

namespace {

QCursor cursor(const QString& picture, QPoint hotSpot, double scale) {
    const QPixmap pixmap(picture);
    if (pixmap.isNull()) {
        qCWarning(lcHelp) << "cannot read the cursor" << picture << "- the links get a pointing hand of Qt's";
        // Qt's own hand takes neither the hot spot nor the scale.
        return QCursor(Qt::PointingHandCursor);
    }
    return platform::pixelart::cursor(pixmap, hotSpot, scale);
}

} // namespace

double pointerScale(platform::Screen& screen, const QWidget& window) {
    // A named size wins over the window's ratio: 36 gives 1.5, which integer division would cut to
    // 1.
    if (const std::optional<int> named = screen.pointerSize())
        return double(*named) / pointerSizeAtScale1;
    return window.devicePixelRatioF();
}

QCursor hand(platform::Screen& screen, const QWidget& window) {
    return cursor(QStringLiteral(":/assets/hand.xpm"), QPoint(6, 0), pointerScale(screen, window));
}

QCursor smallHand(platform::Screen& screen, const QWidget& window) {
    return cursor(QStringLiteral(":/assets/hand16.xpm"), QPoint(12, 1), pointerScale(screen, window));
}

} // namespace linklook
