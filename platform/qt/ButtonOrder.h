#pragma once

class QMessageBox;

namespace platform {

// Lays out a box's buttons in Windows' order, "Yes" before "No", whatever the desktop: Qt takes the
// order from the platform theme, and GNOME's (and so every GTK desktop's) puts "No" first.
void keepButtonOrder(QMessageBox& box);

} // namespace platform
