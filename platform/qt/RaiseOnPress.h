#pragma once

#include <QObject>

namespace platform {

// A press on one of the program's windows puts that window in front of the program's other ones.
// Most window managers raise a window clicked in its inner area; where one does not (docs/DESKTOPS.md
// says which), the help window would stay over the game window the pupil clicks, and hide the faces.
// Installed on the application; it asks only while another of the program's windows is shown.
class RaiseOnPress : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

} // namespace platform
