/*
 * Defines the `klikotop.game` log category; debug and info messages stay off by default.
 */
#include "game/Logging.h"

Q_LOGGING_CATEGORY(lcGame, "klikotop.game", QtWarningMsg)
