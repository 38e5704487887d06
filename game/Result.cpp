/*
 * Turns a hit count into the closing text: `gradeText` picks the mark's line, and `resultMessage`
 * sets a finished mark line between the score and the question.
 */
#include "game/Result.h"

#include "platform/Conversions.h"

namespace result {

// The limits run downward and the first one met wins, so their order matters: 23 fails 28 and
// passes 22. Zero or less falls through to the title.
QString gradeText(std::int16_t hits) {
    if (hits >= 28)
        return QString(31, QLatin1Char(' ')) + QStringLiteral("П Я Т Ё Р К У");
    if (hits >= 22)
        return QString(30, QLatin1Char(' ')) + QStringLiteral("Ч Е Т В Ё Р К У");
    if (hits >= 15)
        return QString(32, QLatin1Char(' ')) + QStringLiteral("Т Р О Й К У");
    if (hits >= 1)
        return QString(31, QLatin1Char(' ')) + QStringLiteral("Д В О Й К У");
    return QString(25, QLatin1Char(' ')) + QStringLiteral("Звание ") + platform::chr(34) +
           QStringLiteral(" ТУПИЦА ") + platform::chr(34);
}

QString resultMessage(std::int16_t hits, const QString& gradeText) {
    // Ends a line and leaves an empty one below it.
    const QString crlf2 = QStringLiteral("\r\n\r\n");
    return QStringLiteral("   Из 30 возможных, Вы попали по ") + platform::numberText(hits) +
           QStringLiteral(" кнопкам") + crlf2 + QString(15, QLatin1Char(' ')) +
           QStringLiteral("за такой результат Вы получаете") + crlf2 + gradeText + crlf2 +
           QString(21, QLatin1Char(' ')) + QStringLiteral("Хотите продолжить игру ?");
}

} // namespace result
