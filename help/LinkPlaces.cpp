#include "help/LinkPlaces.h"

#include "help/LabelLines.h"

#include <QFontMetricsF>
#include <QLabel>

#include <algorithm>
#include <cmath>

namespace linkplaces {

namespace {

// The link's own text starts at its left edge, on its first line's top, which is its top edge.
void place(QLabel& link, const QLabel& paragraph, const LabelLines& lines, qreal left, qreal top) {
    const QFontMetricsF metrics(link.font());
    // As wide as the text's advance or its ink, whichever reaches further, so nothing of it is cut.
    const qreal width =
        std::max(metrics.horizontalAdvance(link.text()), metrics.boundingRect(link.text()).right());
    link.setGeometry(paragraph.x() + int(std::lround(left)), paragraph.y() + int(std::lround(top)),
                     int(std::ceil(width)), int(std::ceil(lines.linePitch())));
}

} // namespace

void placeOnWords(QLabel& link, const QLabel& paragraph, int from) {
    const LabelLines lines(paragraph);
    const QRectF words = lines.charsRect(from, int(link.text().size()));
    place(link, paragraph, lines, words.left(), words.top());
}

void placeAfterLine(QLabel& link, const QLabel& paragraph, int line) {
    const LabelLines lines(paragraph);
    const QRectF text = lines.lineRect(line);
    const qreal blank = QFontMetricsF(paragraph.font()).horizontalAdvance(QLatin1Char(' '));
    place(link, paragraph, lines, text.right() + blank, text.top());
}

} // namespace linkplaces
