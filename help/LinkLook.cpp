#include "help/LinkLook.h"

#include <QPixmap>

namespace linklook {

QCursor hand() {
    return QCursor(QPixmap(QStringLiteral(":/assets/hand.xpm")), 6, 0);
}

QCursor smallHand() {
    return QCursor(QPixmap(QStringLiteral(":/assets/hand16.xpm")), 12, 1);
}

} // namespace linklook
