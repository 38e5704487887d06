#pragma once

#include "platform/MessageBox.h"

#include <array>

// The ways a pupil can close a message box, and the answer each gives on the Qt backend: the
// monkey answers its virtual boxes the same ways, and tst_monkey checks the table on real boxes.
enum class BoxWay { Enter, Space, Escape, CloseBox, ClickFirst, ClickSecond };

inline constexpr std::array<BoxWay, 6> allBoxWays{BoxWay::Enter,    BoxWay::Space,      BoxWay::Escape,
                                                  BoxWay::CloseBox, BoxWay::ClickFirst, BoxWay::ClickSecond};

// Return and Space press the default (first) button; Escape and the close box take the escape
// button, which for Yes and No is No. A box with OK alone has nothing but OK to give.
inline platform::BoxAnswer answerFor(platform::BoxStyle style, BoxWay way) {
    using platform::BoxAnswer;
    if (style != platform::BoxStyle::YesNo)
        return BoxAnswer::Ok;
    switch (way) {
    case BoxWay::Enter:
    case BoxWay::Space:
    case BoxWay::ClickFirst:
        return BoxAnswer::Yes;
    default:
        return BoxAnswer::No;
    }
}
