/*
 * Runs the game from first call to exit status. The output signal, the window system and the X
 * display are dealt with before QApplication exists, because its constructor reads QT_QPA_PLATFORM
 * and starts the platform plugin.
 */
#include "app/Startup.h"
#include "game/Form1.h"
#include "help/Program.h"
#include "platform/qt/QtPlatform.h"

#include <QApplication>
#include <cstdio>
#include <optional>

int main(int argc, char* argv[]) {
    klikotop::ignoreClosedOutput();
    klikotop::chooseWindowSystem();
    if (const QString problem = klikotop::noDisplayMessage(); !problem.isEmpty()) {
        std::fprintf(stderr, "%s\n", problem.toUtf8().constData());
        return 1;
    }
    // Spans just the QApplication constructor; the reset gives Qt's messages back to the handler
    // that was there before.
    std::optional<klikotop::WindowSystemGuard> guard(std::in_place);
    QApplication app(argc, argv);
    guard.reset();
    klikotop::setUpApplication(app);
    platform::QtPlatform platform(program::name);
    Form1 form(platform);
    return platform.run(form);
}
