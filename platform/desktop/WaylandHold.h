#pragma once

#include <QObject>

class QWidget;

namespace platform::desktop {

// On a Wayland compositor no program may place its window or keep it from being moved: the
// nearest it can come to a window fixed over the work area is to be maximised, which the
// compositor does to exactly the work area. Whenever the window is let out of that state (a drag
// on its title bar, a double click), it asks for it again.
class WaylandHold final : public QObject {
    Q_OBJECT

public:
    explicit WaylandHold(QWidget& window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void maximise();

    QWidget& window_;
};

} // namespace platform::desktop
