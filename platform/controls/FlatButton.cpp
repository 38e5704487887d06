#include "platform/controls/FlatButton.h"

#include <QPainter>
#include <QPen>

namespace platform {

FlatButton::FlatButton(const QString& caption, QWidget* parent) : CommandButton(caption, parent) {}

void FlatButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QRect face = rect();
    const QColor ink = palette().color(QPalette::ButtonText);
    painter.fillRect(face, palette().color(QPalette::Button));

    // One pixel all round; two while it is held down, and the caption moves with the press.
    const int border = isDown() ? 2 : 1;
    painter.fillRect(QRect(face.left(), face.top(), face.width(), border), ink);
    painter.fillRect(QRect(face.left(), face.bottom() + 1 - border, face.width(), border), ink);
    painter.fillRect(QRect(face.left(), face.top(), border, face.height()), ink);
    painter.fillRect(QRect(face.right() + 1 - border, face.top(), border, face.height()), ink);

    painter.setPen(ink);
    painter.setFont(font());
    painter.drawText(isDown() ? face.translated(1, 1) : face, Qt::AlignCenter | Qt::TextShowMnemonic, text());

    if (hasFocus()) {
        QPen dots(ink, 1);
        dots.setCosmetic(true);
        dots.setDashPattern({1, 1}); // every other pixel
        painter.setPen(dots);
        painter.setBrush(Qt::NoBrush);
        // An outline drawn round a rectangle takes in its right and bottom edges too.
        painter.drawRect(face.adjusted(focusInset, focusInset, -focusInset - 1, -focusInset - 1));
    }
}

} // namespace platform
