#pragma once

#include <QString>
#include <cstdint>

// The end of a game in words: the mark for the number of hits, and the whole text of the result box.
namespace result {

// The mark's line of the result text. 28 hits or more earn the five, also the 31 that the first
// game after start-up can give; no hit at all earns the mocking title.
QString gradeText(std::int16_t hits);

QString resultMessage(std::int16_t hits, const QString& gradeText);

inline const QString boxTitle = QStringLiteral("Ознакомьтесь со своим результатом");

} // namespace result
