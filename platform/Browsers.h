#pragma once

#include "platform/Browser.h"

#include <memory>

namespace platform {

// Where browser objects come from.
class Browsers {
public:
    virtual ~Browsers() = default;

    // A new browser object, or nullptr when none can be made.
    virtual std::unique_ptr<Browser> createBrowser() = 0;
};

} // namespace platform
