#pragma once

#include <QString>

namespace platform {

// The browser object a window keeps once its first link has been clicked.
class Browser {
public:
    virtual ~Browser() = default;

    static constexpr int navOpenInNewWindow = 1;

    // Opens the address in a new browser window; false when the browser reports a failure.
    virtual bool navigate(const QString& url, int flags) = 0;
};

} // namespace platform
