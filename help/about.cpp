#include "help/about.h"

about::about(platform::Platform& platform) : platform_(platform) {}

about::~about() { Unload(); }

void about::Show() {
    if (!loaded())
        load();
    window_->show();
}

void about::Unload() { delete window_.data(); }

void about::load() {
    window_ = new QWidget;
    window_->setAttribute(Qt::WA_DeleteOnClose);
}
