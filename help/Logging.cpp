/*
 * Defines the `klikotop.help` log category, which lets warnings through by default.
 */
#include "help/Logging.h"

Q_LOGGING_CATEGORY(lcHelp, "klikotop.help", QtWarningMsg)
