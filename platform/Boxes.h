#pragma once

#include "platform/MessageBox.h"

#include <QString>
#include <deque>
#include <optional>

namespace platform {

// The run time's message boxes: one that asks and waits for its answer, and notices that wait their
// turn behind each other.
class Boxes {
public:
    virtual ~Boxes() = default;

    // Shows a modal box and waits for it; running timers go on ticking meanwhile, and no press
    // reaches the program's windows. A box closed by its close box or Escape answers as its escape
    // button does: OK, or No. It shows at once, notices open or not: its caller waits on the answer.
    BoxAnswer msgBox(const QString& prompt, BoxStyle style, const QString& title) {
        return showBox(prompt, style, title);
    }

    // Tells the user something that asks no answer, in a box with OK, one such notice at a time. One
    // that comes while another notice is open (from a tick or a report behind it) waits, and shows
    // once the open one and those before it have closed; the call then returns at once. A notice
    // with the words of the one open or of one waiting says nothing new, and is dropped. Those still
    // waiting when the program ends are dropped too.
    void tell(const QString& prompt, const QString& title);

    // The program ends: the notices waiting are dropped, and no new one is shown.
    void stopTelling();

protected:
    // The backend's box, as msgBox promises it.
    virtual BoxAnswer showBox(const QString& prompt, BoxStyle style, const QString& title) = 0;

private:
    struct Notice {
        QString prompt;
        QString title;
        bool operator==(const Notice&) const = default;
    };
    // The notice open, if one is, and those waiting for it, in the order they came.
    std::optional<Notice> open_;
    std::deque<Notice> waiting_;
    bool stopped_ = false;
};

} // namespace platform
