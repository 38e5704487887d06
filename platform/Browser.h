#pragma once

#include <QString>
#include <functional>
#include <optional>

namespace platform {

// The browser object a window keeps once its first link has been clicked.
class Browser {
public:
    virtual ~Browser() = default;

    static constexpr int navOpenInNewWindow = 1;

    // Why an address was not opened, as far as the desktop's opener tells: the words for the user
    // differ, and saying that no program was found is untrue of one that ran.
    enum class Failure {
        NoOpener, // none found, or it found nothing on the computer to open the address with
        Broke,    // one ran (or was found and would not start), and ended with an error
        TimedOut, // one ran and gave up waiting
    };

    // Hands the address to the desktop's opener, to open in a new browser window, and returns at
    // once: it does not wait for the opener. A failure when the opener cannot be started at all;
    // nothing once it has. An opener that has started and then reports that it could not open the
    // address brings one call of `failed`, later, on the event loop, through the platform's
    // dispatch, while this object lives: destroying it drops the reports still to come, and leaves
    // the openers running.
    virtual std::optional<Failure> navigate(const QString& url, int flags,
                                            std::function<void(Failure)> failed) = 0;
};

} // namespace platform
