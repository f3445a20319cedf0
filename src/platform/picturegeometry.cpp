// The arithmetic of the reads of pictures (picturereader.h): the part of a
// picture a label shows, and where that part lies in a file that stores the
// picture turned.
#include "picturereader.h"

#include <cmath>

namespace picturereader {

// --- the arithmetic

namespace {

// The part of a length `inner` that a label of length `outer` shows, placed
// as the label places it (QStyle::alignedRect: halves taken apart, so a
// centred odd difference rounds as the label does): where the part starts
// and ends in the inner length. Counted in 64 bits: a narrow picture fitted
// to a width can have more rows than an int holds.
struct Span
{
    qint64 start = 0;
    qint64 end = 0;
};

Span shownSpan(qint64 inner, qint64 outer, bool toEnd, bool centred)
{
    qint64 at = 0; // where the inner length starts in the outer one
    if (toEnd)
        at = outer - inner;
    else if (centred)
        at = outer / 2 - inner / 2;
    return {qMax(qint64(0), -at), qMin(inner, outer - at)};
}

Span shownColumns(qint64 inner, qint64 outer, Qt::Alignment alignment)
{
    return shownSpan(inner, outer, (alignment & Qt::AlignRight) == Qt::AlignRight,
                     (alignment & Qt::AlignHCenter) == Qt::AlignHCenter);
}

Span shownRows(qint64 inner, qint64 outer, Qt::Alignment alignment)
{
    // Centred wins over bottom, as in the label.
    const bool middle = (alignment & Qt::AlignVCenter) == Qt::AlignVCenter;
    return shownSpan(inner, outer, !middle && (alignment & Qt::AlignBottom), middle);
}

} // namespace

QRect shownPart(const QSize &picture, const QSize &box, Qt::Alignment alignment)
{
    if (picture.isEmpty() || box.isEmpty())
        return QRect();
    const Span x = shownColumns(picture.width(), box.width(), alignment);
    const Span y = shownRows(picture.height(), box.height(), alignment);
    return QRect(int(x.start), int(y.start), int(x.end - x.start), int(y.end - y.start));
}

Piece piece(const QSize &picture, const View &view)
{
    if (picture.isEmpty())
        return {};
    switch (view.kind) {
    case View::Stretched:
        return view.box.isEmpty() ? Piece{} : Piece{QRect(QPoint(0, 0), picture), view.box};
    case View::Part: {
        const QRect part = shownPart(picture, view.box, view.alignment);
        return {part, part.size()};
    }
    case View::Fitted: {
        if (view.width <= 0 || view.box.isEmpty())
            return {};
        // A picture far wider than high fits to no rows: it shows as one.
        const qint64 fittedRows = qMax(qint64(1), mediacheck::fittedHeight(picture, view.width));
        const int fittedColumns = view.width;
        const Span x = shownColumns(fittedColumns, view.box.width(), view.alignment);
        const Span y = shownRows(fittedRows, view.box.height(), view.alignment);
        // The shown part of the fitted picture, back in the picture's own
        // pixels: every pixel that contributes to it, and no more.
        const double sx = double(picture.width()) / fittedColumns;
        const double sy = double(picture.height()) / double(fittedRows);
        const int left = int(std::floor(double(x.start) * sx));
        const int top = int(std::floor(double(y.start) * sy));
        const int right = int(std::ceil(double(x.end) * sx));
        const int bottom = int(std::ceil(double(y.end) * sy));
        const QRect source = QRect(left, top, right - left, bottom - top) & QRect(QPoint(0, 0), picture);
        return {source, QSize(int(x.end - x.start), int(y.end - y.start))};
    }
    }
    return {};
}

QSize storedSize(const QSize &upright, QImageIOHandler::Transformations turn)
{
    return turn & QImageIOHandler::TransformationRotate90 ? upright.transposed() : upright;
}

// The toolkit makes a stored picture upright by mirroring and flipping it
// first, then turning it a quarter clockwise; this undoes those steps on a
// rectangle's edges.
QRect storedRect(const QRect &upright, const QSize &uprightSize, QImageIOHandler::Transformations turn)
{
    const QSize stored = storedSize(uprightSize, turn);
    int x0 = upright.x();
    int x1 = upright.x() + upright.width();
    int y0 = upright.y();
    int y1 = upright.y() + upright.height();
    if (turn & QImageIOHandler::TransformationRotate90) {
        // A point (x, y) of the turned picture was (y, h - x) before it.
        const int h = stored.height();
        const int nx0 = y0, nx1 = y1;
        const int ny0 = h - x1, ny1 = h - x0;
        x0 = nx0;
        x1 = nx1;
        y0 = ny0;
        y1 = ny1;
    }
    if (turn & QImageIOHandler::TransformationMirror) {
        const int w = stored.width();
        const int nx0 = w - x1;
        x1 = w - x0;
        x0 = nx0;
    }
    if (turn & QImageIOHandler::TransformationFlip) {
        const int h = stored.height();
        const int ny0 = h - y1;
        y1 = h - y0;
        y0 = ny0;
    }
    return QRect(x0, y0, x1 - x0, y1 - y0);
}

} // namespace picturereader
