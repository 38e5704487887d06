#pragma once

#include "platform/Browser.h"
#include "platform/Platform.h"

#include <QString>
#include <memory>

// Opens an address in a new browser window through the calling window's own browser object, which
// is made at that window's first link click and serves every later one.
void OpenLink(platform::Platform& platform, std::unique_ptr<platform::Browser>& browser, const QString& address);
