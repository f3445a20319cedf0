#include "picturereader.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QImageWriter>
#include <QMetaObject>
#include <QObject>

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
        const qint64 fittedRows = mediacheck::fittedHeight(picture, view.width);
        const int fittedColumns = mediacheck::fittedToWidth(picture, view.width).width();
        if (fittedRows == 0 || view.box.isEmpty())
            return {};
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

using Wanted = std::function<bool()>;

// --- reading a file in pieces

// A file is read a piece at a time, so that a read no longer wanted stops
// within one piece.
constexpr qint64 pieceBytes = 4 << 20;
// The first piece, where a picture's header is; a JPEG's may follow a few
// megabytes of metadata, so it grows to at most maxHeadBytes.
constexpr qint64 firstPieceBytes = 64 << 10;
constexpr qint64 maxHeadBytes = 16 << 20;

// Reads on until `bytes` holds `total` bytes or the file ends; false when
// the read is no longer wanted.
bool readUpTo(QFile &file, QByteArray &bytes, qint64 total, const Wanted &wanted)
{
    total = qMin(total, file.size());
    if (bytes.capacity() < total)
        bytes.reserve(int(total));
    while (bytes.size() < total) {
        if (!wanted())
            return false;
        const int had = bytes.size();
        const int piece = int(qMin(pieceBytes, total - had));
        bytes.resize(had + piece);
        const qint64 got = file.read(bytes.data() + had, piece);
        if (got <= 0) { // the file shrank or failed: what was read is all
            bytes.resize(had);
            break;
        }
        bytes.resize(had + int(got));
    }
    return true;
}

// The format and the size that a file's first bytes declare; an empty
// format when they say nothing.
struct Declared
{
    QByteArray format;
    QSize size;
};

Declared declared(const QByteArray &head)
{
    // A GIF's frames are decoded on its canvas, which its header gives.
    const QSize canvas = mediacheck::gifCanvas(head);
    if (!canvas.isEmpty())
        return {"gif", canvas};
    QBuffer buffer(const_cast<QByteArray *>(&head));
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    const QByteArray format = reader.format();
    // A BMP stored from its top row down gives its height as negative.
    const QSize size = reader.size();
    if (size.width() <= 0 || size.height() == 0)
        return {format, QSize()};
    return {format, QSize(size.width(), qAbs(size.height()))};
}

// Reads a chosen file into `bytes`: its header first, which must declare a
// picture within the pixel limit, then as much of the rest as a picture of
// that format and size can need, never more (`cut` tells whether the file
// holds more).
Verdict readFile(const QString &path, const Wanted &wanted, QByteArray &bytes, bool &cut)
{
    const Verdict access = mediacheck::access(path);
    if (access != Verdict::Usable)
        return access;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return Verdict::Unreadable;
    if (file.size() > mediacheck::maxPictureFileBytes)
        return Verdict::FileTooLarge;
    Declared header;
    for (qint64 headBytes = firstPieceBytes;; headBytes *= 16) {
        if (!readUpTo(file, bytes, headBytes, wanted))
            return Verdict::Abandoned;
        header = declared(bytes);
        if (header.size.isValid() || bytes.size() < headBytes || headBytes >= maxHeadBytes)
            break;
    }
    if (header.format.isEmpty() || header.size.isEmpty())
        return Verdict::WrongKind;
    if (mediacheck::shownSize(header.size, 0, false) != Verdict::Usable)
        return Verdict::TooLarge;
    const qint64 needed = mediacheck::neededFileBytes(header.format, bytes.left(64), header.size);
    cut = file.size() > needed;
    if (bytes.size() > needed)
        bytes.truncate(int(needed));
    if (!readUpTo(file, bytes, needed, wanted))
        return Verdict::Abandoned;
    return Verdict::Usable;
}

// --- the parts of a read

// A still picture's views, decoded from its checked bytes.
Verdict readViews(const QByteArray &bytes, const Request &request, const Wanted &wanted, Result &result)
{
    BytesReader head(bytes);
    const QImageIOHandler::Transformations turn = head.reader.transformation();
    const QSize upright = result.size;
    // Only JPEG's reader decodes less for a part or a smaller size; every
    // other one decodes the picture whole, once here for all the views.
    const bool scaledReader = head.reader.format() == "jpeg";
    QImage whole;
    const auto view = [&](const View &v) {
        const Piece p = piece(upright, v);
        if (p.size.isEmpty())
            return QImage();
        if (scaledReader)
            return readScaled(bytes, upright, turn, p);
        if (whole.isNull()) {
            BytesReader r(bytes);
            whole = r.reader.read();
        }
        return fromWhole(whole, p);
    };
    QVector<View> views = request.views;
    // The tile is the top left of the picture, as far as a window's worth goes.
    if (!request.tileFile.isEmpty())
        views.append(View{View::Part, 0, request.tileBox, Qt::AlignLeft | Qt::AlignTop});
    for (const View &v : qAsConst(views)) {
        if (!wanted())
            return Verdict::Abandoned;
        const QImage image = view(v);
        if (image.isNull())
            return Verdict::WrongKind;
        result.images.append(image);
    }
    return Verdict::Usable;
}

