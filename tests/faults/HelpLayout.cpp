/*
 * Opens the help window on a VirtualPlatform and returns the named child's centre in window
 * coordinates, or (-1, -1) without a match.
 */
#include "HelpLayout.h"

#include "help/AboutWindow.h"
#include "help/about.h"

#include "VirtualPlatform.h"

QPoint helpWindowPlace(const QString& control) {
    VirtualPlatform vp;
    about help(vp);
    help.Show();
    const QWidget* window = help.window();
    const auto* widget = window->findChild<const QWidget*>(control);
    return widget ? widget->mapTo(window, widget->rect().center()) : QPoint(-1, -1);
}
