#pragma once

#include "platform/Platform.h"

#include <array>

// The ways a pupil can close a message box, and the answer each gives on the Qt backend: the
// monkey answers its virtual boxes the same ways, and tst_monkey checks the table on real boxes.
enum class BoxWay { Enter, Space, Escape, CloseBox, ClickFirst, ClickSecond };

inline constexpr std::array<BoxWay, 6> allBoxWays{BoxWay::Enter,    BoxWay::Space,      BoxWay::Escape,
                                                  BoxWay::CloseBox, BoxWay::ClickFirst, BoxWay::ClickSecond};

// Return and Space press the default (first) button; Escape and the close box take the escape
// button, which for Yes and No is No. A box with OK alone has nothing but OK to give.
inline int answerFor(int style, BoxWay way) {
    using platform::Platform;
    if (style != Platform::styleYesNo)
        return Platform::answerOk;
    switch (way) {
    case BoxWay::Enter:
    case BoxWay::Space:
    case BoxWay::ClickFirst:
        return Platform::answerYes;
    default:
        return Platform::answerNo;
    }
}
