#pragma once

class QApplication;
class QFont;

namespace platform {

// What the whole program shares before its first window: Qt's Russian texts on its own buttons and
// boxes, whatever the system's language, and the default font.
void setUpApplication(QApplication& app);

// The default font: a sans serif with Cyrillic letters whose lines are at most lineHeight pixels
// apart, as the windows' layouts need.
QFont defaultFont(int lineHeight);

} // namespace platform
