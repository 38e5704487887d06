#pragma once

#include <QString>

class QApplication;

// What the program does before its first window, shared with the tests and the benchmarks so that
// their windows look as the program's do.
namespace klikotop {

// Why the program cannot open its windows, in words for a teacher; empty when it can.
QString noDisplayMessage();

// Qt's own texts in the windows' language, the font their layouts were made for, and the event
// filters every window relies on.
void setUpApplication(QApplication& app);

} // namespace klikotop
