#pragma once

#include <QString>
#include <optional>

namespace platform::desktop::x11 {

// Whether the program has an X display to open its windows on, looked at before Qt is: Qt ends a
// program that finds no display with abort(), which leaves a core dump and no word a teacher
// understands. Nothing when there is a display, or when Qt was told to use something else than X;
// otherwise the DISPLAY variable's value that failed, empty when it is not set.
std::optional<QString> missingDisplay();

// Whether an X server answers at the DISPLAY the environment names.
bool displayAnswers();

} // namespace platform::desktop::x11
