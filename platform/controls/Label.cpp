#include "platform/controls/Label.h"

#include "platform/Run.h"

#include <QMouseEvent>

namespace platform {

Label::Label(Run& run, QWidget* parent) : QLabel(parent), run_(run) {
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setTextFormat(Qt::PlainText);
    setMargin(0);
    setIndent(0);
    setTransparent(true);
}

QColor Label::fromBgr(std::uint32_t bgr) {
    return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF);
}

void Label::setForeColor(std::uint32_t bgr) {
    foreColor_ = bgr;
    QPalette p = palette();
    p.setColor(QPalette::WindowText, fromBgr(bgr));
    setPalette(p);
}

void Label::setTransparent(bool transparent) {
    transparent_ = transparent;
    setAutoFillBackground(!transparent);
    updateSeeThrough();
}

void Label::setClickHandler(std::function<void()> handler) {
    click_ = std::move(handler);
    updateSeeThrough();
}

void Label::updateSeeThrough() {
    // Qt leaves such a widget out when it looks for the one under the pointer, for presses, the
    // cursor and tooltips alike.
    setAttribute(Qt::WA_TransparentForMouseEvents, transparent_ && !click_);
}

void Label::mousePressEvent(QMouseEvent* event) {
    // The label takes every press on it, so nothing lying behind it gets one.
    pressed_ = event->button() == Qt::LeftButton;
    event->accept();
}

void Label::mouseReleaseEvent(QMouseEvent* event) {
    event->accept();
    const bool click =
        pressed_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    pressed_ = false;
    if (click && click_)
        run_.dispatch(click_);
}

} // namespace platform
