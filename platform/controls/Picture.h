#pragma once

#include <QLabel>
#include <QPixmap>

namespace platform {

// A label that shows one picture at its laid-out size, its pixels drawn crisp (PixelArt) at the
// pixel ratio it is painted at: the screen's, or that of a grab or a picture it is rendered into.
// QLabel would smooth the picture instead. The picture set is the one pixmap() gives back.
class Picture : public QLabel {
    Q_OBJECT
public:
    explicit Picture(QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // The picture as last drawn, with what it was drawn from and at.
    QPixmap drawn_;
    qint64 drawnFrom_ = 0;
    double drawnAt_ = 0;
};

} // namespace platform
