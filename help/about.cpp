#include "help/about.h"

#include "help/AboutWindow.h"
#include "platform/controls/PixelArt.h"

#include <QPixmap>

about::about(platform::Platform& platform, QWidget* over)
    : platform_(platform), icon_(platform::pixelart::icon(QPixmap(QStringLiteral(":/assets/icon.xpm")))),
      over_(over) {}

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
    // A window left behind the game window, which covers the screen and has the only task-bar
    // button, would be out of reach: Help brings it to the front.
    window_->raise();
    window_->activateWindow();
}

void about::Unload() {
    delete window_.data();
}

void about::load() {
    window_ = new AboutWindow(platform_, *this);
    platform_.keepOffTaskBar(*window_);
    if (over_)
        platform_.keepInFront(*window_, *over_);
    platform_.centreWindow(*window_);
}
