#pragma once

#include <QRectF>
#include <QString>
#include <QTextLayout>

class QLabel;

// The lines of a plain-text label as the label itself breaks and places them: the same font, width
// and wrapping, each line's top on a whole pixel. It tells where given words of the text stand, so a
// label laid over them can sit exactly on them.
class LabelLines {
public:
    explicit LabelLines(const QLabel& label);

    // The box of the characters [from, from + length), which lie on one line, in the label's own
    // coordinates: from the first one's left edge to the last one's advance, as high as the text.
    QRectF charsRect(int from, int length) const;
    // The box of one line's text, its trailing blanks left out.
    QRectF lineRect(int line) const;
    // How far one line's top lies below the one before: the font's leading and height.
    qreal linePitch() const { return pitch_; }

private:
    QString text_;
    QTextLayout layout_;
    qreal pitch_ = 0;
};
