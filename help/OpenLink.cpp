#include "help/OpenLink.h"

#include "help/Program.h"

namespace {

QString failurePrompt(const QString& address) {
    return QStringLiteral("Не удалось открыть ссылку\r\n") + address +
           QStringLiteral("\r\n\r\nНа этом компьютере не нашлось программы, которая её откроет.");
}

} // namespace

void OpenLink(platform::Platform& platform, std::unique_ptr<platform::Browser>& browser,
              const QString& address) {
    // A link that cannot be opened must not cost the pupil the game in progress: say so, now or once
    // the opener has given up, and go on.
    const auto sayFailed = [&platform, address] {
        platform.msgBox(failurePrompt(address), platform::BoxStyle::OkOnly, program::name);
    };
    if (!browser)
        browser = platform.createBrowser();
    if (browser && browser->navigate(address, platform::Browser::navOpenInNewWindow, sayFailed))
        return;
    // Leave the browser empty, so that the next click tries a new one.
    browser.reset();
    sayFailed();
}
