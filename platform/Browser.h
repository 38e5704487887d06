#pragma once

#include <QString>
#include <functional>

namespace platform {

// The browser object a window keeps once its first link has been clicked.
class Browser {
public:
    virtual ~Browser() = default;

    static constexpr int navOpenInNewWindow = 1;

    // Hands the address to the desktop's opener, to open in a new browser window, and returns at
    // once: it does not wait for the opener. False when the opener cannot be started at all. An
    // opener that has started and then reports that it could not open the address brings one call
    // of `failed`, later, on the event loop, through the platform's dispatch, while this object
    // lives: destroying it drops the reports still to come, and leaves the openers running.
    virtual bool navigate(const QString& url, int flags, std::function<void()> failed) = 0;
};

} // namespace platform
