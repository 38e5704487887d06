#pragma once

#include <QPoint>
#include <QString>

// Where a control of the help window lies, in the window's own pixels, as the program lays it out:
// worked out here on the virtual backend with the program's own fonts, to click it on a real display.
// Needs platform::setUpApplication first.
QPoint helpWindowPlace(const QString& control);
