#pragma once

#include "platform/Twips.h"
#include "platform/controls/Picture.h"

#include <cstdint>
#include <functional>

namespace platform {

class Run;

// An Image control as the form designer knows it, one element of a control array: a picture shown
// at its own size, drawn crisp at any scale, placed in twips, that reports every mouse press on it
// with its index and the button's code.
class Image : public Picture {
    Q_OBJECT
public:
    // Button codes of a press, as the handlers read them: one bit a button.
    static constexpr std::int16_t leftButton = 1;
    static constexpr std::int16_t rightButton = 2;
    static constexpr std::int16_t middleButton = 4;
    static constexpr std::int16_t backButton = 8;
    static constexpr std::int16_t forwardButton = 16;

    Image(Run& run, Twips twips, std::int16_t index, const QPixmap& picture, QWidget* parent);

    void setLeft(float twips);
    void setTop(float twips);
    float left() const { return left_; }
    float top() const { return top_; }

    void setMouseDownHandler(std::function<void(std::int16_t index, std::int16_t button)> handler) {
        mouseDown_ = std::move(handler);
    }

    // The code of the button that went down; left and right held together give 3.
    static std::int16_t buttonCode(Qt::MouseButton button, Qt::MouseButtons held);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    // The second press of a quick double click arrives as a double click: it is a press all the same.
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void pressed(QMouseEvent* event);
    void place();

    Run& run_;
    Twips twips_;
    std::int16_t index_;
    float left_ = 0;
    float top_ = 0;
    std::function<void(std::int16_t, std::int16_t)> mouseDown_;
};

} // namespace platform
