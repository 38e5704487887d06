#pragma once

class QApplication;
class QFont;
class QLocale;
class QString;

namespace platform {

// What the whole program shares before its first window: Qt's own texts on its buttons and boxes
// in the windows' language, whatever the system's; the default font, the family's largest size
// whose lines lie at most lineTwips apart; and the event filters that every window relies on.
void setUpApplication(QApplication& app, const QLocale& language, const QString& fontFamily,
                      double lineTwips);

// Qt's own texts in the language, on its buttons and boxes; false when Qt has none in it here.
bool installQtTranslation(QApplication& app, const QLocale& language);

// The family's largest size whose lines are at most lineHeight pixels apart; the system's sans
// serif where the family is missing.
QFont fontForLines(const QString& family, int lineHeight);

} // namespace platform
