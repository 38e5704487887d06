#pragma once

#include "XClient.h"

#include <cstdint>
#include <map>
#include <optional>

// Watches, from outside, for the windows of one process: when one is mapped and when the process
// first draws into it. Made before the process starts, so that none of its windows is missed.
class FirstPaint {
public:
    struct Shown {
        xcb_window_t window;
        double mappedAt;
        double paintedAt;
    };

    explicit FirstPaint(XClient& x);

    // The next window of the process to be mapped and then drawn into; nothing by the deadline.
    std::optional<Shown> wait(std::uint32_t pid, double deadlineMs);

private:
    XClient& x_;
    std::map<xcb_window_t, xcb_damage_damage_t> watched_;
    std::map<xcb_window_t, double> mapped_;
};
