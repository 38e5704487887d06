#pragma once

#include <QString>

namespace platform {

// Why the program cannot open its windows, looked at before Qt is: Qt ends a program that finds
// no display with abort(), which leaves a core dump and no word a teacher understands. Empty when
// there is a display, or when Qt was told to use something else than X.
QString missingDisplay();

} // namespace platform
