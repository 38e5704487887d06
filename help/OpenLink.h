#pragma once

#include "platform/Browser.h"
#include "platform/Platform.h"

#include <QString>
#include <memory>

// Opens an address in a new browser window through the calling window's own browser object, which
// is made at that window's first link click and serves every later one. When no browser can be made
// or the address cannot be opened, a message box says so, the browser is left empty for the next
// click to try again, and the program goes on.
void OpenLink(platform::Platform& platform, std::unique_ptr<platform::Browser>& browser,
              const QString& address);
