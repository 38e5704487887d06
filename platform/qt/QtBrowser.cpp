#include "platform/qt/QtBrowser.h"

#include <QDesktopServices>
#include <QUrl>

namespace platform {

bool QtBrowser::navigate(const QString& url, int /*flags: the desktop's opener always opens a new window*/) {
    const QUrl address(url, QUrl::StrictMode);
    return address.isValid() && QDesktopServices::openUrl(address);
}

} // namespace platform
