#include "help/LinkLook.h"

#include "help/Logging.h"

#include <QPixmap>

namespace linklook {

namespace {

QCursor cursor(const QString& picture, int hotX, int hotY) {
    const QPixmap pixmap(picture);
    if (pixmap.isNull()) {
        qCWarning(lcHelp) << "cannot read the cursor" << picture << "- the links get a pointing hand of Qt's";
        return QCursor(Qt::PointingHandCursor);
    }
    return QCursor(pixmap, hotX, hotY);
}

} // namespace

QCursor hand() {
    return cursor(QStringLiteral(":/assets/hand.xpm"), 6, 0);
}

QCursor smallHand() {
    return cursor(QStringLiteral(":/assets/hand16.xpm"), 12, 1);
}

} // namespace linklook
