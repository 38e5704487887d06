#include "help/about.h"

#include "help/AboutWindow.h"
#include "platform/controls/PixelArt.h"

#include <QPixmap>

about::about(const platform::Platform& platform)
    : platform_(platform), icon_(platform::pixelart::icon(QPixmap(QStringLiteral(":/assets/icon.xpm")))) {}

about::~about() {
    Unload();
}

bool about::loaded() const {
    return !window_.isNull();
}

AboutWindow* about::window() const {
    return window_.data();
}

void about::Show() {
    if (!loaded())
        load();
    window_->show();
    // In front with the focus, loaded anew or not: it may lie behind the game window, and a window
    // manager that prevents focus stealing leaves a new window without the focus when the click that
    // asked for it ended on the game window.
    platform_.desktop.bringToFront(*window_);
}

void about::Unload() {
    delete window_.data();
    delete closing_.data();
}

void about::closed(const AboutWindow& window) {
    if (window_.data() != &window)
        return;
    closing_ = window_;
    window_.clear();
}

void about::load() {
    window_ = new AboutWindow(platform_, *this);
    platform_.desktop.keepOffTaskBar(*window_);
    platform_.desktop.centreWindow(*window_);
}
