/*
 * Shows a picture at a position kept in twips and reports mouse presses to one handler. Both
 * setters store their coordinate and move the widget through place(); single and double presses
 * meet in pressed(), which gives the handler call to Run instead of making it itself.
 */
#include "platform/controls/Image.h"

#include "platform/Run.h"

#include <QMouseEvent>

namespace platform {

Image::Image(Run& run, Twips twips, std::int16_t index, const QPixmap& picture, QWidget* parent)
    : Picture(parent), run_(run), twips_(twips), index_(index) {
    setPixmap(picture);
    setFixedSize(picture.size()); // shown at its own size, never stretched
    setContextMenuPolicy(Qt::PreventContextMenu);
}

void Image::setLeft(float twips) {
    left_ = twips;
    place();
}

void Image::setTop(float twips) {
    top_ = twips;
    place();
}

void Image::place() {
    move(twips_.x(left_), twips_.y(top_));
}

std::int16_t Image::buttonCode(Qt::MouseButton button, Qt::MouseButtons held) {
    switch (button) {
    case Qt::LeftButton:
    case Qt::RightButton:
        // Qt counts the button just pressed among those held, so right going down while left is
        // held gives 1 | 2 = 3, in either order.
        if ((held & Qt::LeftButton) && (held & Qt::RightButton))
            return leftButton | rightButton;
        return button == Qt::LeftButton ? leftButton : rightButton;
    case Qt::MiddleButton:
        return middleButton;
    case Qt::BackButton:
        return backButton;
    case Qt::ForwardButton:
        return forwardButton;
    default:
        return 0;
    }
}

void Image::mousePressEvent(QMouseEvent* event) {
    pressed(event);
}

void Image::mouseDoubleClickEvent(QMouseEvent* event) {
    pressed(event);
}

void Image::pressed(QMouseEvent* event) {
    // Accepted even with no handler set, so the press does not go on to the parent widget.
    event->accept();
    const std::int16_t code = buttonCode(event->button(), event->buttons());
    if (mouseDown_)
        run_.dispatch([this, code] { mouseDown_(index_, code); });
}

} // namespace platform
