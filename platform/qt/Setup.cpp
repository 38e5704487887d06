#include "platform/qt/Setup.h"

#include "platform/Twips.h"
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

QFont fontForLines(const QString& family, int lineHeight) {
    QFont font(family);
    font.setStyleHint(QFont::SansSerif);
    for (int pixels = lineHeight; pixels > 6; --pixels) {
        font.setPixelSize(pixels);
        if (QFontMetrics(font).lineSpacing() <= lineHeight)
            break;
    }
    return font;
}

void setUpApplication(QApplication& app, const QLocale& language, const QString& fontFamily,
                      double lineTwips) {
    QLocale::setDefault(language);
    auto* translator = new QTranslator(&app);
    if (translator->load(language, QStringLiteral("qtbase"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(translator);

    const QScreen* screen = QGuiApplication::primaryScreen();
    const double perPixel = twipsPerPixel(screen ? screen->logicalDotsPerInchY() : standardDotsPerInch);
    QApplication::setFont(fontForLines(fontFamily, int(std::floor(lineTwips / perPixel))));
    app.installEventFilter(new PressRouter(&app));
    app.installEventFilter(new FirstFrame(&app));
}

} // namespace platform