// An animation's first frame, which shows that it decodes and is what the
// wallpaper's sheet tiles; a null image for a damaged one.
QImage firstFrame(const QByteArray &movie, const Request &request, const QSize &canvas)
{
    BytesReader r(movie);
    const QSize box = request.tileFile.isEmpty() ? QSize(canvas.width(), 1) : request.tileBox;
    r.reader.setClipRect(shownPart(canvas, box, Qt::AlignLeft | Qt::AlignTop));
    return r.reader.read();
}

// The tile of a wallpaper written where the request says; a superseded
// read writes none, and removes what it wrote.
void writeTileFor(const QImage &tile, const Request &request, const Wanted &wanted, Result &result)
{
    if (request.tileFile.isEmpty() || !wanted())
        return;
    if (writeTile(tile, request.tileFile))
        result.tileFile = request.tileFile;
    if (!wanted())
        dropTile(result);
}

} // namespace

void dropTile(Result &result)
{
    if (!result.tileFile.isEmpty())
        QFile::remove(result.tileFile);
    result.tileFile.clear();
}

namespace {

// An animation, checked: every frame is decoded on the whole canvas, which
// a GIF's header may declare larger than the frames (`stored`, the first
// frame's size); its movie is what the player needs of it.
Result readAnimation(const QByteArray &bytes, const QSize &stored, const Request &request, const Wanted &wanted)
{
    Result result;
    result.animated = true;
    const QSize canvas = mediacheck::gifCanvas(bytes.left(10));
    result.size = canvas.isValid() ? stored.expandedTo(canvas) : stored;
    result.verdict = mediacheck::shownSize(result.size, request.fitWidth, true);
    if (result.verdict != Verdict::Usable)
        return result;
    result.movie = canvas.isValid() ? mediacheck::gifMovie(bytes) : bytes;
    const QImage frame = firstFrame(result.movie, request, result.size);
    if (frame.isNull())
        return refused(Verdict::WrongKind);
    writeTileFor(frame, request, wanted, result);
    return result;
}

// A still picture of `stored` pixels as its file stores it, decoded to its
// views upright, and its tile.
Result readStill(const QByteArray &bytes, const QSize &stored, QImageIOHandler::Transformations turn,
                 const Request &request, const Wanted &wanted)
{
    Result result;
    result.verdict = mediacheck::shownSize(stored, 0, false);
    if (result.verdict != Verdict::Usable)
        return result;
    result.size = storedSize(stored, turn);
    const Verdict views = readViews(bytes, request, wanted, result);
    if (views != Verdict::Usable)
        return refused(views);
    if (!request.tileFile.isEmpty())
        writeTileFor(result.images.takeLast(), request, wanted, result);
    return result;
}

// The picture of a file's checked bytes, read.
Result readBytes(const QByteArray &bytes, const Request &request, const Wanted &wanted)
{
    if (!wanted())
        return refused(Verdict::Abandoned);
    const Verdict verdict = mediacheck::contents(bytes);
    if (verdict != Verdict::Usable)
        return refused(verdict);

    BytesReader head(bytes);
    if (!head.reader.canRead())
        return refused(Verdict::WrongKind);
    // A BMP stored from its top row down gives its height as negative.
    const QSize size = head.reader.size();
    const QSize stored(qAbs(size.width()), qAbs(size.height()));
    Result result = head.reader.supportsAnimation() && head.reader.imageCount() > 1
                        ? readAnimation(bytes, stored, request, wanted)
                        : readStill(bytes, stored, head.reader.transformation(), request, wanted);
    if (result.verdict != Verdict::Usable)
        return result;
    if (!wanted()) {
        dropTile(result);
        return refused(Verdict::Abandoned);
    }
    result.file = bytes;
    return result;
}

} // namespace

Result read(const Request &request, const std::function<bool()> &stillWanted)
{
    const Wanted wanted = [&stillWanted] { return !stillWanted || stillWanted(); };
    if (!request.bytes.isEmpty())
        return readBytes(request.bytes, request, wanted);
    QByteArray bytes;
    bool cut = false;
    const Verdict verdict = readFile(request.path, wanted, bytes, cut);
    if (verdict != Verdict::Usable)
        return refused(verdict);
    const Result result = readBytes(bytes, request, wanted);
    // A picture that needs more than its format and size can need.
    return cut && result.verdict == Verdict::WrongKind ? refused(Verdict::FileTooLarge) : result;
}

// --- the reads of a window

Loads::Loads()
{
    // Two at once: a newer read need not wait for an older one still under
    // way, and two 50-megapixel pictures read at once stay within 1.2 GB:
    // each decoded (200 MB) beside its file's bytes (up to 400 MB for a PNG
    // stored uncompressed at 16 bits a channel; a few megabytes for most).
    pool.setMaxThreadCount(2);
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
        Result result = read(request, current);
        // A result no one takes leaves no tile behind.
        if (!current()) {
            dropTile(result);
            return;
        }
        QMetaObject::invokeMethod(
            context,
            [result, done, current, shared, slot, mine]() mutable {
                if (!current()) {
                    dropTile(result);
                    return;
                }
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
