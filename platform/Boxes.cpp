#include "platform/Boxes.h"

#include <algorithm>

namespace platform {

void Boxes::stopTelling() {
    stopped_ = true;
    waiting_.clear();
}

void Boxes::tell(const QString& prompt, const QString& title) {
    Notice notice{prompt, title};
    if (stopped_ || open_ == notice || std::find(waiting_.begin(), waiting_.end(), notice) != waiting_.end())
        return;
    waiting_.push_back(std::move(notice));
    // The first call shows them all in turn; a call behind its box only leaves its notice here.
    if (open_)
        return;
    while (!waiting_.empty()) {
        open_ = std::move(waiting_.front());
        waiting_.pop_front();
        try {
            showBox(open_->prompt, BoxStyle::OkOnly, open_->title);
        } catch (...) {
            open_.reset();
            throw;
        }
        open_.reset();
    }
}

} // namespace platform
