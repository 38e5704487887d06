#pragma once

#include <QString>

#include <array>

// The school marks as the pupil is to read them: the hit counts of each mark, the blanks before it,
// the mark and the length of its line in the result message. Written down once, as a table, for
// every test that checks a mark, so that none of them can agree with a mistake of the game's by
// working the mark out the same way.

namespace gradetable {

struct Row {
    int fewest;
    int most;
    int blanks;
    const char16_t* mark;
    int length;

    QString line() const { return QString(blanks, QLatin1Char(' ')) + QString::fromUtf16(mark); }
};

inline constexpr std::array<Row, 6> rows{{
    {28, 30, 31, u"П Я Т Ё Р К У", 44},
    {22, 27, 30, u"Ч Е Т В Ё Р К У", 45},
    {15, 21, 32, u"Т Р О Й К У", 43},
    {1, 14, 31, u"Д В О Й К У", 42},
    {-32768, 0, 25, u"Звание \" ТУПИЦА \"", 42},
    // The first game after Start offers 31 faces; all of them hit earn the best mark.
    {31, 31, 31, u"П Я Т Ё Р К У", 44},
}};

// The row for that count of hits, or nullptr for a count no game reaches.
inline const Row* rowFor(int hits) {
    for (const Row& row : rows)
        if (row.fewest <= hits && hits <= row.most)
            return &row;
    return nullptr;
}

} // namespace gradetable
