#pragma once

// Small rich-text documents shared by the secondary windows: the body frame
// the forms use ("MS Shell Dlg 2", white space kept as typed) and one-link
// paragraphs for the link labels.

#include <QString>
#include <QUrl>

namespace richtext {

// The style of a paragraph with no margins, as the forms write it.
extern const char *const zeroMargins;

// A whole document: the pre-wrap style rule and a body in "MS Shell Dlg 2" at
// `bodyPointSize`, around the given paragraphs.
QString document(const QString &bodyPointSize, const QString &paragraphs);

// One paragraph with zero margins around `html` (escaped already), ending in
// a line break: the paragraphs of the forms' rich texts.
QString paragraph(const QString &html);

// An empty paragraph with zero margins; `extraStyle` is added at the end of
// its style (e.g. " font-size:11pt;").
QString emptyParagraph(const QString &extraStyle = QString());

// A document of one paragraph holding one underlined blue link. `caption` is
// plain text; it and the address are escaped. `verticalMargin` is the top and
// bottom margin of the paragraph in pixels.
QString linkDocument(const QUrl &target, const QString &caption, int pointSize, int verticalMargin = 0);

// A document of one paragraph of plain text (escaped), used for tool tips.
QString textDocument(const QString &text, int pointSize);

} // namespace richtext
