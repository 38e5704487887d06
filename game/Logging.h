#pragma once

#include <QLoggingCategory>

// The game window's warnings: a line wherever a picture cannot be had.
Q_DECLARE_LOGGING_CATEGORY(lcGame)
