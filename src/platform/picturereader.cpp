#include "picturereader.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QImageWriter>
#include <QMetaObject>
#include <QObject>

#include <cmath>

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace picturereader {

// --- the arithmetic

namespace {

// Where a label puts a length `inner` in `outer` (QStyle::alignedRect:
// halves taken apart, so a centred odd difference rounds as the label does).
int alignedStart(int inner, int outer, bool toEnd, bool centred)
{
    if (toEnd)
        return outer - inner;
    if (centred)
        return outer / 2 - inner / 2;
    return 0;
}

} // namespace

QRect shownPart(const QSize &picture, const QSize &box, Qt::Alignment alignment)
{
    if (picture.isEmpty() || box.isEmpty())
        return QRect();
    const int x = alignedStart(picture.width(), box.width(), (alignment & Qt::AlignRight) == Qt::AlignRight,
                               (alignment & Qt::AlignHCenter) == Qt::AlignHCenter);
    // Vertically, centred wins over bottom, as in the label.
    const bool middle = (alignment & Qt::AlignVCenter) == Qt::AlignVCenter;
    const int y = alignedStart(picture.height(), box.height(), !middle && (alignment & Qt::AlignBottom),
                               middle);
    // The picture placed at (x, y) in the box; the box in the picture's
    // coordinates, cut to the picture.
    return QRect(QPoint(-x, -y), box).intersected(QRect(QPoint(0, 0), picture));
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
        const QSize fitted = mediacheck::fittedToWidth(picture, view.width);
        const QRect shown = shownPart(fitted, view.box, view.alignment);
        if (shown.isEmpty())
            return {};
        // The shown part of the fitted picture, back in the picture's own
        // pixels: every pixel that contributes to it, and no more.
        const double sx = double(picture.width()) / fitted.width();
        const double sy = double(picture.height()) / fitted.height();
        const int left = int(std::floor(shown.x() * sx));
        const int top = int(std::floor(shown.y() * sy));
        const int right = int(std::ceil((shown.x() + shown.width()) * sx));
        const int bottom = int(std::ceil((shown.y() + shown.height()) * sy));
        const QRect source = QRect(left, top, right - left, bottom - top) & QRect(QPoint(0, 0), picture);
        return {source, shown.size()};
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

// --- the read

namespace {

using mediacheck::Verdict;

Result refused(Verdict verdict)
{
    Result result;
    result.verdict = verdict;
    return result;
}

// A reader of the file's bytes that gives its pictures upright.
struct BytesReader
{
    explicit BytesReader(const QByteArray &bytes) : buffer(const_cast<QByteArray *>(&bytes))
    {
        buffer.open(QIODevice::ReadOnly);
        reader.setDevice(&buffer);
        reader.setAutoTransform(true);
    }
    QBuffer buffer;
    QImageReader reader;
};

// The view read by a reader that decodes only the part asked for, at the
// size asked for (JPEG's): the part and size are given as the file stores
// the picture, and the reader turns what it decodes upright.
QImage readScaled(const QByteArray &bytes, const QSize &upright, QImageIOHandler::Transformations turn,
                  const Piece &p)
{
    BytesReader r(bytes);
    r.reader.setClipRect(storedRect(p.source, upright, turn));
    r.reader.setScaledSize(storedSize(p.size, turn));
    return r.reader.read();
}

QImage fromWhole(const QImage &whole, const Piece &p)
{
    if (whole.isNull())
        return whole;
    QImage part = p.source == whole.rect() ? whole : whole.copy(p.source);
    if (part.size() != p.size)
        part = part.scaled(p.size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return part;
}

bool writeTile(const QImage &tile, const QString &file)
{
    // Read back on the window's thread when the sheet names it: a BMP opens
    // at the speed of a copy; the BMP writer keeps no transparency, so a
    // tile with some goes as a PNG of stored blocks, nearly as fast.
    QImageWriter writer(file, tile.hasAlphaChannel() ? "png" : "bmp");
    writer.setCompression(0);
    return writer.write(tile);
}

} // namespace

Result read(const Request &request, const std::function<bool()> &stillWanted)
{
    const auto wanted = [&stillWanted] { return !stillWanted || stillWanted(); };
    QByteArray bytes = request.bytes;
    if (bytes.isEmpty()) {
        Verdict verdict = mediacheck::access(request.path);
        if (verdict != Verdict::Usable)
            return refused(verdict);
        QFile file(request.path);
        if (!file.open(QIODevice::ReadOnly))
            return refused(Verdict::Unreadable);
        // The file is read whole into one byte array: no picture within the
        // pixel limit is stored in more than this, even uncompressed at 16
        // bits a channel.
        constexpr qint64 maxFileBytes = qint64(1) << 30;
        if (file.size() > maxFileBytes)
            return refused(Verdict::TooLarge);
        bytes = file.readAll();
        file.close();
    }
    if (!wanted())
        return refused(Verdict::Abandoned);
    Verdict verdict = mediacheck::contents(bytes);
    if (verdict != Verdict::Usable)
        return refused(verdict);

    BytesReader head(bytes);
    QImageReader &reader = head.reader;
    if (!reader.canRead())
        return refused(Verdict::WrongKind);
    Result result;
    // A BMP stored from its top row down gives its height as negative.
    const QSize stored(qAbs(reader.size().width()), qAbs(reader.size().height()));
    result.animated = reader.supportsAnimation() && reader.imageCount() > 1;
    if (result.animated) {
        // Every frame is decoded on the whole canvas, which a GIF's header
        // may declare larger than the frames.
        const QSize canvas = mediacheck::gifCanvas(bytes.left(10));
        result.size = canvas.isValid() ? stored.expandedTo(canvas) : stored;
        result.verdict = mediacheck::shownSize(result.size, request.fitWidth, true);
        if (result.verdict != Verdict::Usable)
            return result;
    } else {
        result.verdict = mediacheck::shownSize(stored, 0, false);
        if (result.verdict != Verdict::Usable)
            return result;
    }
    const QImageIOHandler::Transformations turn = result.animated ? QImageIOHandler::TransformationNone
                                                                  : reader.transformation();
    const QSize upright = result.animated ? result.size : storedSize(stored, turn);
    if (!result.animated)
        result.size = upright;

    // Only JPEG's reader decodes less for a part or a smaller size; every
    // other one decodes the picture whole, once here for all the views.
    const bool scaledReader = reader.format() == "jpeg";
    QImage whole;
    const auto wholePicture = [&]() -> const QImage & {
        if (whole.isNull()) {
            BytesReader r(bytes);
            whole = r.reader.read();
        }
        return whole;
    };
    const auto view = [&](const View &v) {
        const Piece p = piece(upright, v);
        if (p.size.isEmpty())
            return QImage();
        return scaledReader ? readScaled(bytes, upright, turn, p) : fromWhole(wholePicture(), p);
    };

    if (!result.animated) {
        for (const View &v : request.views) {
            if (!wanted())
                return refused(Verdict::Abandoned);
            const QImage image = view(v);
            if (image.isNull())
                return refused(Verdict::WrongKind);
            result.images.append(image);
        }
    }
    if (!request.tileFile.isEmpty() && wanted()) {
        // The first frame of an animation is what the sheet tiles.
        const View tileView{View::Part, 0, request.tileBox, Qt::AlignLeft | Qt::AlignTop};
        QImage tile;
        if (result.animated) {
            BytesReader r(bytes);
            r.reader.setClipRect(shownPart(upright, request.tileBox, tileView.alignment));
            tile = r.reader.read();
        } else {
            tile = view(tileView);
        }
        if (tile.isNull())
            return refused(Verdict::WrongKind);
        if (writeTile(tile, request.tileFile))
            result.tileFile = request.tileFile;
    }
    // An animation whose first frame does not decode is damaged (a still
    // picture's views told it already).
    if (result.animated) {
        BytesReader r(bytes);
        r.reader.setClipRect(QRect(0, 0, upright.width(), 1));
        if (r.reader.read().isNull())
            return refused(Verdict::WrongKind);
        result.movie = bytes;
    }
    result.file = bytes;
    return result;
}

// --- the reads of a window

Loads::Loads()
{
    // Two at once: a newer read need not wait for an older one still under
    // way, and two 50-megapixel pictures decoded at once stay within 400 MB.
    pool.setMaxThreadCount(2);
#ifdef __GLIBC__
    // A picture decoded whole goes back to the system once read: by
    // default the allocator raises the size from which it maps memory of
    // its own to that of any block freed, up to 32 MB, and a reading
    // thread's heap then keeps a 4K picture's pages for a next one that
    // may never come. Blocks of 4 MB and more are mapped and unmapped.
    static const bool mapped = mallopt(M_MMAP_THRESHOLD, 4 * 1024 * 1024) == 1;
    Q_UNUSED(mapped)
#endif
}

Loads::~Loads()
{
    cancelAll();
    waitForReads();
}

void Loads::waitForReads()
{
    pool.waitForDone();
}

void Loads::cancelAll()
{
    for (std::atomic<int> &latest : slots_->latest)
        ++latest;
}

void Loads::start(int slot, const Request &request, QObject *context, std::function<void(const Result &)> done)
{
    const std::shared_ptr<Slots> shared = slots_;
    const int mine = ++shared->latest[slot];
    const auto current = [shared, slot, mine] { return shared->latest[slot] == mine; };
    pool.start([request, context, done, current, shared, slot, mine] {
        if (!current())
            return;
        const Result result = read(request, current);
        if (!current())
            return;
        QMetaObject::invokeMethod(
            context,
            [result, done, current, shared, slot, mine] {
                if (!current())
                    return;
                shared->taken[slot] = mine;
                done(result);
            },
            Qt::QueuedConnection);
    });
}

void Loads::cancel(int slot)
{
    const int now = ++slots_->latest[slot];
    slots_->taken[slot] = now;
}

bool Loads::pending(int slot) const
{
    return slots_->taken[slot] != slots_->latest[slot];
}

} // namespace picturereader
