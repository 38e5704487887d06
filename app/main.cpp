#include "game/Form1.h"
#include "platform/QtPlatform.h"
#include "platform/Setup.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    platform::setUpApplication(app);
    platform::QtPlatform platform;
    Form1 form(platform);
    form.show();
    return QApplication::exec();
}
