#pragma once

#include <QLabel>
#include <cstdint>
#include <functional>

namespace platform {

class Run;

// A text label as the form designer knows it: left-aligned text that wraps at the label's width,
// transparent or opaque, a text colour that reads back exactly as set (0x00BBGGRR), and a Click
// event: a left press and release on the label. A transparent label with no Click handler is only
// words painted on what lies behind it: presses, the pointer's shape and tooltips are those of the
// control beneath, as if it were not there; give it a handler or make it opaque and it takes them.
class Label : public QLabel {
    Q_OBJECT
public:
    Label(Run& run, QWidget* parent);

    void setForeColor(std::uint32_t bgr);
    std::uint32_t foreColor() const { return foreColor_; }
    void setTransparent(bool transparent);

    void setClickHandler(std::function<void()> handler);

    static QColor fromBgr(std::uint32_t bgr);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    // Lets the pointer through where the label handles nothing and hides nothing.
    void updateSeeThrough();

    Run& run_;
    std::function<void()> click_;
    std::uint32_t foreColor_ = 0;
    bool pressed_ = false;
    bool transparent_ = true;
};

} // namespace platform
