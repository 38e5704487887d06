#include "help/OpenLink.h"

#include "help/Program.h"

namespace {

using Failure = platform::Browser::Failure;

// What the box says went wrong, for the case it reports: that no program was found is untrue where
// one ran and gave up.
QString failureReason(Failure failure) {
    switch (failure) {
    case Failure::Broke:
        return QStringLiteral("Программа, которая открывает ссылки, не смогла её открыть.");
    case Failure::TimedOut:
        return QStringLiteral("Программа, которая открывает ссылки, не успела её открыть.");
    case Failure::NoOpener:
        break;
    }
    return QStringLiteral("На этом компьютере не нашлось программы, которая её откроет.");
}

QString failurePrompt(const QString& address, Failure failure) {
    return QStringLiteral("Не удалось открыть ссылку\r\n") + address + QStringLiteral("\r\n\r\n") +
           failureReason(failure);
}

} // namespace

void OpenLink(platform::Boxes& boxes, platform::Browsers& browsers,
              std::unique_ptr<platform::Browser>& browser, const QString& address) {
    // A link that cannot be opened must not cost the pupil the game in progress: say so, now or once
    // the opener has given up, and go on. Openers that give up together say so one box at a time.
    const auto sayFailed = [&boxes, address](Failure failure) {
        boxes.tell(failurePrompt(address, failure), program::name);
    };
    if (!browser)
        browser = browsers.createBrowser();
    std::optional<Failure> failure = Failure::NoOpener;
    if (browser) {
        failure = browser->navigate(address, platform::Browser::navOpenInNewWindow, sayFailed);
        if (!failure)
            return;
    }
    // Leave the browser empty, so that the next click tries a new one.
    browser.reset();
    sayFailed(*failure);
}
