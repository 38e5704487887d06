#include "help/OpenLink.h"

void OpenLink(platform::Platform& platform, std::unique_ptr<platform::Browser>& browser, const QString& address) {
    if (!browser)
        browser = platform.createBrowser();
    if (browser)
        browser->navigate(address, platform::Browser::navOpenInNewWindow);
}
