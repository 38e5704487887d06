#include "app/Startup.h"

#include "help/Program.h"
#include "platform/desktop/x11/Display.h"
#include "platform/qt/Setup.h"

#include <QApplication>
#include <QtGlobal>
#include <csignal>
#include <cstdio>
#include <cstdlib>

namespace klikotop {

namespace {

QtMessageHandler toolkitHandler = nullptr;

// The names a desktop matches the running windows to the menu entry by: the entry's own name for
// Wayland's app_id (packaging/org.example.klikotop.desktop), and the class in WM_CLASS that the
// entry's StartupWMClass names, whatever name the program was started under.
const QString desktopFileName = QStringLiteral("org.example.klikotop");
const QString applicationName = QStringLiteral("klikotop");

// Qt says with a fatal message that no platform plugin could start; everything else goes on as Qt
// would have it.
void endWithoutWindowSystem(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type != QtFatalMsg) {
        toolkitHandler(type, context, message);
        return;
    }
    const QByteArray chosen = qgetenv("QT_QPA_PLATFORM");
    std::fprintf(stderr, "%s\n",
                 (program::name +
                  QStringLiteral(": не удалось открыть окно игры: оконная система (%1) не запускается.\n"
                                 "Запустите игру в графическом сеансе.\n"
                                 "Klikotop: no window system could be started (%1); start the game in a "
                                 "graphical session.\n")
                      .arg(chosen.isEmpty() ? QStringLiteral("Wayland") : QString::fromLocal8Bit(chosen)) +
                  message)
                     .toUtf8()
                     .constData());
    std::fflush(stderr);
    std::_Exit(1);
}

} // namespace

void ignoreClosedOutput() {
    std::signal(SIGPIPE, SIG_IGN);
}

void chooseWindowSystem() {
    if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") || qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        return;
    if (!qEnvironmentVariableIsEmpty("DISPLAY") && platform::desktop::x11::displayAnswers())
        qputenv("QT_QPA_PLATFORM", "xcb");
}

WindowSystemGuard::WindowSystemGuard() {
    toolkitHandler = qInstallMessageHandler(endWithoutWindowSystem);
}

WindowSystemGuard::~WindowSystemGuard() {
    qInstallMessageHandler(toolkitHandler);
}

QString noDisplayMessage() {
    const std::optional<QString> display = platform::desktop::x11::missingDisplay();
    if (!display)
        return {};
    return (program::name + QStringLiteral(": нет экрана, на котором можно открыть окно игры (DISPLAY=%1).\n"
                                           "Запустите игру в графическом сеансе.\n"
                                           "Klikotop: cannot open the X display (DISPLAY=%1); start the "
                                           "game in a graphical session."))
        .arg(display->isEmpty() ? QStringLiteral("не задан / not set") : *display);
}

void setUpApplication(QApplication& app) {
    QApplication::setApplicationName(applicationName);
    QApplication::setDesktopFileName(desktopFileName);
    platform::setUpApplication(app, program::language(), program::fontFamily, program::lineTwips);
}

} // namespace klikotop
