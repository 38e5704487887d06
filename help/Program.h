#pragma once

#include <QLocale>
#include <QString>

// What the program's two windows share besides the author: the program's name, the language of
// their texts (Qt's own buttons and boxes speak it too), and the font and the line height that
// their layouts were made for.
namespace program {

inline const QString name = QStringLiteral("Кликотоп");

inline QLocale language() {
    return QLocale(QLocale::Russian, QLocale::Russia);
}

// A sans serif with Cyrillic letters; the Debian package brings it along (fonts-liberation).
inline const QString fontFamily = QStringLiteral("Liberation Sans");
// The labels of both layouts were drawn for lines this many twips apart.
constexpr double lineTwips = 195;

} // namespace program
