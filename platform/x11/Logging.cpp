/*
 * Defines the log category; debug and info messages are off by default.
 */
#include "platform/x11/Logging.h"

namespace platform::x11 {

Q_LOGGING_CATEGORY(lcX11, "klikotop.platform.x11", QtWarningMsg)

} // namespace platform::x11
