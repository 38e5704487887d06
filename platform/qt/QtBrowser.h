#pragma once

#include "platform/Browser.h"

namespace platform {

// Opens addresses with the desktop's own opener (xdg-open, or the portal inside a sandbox).
class QtBrowser final : public Browser {
public:
    bool navigate(const QString& url, int flags) override;
};

} // namespace platform
