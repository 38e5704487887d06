#pragma once

#include <QBasicTimer>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QWidget>
#include <vector>

namespace platform {

// One tooltip for controls that take turns at one place, as the frames of an animated picture do.
// The toolkit starts a tooltip only after the pointer has rested on one control, and any leave
// cancels it: a frame hidden under the pointer every 250 ms would never show its tooltip. Here a
// frame that hides and another that shows under the resting pointer within one handler is no leave:
// the rest goes on across it, and a tooltip that shows stays, for as long as the toolkit shows any.
// A move off the controls, a press, or the controls leaving the pointer ends it as usual.
class SharedToolTip : public QObject {
    Q_OBJECT
public:
    explicit SharedToolTip(QObject* parent);

    // Joins a control, which is given mouse tracking so that the rest can be seen.
    void add(QWidget* control);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void timerEvent(QTimerEvent* event) override;

private:
    QWidget* member(QObject* object) const;
    void restsOn(QWidget* control);
    void show(QWidget* control, QPoint at);

    std::vector<QPointer<QWidget>> controls_;
    QPointer<QWidget> under_; // the control the pointer rests on
    QPoint restAt_;           // where, on the screen
    QElapsedTimer restSince_;
    bool resting_ = false;
    bool swapping_ = false; // a control left the pointer in the handler now running
    QBasicTimer wake_;
    QDeadlineTimer shownUntil_;
};

} // namespace platform
