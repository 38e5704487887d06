#include "app/Startup.h"

#include "help/Program.h"
#include "platform/qt/Setup.h"
#include "platform/x11/Display.h"

namespace klikotop {

QString noDisplayMessage() {
    const std::optional<QString> display = platform::x11::missingDisplay();
    if (!display)
        return {};
    return (program::name + QStringLiteral(": нет экрана, на котором можно открыть окно игры (DISPLAY=%1).\n"
                                           "Запустите игру в графическом сеансе.\n"
                                           "Klikotop: cannot open the X display (DISPLAY=%1); start the "
                                           "game in a graphical session."))
        .arg(display->isEmpty() ? QStringLiteral("не задан / not set") : *display);
}

void setUpApplication(QApplication& app) {
    platform::setUpApplication(app, program::language(), program::fontFamily, program::lineTwips);
}

} // namespace klikotop
