/*
 * Prepares the application object before windows exist. One call sets the default locale, tries to
 * load Qt's translation, turns a line height in twips into pixels for the font search, and
 * installs the event filters. A missing translation or font family only logs a warning, and
 * start-up goes on.
 */
#include "platform/qt/Setup.h"

#include "platform/Twips.h"
#include "platform/qt/FirstFrame.h"
#include "platform/qt/Logging.h"
#include "platform/qt/PressRouter.h"
#include "platform/qt/RaiseOnPress.h"

#include <QApplication>
#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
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
    // Tries sizes downwards, so the first that fits is the largest. If none fits, 7 pixels stays
    // set; with lineHeight 6 or less the loop never runs and the font keeps its default size.
    for (int pixels = lineHeight; pixels > 6; --pixels) {
        font.setPixelSize(pixels);
        if (QFontMetrics(font).lineSpacing() <= lineHeight)
            break;
    }
    if (const QString given = QFontInfo(font).family(); given.compare(family, Qt::CaseInsensitive) != 0)
        qCWarning(lcQt).noquote() << "no font" << family << "on this system; the windows get" << given
                                  << "and their texts may not fit their labels";
    return font;
}

bool installQtTranslation(QApplication& app, const QLocale& language) {
    auto* translator = new QTranslator(&app);
    const QString translations = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    if (translator->load(language, QStringLiteral("qtbase"), QStringLiteral("_"), translations))
        return QApplication::installTranslator(translator);
    delete translator;
    qCWarning(lcQt).noquote() << "no Qt translation for" << language.name() << "in" << translations
                              << "(qt6-translations-l10n); Qt's own buttons keep their English words";
    return false;
}

void setUpApplication(QApplication& app, const QLocale& language, const QString& fontFamily,
                      double lineTwips) {
    QLocale::setDefault(language);
    installQtTranslation(app, language);

    const QScreen* screen = QGuiApplication::primaryScreen();
    const double perPixel = twipsPerPixel(screen ? screen->logicalDotsPerInchY() : standardDotsPerInch);
    // Rounded down so that lines never exceed lineTwips: at 15 twips per pixel, 200 twips gives
    // 13.3, hence 13 pixels.
    QApplication::setFont(fontForLines(fontFamily, int(std::floor(lineTwips / perPixel))));
    app.installEventFilter(new PressRouter(&app));
    // Qt runs the filter installed last first. RaiseOnPress must follow PressRouter here, since a
    // press that PressRouter sends on itself is stopped there and would no longer raise its
    // window.
    app.installEventFilter(new RaiseOnPress(&app));
    app.installEventFilter(new FirstFrame(&app));
    // The window-manager glue asks for a box's X window before it is shown; with a parent window,
    // Qt would make every control of that parent a native window too.
    QCoreApplication::setAttribute(Qt::AA_DontCreateNativeWidgetSiblings);
}

} // namespace platform
