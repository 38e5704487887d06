/*
 * Lays a label's text out a second time with `QTextLayout`, so that the place of a word or line
 * can be asked for. The constructor does all the layout once; later changes to the label are not
 * followed.
 */
#include "help/LabelLines.h"

#include <QFontMetricsF>
#include <QLabel>
#include <QTextOption>

#include <cmath>

namespace {

// A label shows a CR as a blank and breaks its line at an LF.
QString asLaidOut(QString text) {
    // Swaps one character for one, so positions in the label's text stay valid here.
    for (QChar& c : text) {
        if (c == QLatin1Char('\r'))
            c = QLatin1Char(' ');
        else if (c == QLatin1Char('\n'))
            c = QChar::LineSeparator;
    }
    return text;
}

} // namespace

LabelLines::LabelLines(const QLabel& label) : text_(asLaidOut(label.text())), layout_(text_, label.font()) {
    QTextOption option(Qt::AlignLeft);
    option.setWrapMode(QTextOption::WordWrap);
    option.setTextDirection(label.layoutDirection());
    layout_.setTextOption(option);

    // Without word wrap the width is practically endless, and only line separators break lines.
    const qreal lineWidth = label.wordWrap() ? qreal(label.contentsRect().width()) : qreal(0x01000000);
    const qreal leading = QFontMetricsF(label.font()).leading();
    // The label's own layout: every line one leading below the last one's text, on a whole pixel.
    qreal height = -leading;
    layout_.beginLayout();
    for (QTextLine line = layout_.createLine(); line.isValid(); line = layout_.createLine()) {
        line.setLineWidth(lineWidth);
        // The first line's leading cancels the negative start, giving top 0. With leading 0.5 and
        // text 14.2 high, the next tops are ceil(14.7) = 15 and ceil(29.7) = 30.
        height = std::ceil(height + leading);
        line.setPosition(QPointF(0, height));
        height += line.ascent() + line.descent();
    }
    layout_.endLayout();
    layout_.setPosition(label.contentsRect().topLeft());
    const QFontMetricsF metrics(label.font());
    pitch_ = leading + metrics.ascent() + metrics.descent();
}

QRectF LabelLines::charsRect(int from, int length) const {
    const QTextLine line = layout_.lineForTextPosition(from);
    if (!line.isValid())
        return {};
    const qreal left = line.cursorToX(from);
    const qreal right = line.cursorToX(from + length);
    return QRectF(layout_.position() + QPointF(left, line.y()),
                  QSizeF(right - left, line.ascent() + line.descent()));
}

QRectF LabelLines::lineRect(int index) const {
    const QTextLine line = layout_.lineAt(index);
    if (!line.isValid())
        return {};
    int end = line.textStart() + line.textLength();
    // Drops the blank made from a CR and the separator too; a line of blanks only gives a box of
    // no width.
    while (end > line.textStart() &&
           (text_.at(end - 1).isSpace() || text_.at(end - 1) == QChar::LineSeparator))
        --end;
    return charsRect(line.textStart(), end - line.textStart());
}
