#pragma once

#include <QLoggingCategory>

namespace platform {

// The Qt backend's and the set-up's warnings: a line wherever they make do with less than they
// asked for, or a system call fails.
Q_DECLARE_LOGGING_CATEGORY(lcQt)

} // namespace platform
