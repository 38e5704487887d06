#pragma once

#include <QObject>
#include <QPointer>

class QWidget;

namespace platform {

// A press goes to the frontmost shown control under the pointer. Qt hands a press made while
// another button is down to the widget that took the first one instead, even once that widget is
// hidden or the pointer has left it: a press on the empty field would hit a face that has moved
// away. Installed on the application, this sends such a press where the pointer is.
class PressRouter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<QWidget> firstDown_; // what took the press of the first button still down
    bool sentOn_ = false;         // the last press went where the pointer is, not where Qt sent it
    quint64 sentAt_ = 0;
};

} // namespace platform
