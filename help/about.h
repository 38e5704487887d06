#pragma once

#include "platform/Browser.h"
#include "platform/Platform.h"

#include <QPointer>
#include <QWidget>
#include <memory>

// The help window object. Its window is made when it is first shown and destroyed when it is
// unloaded; the object itself, with its browser, lives on for the next showing.
class about {
public:
    explicit about(platform::Platform& platform);
    ~about();

    // Loads the window if it is not loaded, then makes it visible, modeless and without owner.
    void Show();
    // Destroys the window, its controls and its timer, if they exist.
    void Unload();

    bool loaded() const { return !window_.isNull(); }
    QWidget* window() const { return window_.data(); }

    std::unique_ptr<platform::Browser> Browser;

private:
    void load();

    platform::Platform& platform_;
    QPointer<QWidget> window_;
};
