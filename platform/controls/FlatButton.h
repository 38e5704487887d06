#pragma once

#include "platform/controls/CommandButton.h"

namespace platform {

// A command button drawn as the form designer draws a graphical one: its face flat in its own
// background colour (the palette's Button colour), a plain border, the caption centred in the
// button's font, and a dotted focus frame whenever it holds the keyboard focus. It draws itself, so
// no style, the desktop's or one forced by QT_STYLE_OVERRIDE, puts a gradient, rounded corners or a
// focus frame shown only after keyboard use on it.
class FlatButton : public CommandButton {
    Q_OBJECT
public:
    FlatButton(const QString& caption, QWidget* parent);

    // The focus frame's distance from the edge, in pixels.
    static constexpr int focusInset = 4;

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace platform
