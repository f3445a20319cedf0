#include "captionglyphs.h"

#include <QFont>
#include <QGlyphRun>
#include <QRawFont>
#include <QRectF>
#include <QTextLayout>
#include <QVector>

#include <algorithm>

namespace captionglyphs {

namespace {

// Besides the fraction of a pixel the caption is placed at, hinting and
// smoothing may widen a glyph's drawn pixels past its outline's box.
constexpr qreal slackPx = 1;

} // namespace

bool mayShareAPixel(const QString &text, const QFont &font, bool wordWrap)
{
    if (font.underline() || font.strikeOut() || font.overline())
        return true;
    if (text.contains(QLatin1Char('&')) || text.contains(QLatin1Char('\n')) || text.contains(QChar::LineSeparator))
        return true;
    if (wordWrap && text.contains(QLatin1Char(' ')))
        return true;

    QTextLayout layout(text, font);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    if (line.isValid())
        line.setPosition(QPointF());
    layout.endLayout();

    // The glyphs' outline boxes, widened by the slack, across the line.
    QVector<QRectF> boxes;
    for (const QGlyphRun &run : layout.glyphRuns()) {
        const QRawFont raw = run.rawFont();
        const QVector<quint32> indexes = run.glyphIndexes();
        const QVector<QPointF> positions = run.positions();
        for (int i = 0; i < indexes.size(); ++i) {
            const QRectF ink = raw.boundingRect(indexes.at(i));
            if (ink.isEmpty())
                continue; // a blank draws nothing
            boxes << ink.translated(positions.at(i)).adjusted(-slackPx, -slackPx, slackPx, slackPx);
        }
    }
    std::sort(boxes.begin(), boxes.end(), [](const QRectF &a, const QRectF &b) { return a.left() < b.left(); });
    for (int i = 0; i < boxes.size(); ++i) {
        for (int j = i + 1; j < boxes.size() && boxes.at(j).left() < boxes.at(i).right(); ++j) {
            if (boxes.at(i).intersects(boxes.at(j)))
                return true;
        }
    }
    return false;
}

} // namespace captionglyphs
