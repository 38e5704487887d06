/*
 * Defines the category lcQt, with warnings and worse enabled by default.
 */
#include "platform/qt/Logging.h"

namespace platform {

Q_LOGGING_CATEGORY(lcQt, "klikotop.platform.qt", QtWarningMsg)

} // namespace platform
