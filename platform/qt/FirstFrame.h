#pragma once

#include <QObject>

class QWidget;

namespace platform {

// Between a window's show and its first paint the window manager maps the window, some
// milliseconds in which the program only waits. Installed on the application, this draws the
// controls of each window into pictures of their own in that time, so that the first real paint
// finds the fonts loaded, their glyphs drawn and the style's pictures made, and comes sooner.
class FirstFrame : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    static void drawControls(QWidget* window);
};

} // namespace platform
