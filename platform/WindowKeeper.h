#pragma once

#include <QObject>

namespace platform {

// Puts a window back to its normal state whenever the window manager minimises, maximises or makes
// it full-screen anyway: some window managers (openbox among them) keep offering minimise whatever
// the window's hints say.
class WindowKeeper final : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

} // namespace platform
