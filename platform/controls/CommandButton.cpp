#include "platform/controls/CommandButton.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>

namespace platform {

namespace {

bool isEnter(const QKeyEvent& event) {
    return event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter;
}

// The same key event with Space in Enter's place, for Qt's own handling of Space.
QKeyEvent asSpace(const QKeyEvent& event) {
    return QKeyEvent(event.type(), Qt::Key_Space, event.modifiers() & ~Qt::KeypadModifier,
                     QStringLiteral(" "), event.isAutoRepeat(), event.count());
}

} // namespace

CommandButton::CommandButton(const QString& caption, QWidget* parent) : QPushButton(caption, parent) {
    setAutoDefault(false);
}

void CommandButton::keyPressEvent(QKeyEvent* event) {
    if (!isEnter(*event)) {
        QPushButton::keyPressEvent(event);
        return;
    }
    QKeyEvent space = asSpace(*event);
    QPushButton::keyPressEvent(&space);
    event->setAccepted(space.isAccepted());
}

void CommandButton::keyReleaseEvent(QKeyEvent* event) {
    if (!isEnter(*event)) {
        QPushButton::keyReleaseEvent(event);
        return;
    }
    QKeyEvent space = asSpace(*event);
    QPushButton::keyReleaseEvent(&space);
    event->setAccepted(space.isAccepted());
}

void CommandButton::mousePressEvent(QMouseEvent* event) {
    QPushButton::mousePressEvent(event);
    if (event->button() == Qt::LeftButton)
        mouseDown_ = isDown();
}

void CommandButton::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        mouseDown_ = false;
    QPushButton::mouseReleaseEvent(event);
}

void CommandButton::focusOutEvent(QFocusEvent* event) {
    // The window lost the focus with the button held by the mouse: the release still comes here, and
    // decides as ever by where it is let go. Held by a key, the button lets go, as the key's release
    // goes to another window.
    if (mouseDown_ && isDown() && event->reason() == Qt::ActiveWindowFocusReason) {
        QWidget::focusOutEvent(event);
        return;
    }
    QPushButton::focusOutEvent(event);
}

} // namespace platform
