#pragma once

#include <QPushButton>

namespace platform {

// A push button as the form designer's command button behaves at the keyboard: Enter and the
// keypad's Enter press it as Space does, held down while the key is, clicked when it is let go. Qt
// gives Enter to a default button only, and none of the windows' buttons has that role.
class CommandButton : public QPushButton {
    Q_OBJECT
public:
    CommandButton(const QString& caption, QWidget* parent);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
};

} // namespace platform
