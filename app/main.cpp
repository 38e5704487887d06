#include "game/Form1.h"
#include "platform/qt/QtPlatform.h"
#include "platform/qt/Setup.h"
#include "platform/x11/Display.h"

#include <QApplication>
#include <cstdio>

int main(int argc, char* argv[]) {
    if (const QString problem = platform::missingDisplay(); !problem.isEmpty()) {
        std::fprintf(stderr, "%s\n", problem.toUtf8().constData());
        return 1;
    }
    QApplication app(argc, argv);
    platform::setUpApplication(app);
    platform::QtPlatform platform;
    Form1 form(platform);
    form.show();
    return QApplication::exec();
}
