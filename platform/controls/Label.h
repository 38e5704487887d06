#pragma once

#include <QLabel>
#include <cstdint>
#include <functional>

namespace platform {

class Platform;

// A text label as the form designer knows it: left-aligned text that wraps at the label's width,
// transparent or opaque, a text colour that reads back exactly as set (0x00BBGGRR), and a Click
// event: a left press and release on the label.
class Label : public QLabel {
    Q_OBJECT
public:
    Label(Platform& platform, QWidget* parent);

    void setForeColor(std::uint32_t bgr);
    std::uint32_t foreColor() const { return foreColor_; }
    void setTransparent(bool transparent);

    void setClickHandler(std::function<void()> handler) { click_ = std::move(handler); }

    static QColor fromBgr(std::uint32_t bgr);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    Platform& platform_;
    std::function<void()> click_;
    std::uint32_t foreColor_ = 0;
    bool pressed_ = false;
};

} // namespace platform
