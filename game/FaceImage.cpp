/*
 * Shows one picture of the face and passes mouse presses on it to a handler. Setting either
 * coordinate keeps it in twips and moves the label at once to the pixels of both. A press becomes
 * a button code, and the handler gets it with the picture's index through the platform's dispatch.
 */
#include "game/FaceImage.h"

#include "platform/Platform.h"

#include <QMouseEvent>

FaceImage::FaceImage(platform::Platform& platform, platform::Twips twips, std::int16_t index,
                     const QPixmap& picture, QWidget* parent)
    : QLabel(parent), platform_(platform), twips_(twips), index_(index) {
    setPixmap(picture);
    setFixedSize(64, 64); // shown at its own size, never stretched
    setContextMenuPolicy(Qt::PreventContextMenu);
}

void FaceImage::setLeft(float twips) {
    left_ = twips;
    place();
}

void FaceImage::setTop(float twips) {
    top_ = twips;
    place();
}

void FaceImage::place() {
    move(twips_.x(left_), twips_.y(top_));
}

// With left and right both held the result is both codes together, whichever came last: left held,
// then right pressed, is not a plain right.
std::int16_t FaceImage::buttonCode(Qt::MouseButton button, Qt::MouseButtons held) {
    switch (button) {
    case Qt::LeftButton:
    case Qt::RightButton:
        if ((held & Qt::LeftButton) && (held & Qt::RightButton))
            return leftButton | rightButton;
        return button == Qt::LeftButton ? leftButton : rightButton;
    case Qt::MiddleButton:
        return middleButton;
    case Qt::BackButton:
        return 8;
    case Qt::ForwardButton:
        return 16;
    default:
        return 0;
    }
}

void FaceImage::mousePressEvent(QMouseEvent* event) {
    pressed(event);
}

// Qt sends the second press of a quick pair as a double click; it counts like the first.
void FaceImage::mouseDoubleClickEvent(QMouseEvent* event) {
    pressed(event);
}

void FaceImage::pressed(QMouseEvent* event) {
    event->accept();
    const std::int16_t code = buttonCode(event->button(), event->buttons());
    if (mouseDown_)
        platform_.dispatch([this, code] { mouseDown_(index_, code); });
}
