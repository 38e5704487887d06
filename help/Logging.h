#pragma once

#include <QLoggingCategory>

// The help window's warnings: a line wherever a picture, a cursor or the catalogue cannot be had.
Q_DECLARE_LOGGING_CATEGORY(lcHelp)
