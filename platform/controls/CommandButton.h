#pragma once

#include <QPushButton>

namespace platform {

// A push button as the form designer's command button behaves at the keyboard: Enter and the
// keypad's Enter press it as Space does, held down while the key is, clicked when it is let go. Qt
// gives Enter to a default button only, and none of the windows' buttons has that role.
// At the mouse, a press and release on the button is a click even where the window manager takes
// the window's focus away and gives it back in between, as some do when another window has just
// closed: Qt lets the press go at any loss of focus.
class CommandButton : public QPushButton {
    Q_OBJECT
public:
    CommandButton(const QString& caption, QWidget* parent);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    bool mouseDown_ = false; // down by the left mouse button, which goes on reaching it until let go
};

} // namespace platform
