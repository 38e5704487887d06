#include "platform/qt/Setup.h"

#include "platform/qt/FirstFrame.h"
#include "platform/qt/PressRouter.h"

#include <QApplication>
#include <QFont>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QLibraryInfo>
#include <QLocale>
#include <QScreen>
#include <QTranslator>

#include <cmath>

namespace platform {

QFont defaultFont(int lineHeight) {
    QFont font(QStringLiteral("Liberation Sans"));
    font.setStyleHint(QFont::SansSerif);
    // The largest size whose line spacing still fits; the layouts were made for 195-twip lines.
    for (int pixels = lineHeight; pixels > 6; --pixels) {
        font.setPixelSize(pixels);
        if (QFontMetrics(font).lineSpacing() <= lineHeight)
            break;
    }
    return font;
}

void setUpApplication(QApplication& app) {
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    auto* translator = new QTranslator(&app);
    if (translator->load(QLocale(QLocale::Russian), QStringLiteral("qtbase"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(translator);

    const QScreen* screen = QGuiApplication::primaryScreen();
    const double twipsPerPixel = screen ? 1440.0 / screen->logicalDotsPerInchY() : 15.0;
    QApplication::setFont(defaultFont(int(std::floor(195.0 / twipsPerPixel))));
    app.installEventFilter(new PressRouter(&app));
    app.installEventFilter(new FirstFrame(&app));
}

} // namespace platform
