/*
 * Builds the HTML strings that the secondary windows put into labels and text edits, in the shape
 * of the forms' own rich text. document() wraps paragraphs in the head, the pre-wrap rule and the
 * body. linkDocument() and textDocument() each fill it with one paragraph, and paragraph() and
 * emptyParagraph() give pieces for callers to join.
 */
#include "richtext.h"

namespace richtext {

const char *const zeroMargins =
    "margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;";

namespace {

// A paragraph with zero margins, without the closing line break.
QString bareParagraph(const QString &html)
{
    return QStringLiteral("<p style=\" %1\">%2</p>").arg(QLatin1String(zeroMargins), html);
}

} // namespace

QString document(const QString &bodyPointSize, const QString &paragraphs)
{
    return QStringLiteral(
               "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0//EN\" \"http://www.w3.org/TR/REC-html40/strict.dtd\">\n"
               "<html><head><meta name=\"qrichtext\" content=\"1\" /><style type=\"text/css\">\n"
               "p, li { white-space: pre-wrap; }\n"
               "</style></head><body style=\" font-family:'MS Shell Dlg 2'; font-size:%1pt; font-weight:400; font-style:normal;\">\n"
               "%2</body></html>")
        .arg(bodyPointSize, paragraphs);
}

QString linkDocument(const QUrl &target, const QString &caption, int pointSize, int verticalMargin)
{
    // The address is percent-encoded and then HTML-escaped, so a quote or ampersand cannot end the
    // href attribute.
    const QString href = target.toString(QUrl::FullyEncoded).toHtmlEscaped();
    // Both margins take the int first; then href and caption go in one arg call, so an escape such
    // as %3A in the encoded address is not taken as a placeholder.
    const QString paragraph =
        QStringLiteral("<p style=\" margin-top:%1px; margin-bottom:%1px; margin-left:0px; margin-right:0px; "
                       "-qt-block-indent:0; text-indent:0px;\"><a href=\"%2\"><span style=\" "
                       "text-decoration: underline; color:#0000ff;\">%3</span></a></p>")
            .arg(verticalMargin)
            .arg(href, caption.toHtmlEscaped());
    return document(QString::number(pointSize), paragraph);
}

QString paragraph(const QString &html)
{
    return bareParagraph(html) + QLatin1Char('\n');
}

QString emptyParagraph(const QString &extraStyle)
{
    // extraStyle comes after zeroMargins, so it has the last word in the style.
    return QStringLiteral("<p style=\"-qt-paragraph-type:empty; %1%2\"><br /></p>\n").arg(QLatin1String(zeroMargins), extraStyle);
}

QString textDocument(const QString &text, int pointSize)
{
    return document(QString::number(pointSize), bareParagraph(text.toHtmlEscaped()));
}

} // namespace richtext
