#pragma once

class QLabel;

// Places for the link labels that lie over a paragraph label's words, worked out from the
// paragraph's own line breaks and font, so that they fit whatever font the system gives. Both
// labels must share a parent. A link label is one line high and as wide as its own text.
namespace linkplaces {

// Over the paragraph's characters from `from` on, which say what the link's text says.
void placeOnWords(QLabel& link, const QLabel& paragraph, int from);

// After the end of the paragraph's line `line`, one blank away from its last word.
void placeAfterLine(QLabel& link, const QLabel& paragraph, int line);

} // namespace linkplaces
