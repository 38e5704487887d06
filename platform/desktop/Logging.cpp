/*
 * Defines the desktop code's logging category, which by default shows warnings and above.
 */
#include "platform/desktop/Logging.h"

namespace platform::desktop {

Q_LOGGING_CATEGORY(lcDesktop, "klikotop.platform.desktop", QtWarningMsg)

} // namespace platform::desktop
