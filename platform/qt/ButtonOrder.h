#pragma once

class QMessageBox;

namespace platform {

// Lays out a box's buttons in the order they were added, the one to say yes first, whatever the
// desktop: Qt takes the order from the platform theme, and GNOME's (and every GTK desktop's) puts
// "No" before "Yes".
void keepButtonOrder(QMessageBox& box);

} // namespace platform
