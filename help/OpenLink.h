#pragma once

#include "platform/Boxes.h"
#include "platform/Browser.h"
#include "platform/Browsers.h"

#include <QString>
#include <memory>

// Opens an address in a new browser window through the calling window's own browser object, which
// is made at that window's first link click and serves every later one. The call returns at once;
// the game goes on while the desktop's opener works. When no browser can be made or the opener
// cannot be started, a message box says so at once and the browser is left empty for the next click
// to try again. When the opener starts and then gives up, a box says so once it has, and the browser
// is kept: the next click starts a new opener through it. The box words what went wrong: no program
// to open the address, one that could not open it, or one that gave up waiting. Failures that come
// together show one box at a time (`Boxes::tell`). The program goes on either way.
void OpenLink(platform::Boxes& boxes, platform::Browsers& browsers,
              std::unique_ptr<platform::Browser>& browser, const QString& address);
