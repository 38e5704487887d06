#pragma once

class QMessageBox;

namespace platform {

// Lays out a box's buttons in Windows' order, "Yes" before "No", whatever the desktop: Qt takes the
// order from the platform theme it picks for the desktop, and a theme that follows the GTK toolkit's
// layout puts "No" first.
void keepButtonOrder(QMessageBox& box);

} // namespace platform
