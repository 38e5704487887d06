#include <QScreen>

// Preloaded into the program (LD_PRELOAD): the screen says it has a ten-thousandth of a dot per inch
// across, 14,400,000 twips a pixel, so that the game window's Load finds the work area wider than the
// run time's 32-bit twips reach. That is the run time's overflow, raised before the event loop runs.
// Qt's own calls inside its library are bound there and keep the real figure.
qreal QScreen::logicalDotsPerInchX() const {
    return 1e-4;
}
