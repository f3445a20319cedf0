#include "picturereader.h"

#include "bmplayout.h"
#include "chosenfile.h"
#include "gifwalk.h"
#include "picturekind.h"
#include "stilldecode.h"
#include "threadclock.h"

#include <QElapsedTimer>
#include <QFile>
#include <QImageWriter>

namespace picturereader {

// --- the read

namespace {

using mediacheck::PictureHeader;
using mediacheck::PictureKind;
using mediacheck::Verdict;

Result refused(Verdict verdict)
{
    Result result;
    result.verdict = verdict;
    return result;
}

using Wanted = std::function<bool()>;

// What one read may spend: it goes on while its caller wants it and the
// processor time of the thread that reads stays within
// maxPictureReadCpuNs. Asked before each piece a decoder takes of its
// input, so a decode over its bound stops within a piece.
class Budget
{
public:
    explicit Budget(const Wanted &wanted) : wanted_(wanted), startNs_(threadclock::nowNs()) { sinceLook_.start(); }

    bool operator()()
    {
        if (stopped_ == Verdict::Usable && !wanted_())
            stopped_ = Verdict::Abandoned;
        // A decoder may take millions of small pieces (a BMP of one pixel a
        // row reads row by row), and the thread's clock is a call into the
        // system: it is read once the ordinary clock says a few
        // milliseconds have passed, in which the thread cannot have spent
        // more.
        if (stopped_ == Verdict::Usable && sinceLook_.nsecsElapsed() >= lookEveryNs) {
            sinceLook_.restart();
            if (threadclock::nowNs() - startNs_ > mediacheck::maxPictureReadCpuNs)
                stopped_ = Verdict::TooSlow;
        }
        return stopped_ == Verdict::Usable;
    }
    // Why the read stopped (Abandoned, TooSlow); Usable while it goes on.
    Verdict stopped() const { return stopped_; }
    // What the reads of the picture's bytes ask.
    Wanted going()
    {
        return [this] { return (*this)(); };
    }

private:
    static constexpr qint64 lookEveryNs = 10'000'000;
    const Wanted &wanted_;
    const qint64 startNs_;
    QElapsedTimer sinceLook_;
    Verdict stopped_ = Verdict::Usable;
};

// A decoded picture made ready for smooth scaling: 32 and 64 bits a pixel
// are converted where they are, fewer bits copied to 32
// (mediacheck::decodedBytes counts that copy).
void readyForScaling(QImage &image)
{
    const bool alpha = image.hasAlphaChannel();
    if (image.depth() == 64)
        image.convertTo(alpha ? QImage::Format_RGBA64_Premultiplied : QImage::Format_RGBX64);
    else if (image.depth() == 32)
        image.convertTo(alpha ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
    else
        image = image.convertToFormat(alpha ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
}

// A view's piece of the whole decoded picture: a copy of a part at its own
// size, or the part scaled, read where it lies in the whole.
QImage fromWhole(QImage &whole, const Piece &p)
{
    if (p.size == p.source.size())
        return p.source == whole.rect() ? whole : whole.copy(p.source);
    readyForScaling(whole);
    const QImage part(whole.constScanLine(p.source.y()) + qsizetype(p.source.x()) * whole.depth() / 8,
                      p.source.width(), p.source.height(), whole.bytesPerLine(), whole.format());
    return part.scaled(p.size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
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

// --- reading a file in pieces

// A file is read a piece at a time, so that a read no longer wanted stops
// within one piece.
constexpr qint64 pieceBytes = 4 << 20;
// The first piece, where a picture's header is. It grows to at most
// maxHeadBytes for a format whose header says nothing in it, and for a
// JPEG until its frame header (its size) is reached, behind at most
// maxJpegMetadataBytes of metadata.
constexpr qint64 firstPieceBytes = 64 << 10;
constexpr qint64 maxHeadBytes = 16 << 20;
constexpr qint64 maxJpegHeadBytes = mediacheck::maxJpegMetadataBytes + firstPieceBytes;

// Reads on until `bytes` holds `total` bytes or the file ends, or `ended`,
// where given, says after a piece that the picture ends within the bytes
// read; false when the read is no longer wanted. Without `ended`, room for
// all of `total` is taken at once; with it, `total` is only a bound, and
// the room grows with what is read.
bool readUpTo(QFile &file, QByteArray &bytes, qint64 total, const Wanted &wanted,
              const std::function<bool()> &ended = {})
{
    total = qMin(total, file.size());
    if (!ended && bytes.capacity() < total)
        bytes.reserve(int(total));
    while (bytes.size() < total) {
        if (!wanted())
            return false;
        const int had = bytes.size();
        const int piece = int(qMin(pieceBytes, total - had));
        if (bytes.capacity() < had + piece)
            bytes.reserve(int(qMin(total, qMax(qint64(had) + piece, 2 * qint64(bytes.capacity())))));
        bytes.resize(had + piece);
        const qint64 got = file.read(bytes.data() + had, piece);
        if (got <= 0) { // the file shrank or failed: what was read is all
            bytes.resize(had);
            break;
        }
        bytes.resize(had + int(got));
        if (ended && ended())
            break;
    }
    return true;
}

// Reads a run-length BMP of `layout`, whose first bytes `bytes` holds, up
// to the end of its codes and keeps no more: each piece's codes are walked
// as it comes, and the read stops at the piece where they end. Where they
// do not end within `total` bytes (the most any coding of the picture
// takes) or the file, all of that is read, as of any picture.
bool readRuns(QFile &file, QByteArray &bytes, qint64 total, const mediacheck::BmpLayout &layout,
              const Wanted &wanted)
{
    mediacheck::BmpRunWalk walk(layout);
    const auto ended = [&] { return walk.walk(bytes) == mediacheck::RunsEnd::Ended; };
    if (!ended() && !readUpTo(file, bytes, total, wanted, ended))
        return false;
    if (walk.walk(bytes) == mediacheck::RunsEnd::Ended)
        bytes.truncate(int(walk.at()));
    // The room grown for the pieces, and the rest of the last one, are let
    // go of: the bytes are kept while the picture shows.
    bytes.squeeze();
    return true;
}

// Reads a chosen file into `bytes`: opened once, without waiting, and
// refused unless it is a regular file below maxPictureFileBytes; its header
// first, which must be of a kind the program reads (known by its
// signature) and declare a picture within the limits, then as much of the
// rest as a picture of that kind and size can need, never more (`cut`
// tells whether the file holds more); of a run-length BMP, no more than
// its codes up to their end.
Verdict readFile(const QString &path, const Wanted &wanted, QByteArray &bytes, bool &cut)
{
    const chosenfile::Opened opened = chosenfile::open(path);
    if (opened.verdict != Verdict::Usable)
        return opened.verdict;
    QFile &file = *opened.file;
    if (opened.size >= mediacheck::maxPictureFileBytes)
        return Verdict::FileTooLarge;
    PictureHeader header;
    for (qint64 headBytes = firstPieceBytes;;) {
        if (!readUpTo(file, bytes, headBytes, wanted))
            return Verdict::Abandoned;
        header = mediacheck::pictureHeader(bytes);
        if (!header.more || bytes.size() < headBytes)
            break;
        const bool jpeg = header.kind == PictureKind::Jpeg; // its frame behind metadata
        const qint64 most = jpeg ? maxJpegHeadBytes : maxHeadBytes;
        if (headBytes >= most)
            return jpeg ? Verdict::FileTooLarge : Verdict::WrongKind;
        headBytes = qMin(headBytes * 4, most);
    }
    if (!wanted())
        return Verdict::Abandoned;
    if (header.more)
        return Verdict::Cut;
    if (!header.decodable || header.size.isEmpty())
        return Verdict::WrongKind;
    const Verdict decoded = mediacheck::decodedSize(header.size, header.bitsPerPixel);
    if (decoded != Verdict::Usable)
        return decoded;
    const qint64 needed = mediacheck::neededFileBytes(mediacheck::formatName(header.kind), bytes, header.size);
    cut = file.size() > needed;
    if (bytes.size() > needed)
        bytes.truncate(int(needed));
    // Run-length codes end where they say, often far before their bound.
    const mediacheck::BmpLayout layout =
        header.kind == PictureKind::Bmp ? mediacheck::bmpLayout(bytes) : mediacheck::BmpLayout();
    const bool runs = layout.runLength() && layout.read == mediacheck::BmpLayout::Read::Whole;
    if (!(runs ? readRuns(file, bytes, needed, layout, wanted) : readUpTo(file, bytes, needed, wanted)))
        return Verdict::Abandoned;
    return Verdict::Usable;
}

// --- the parts of a read

// What a decoder's outcome says of the picture.
Verdict verdictOf(stilldecode::Outcome outcome, const Budget &budget)
{
    switch (outcome) {
    case stilldecode::Outcome::Decoded:
        return Verdict::Usable;
    case stilldecode::Outcome::Stopped:
        return budget.stopped() == Verdict::Usable ? Verdict::Abandoned : budget.stopped();
    case stilldecode::Outcome::Cut:
        return Verdict::Cut;
    case stilldecode::Outcome::TooLarge:
        return Verdict::TooLargeDecoded;
    case stilldecode::Outcome::Damaged:
        break;
    }
    return Verdict::WrongKind;
}

// The turn that makes a JPEG upright whose EXIF orientation is
// `orientation` (1 to 8; none for any other), as EXIF numbers them.
QImageIOHandler::Transformations exifTurn(int orientation)
{
    using T = QImageIOHandler::Transformation;
    static constexpr T turns[] = {T::TransformationNone,       T::TransformationNone,
                                  T::TransformationMirror,     T::TransformationRotate180,
                                  T::TransformationFlip,       T::TransformationFlipAndRotate90,
                                  T::TransformationRotate90,   T::TransformationMirrorAndRotate90,
                                  T::TransformationRotate270};
    return orientation >= 1 && orientation <= 8 ? turns[orientation] : T::TransformationNone;
}

// A picture as its file stores it, turned upright as `turn` says (as the
// toolkit's reader turns it).
QImage turnedUpright(const QImage &stored, QImageIOHandler::Transformations turn)
{
    if (turn == QImageIOHandler::TransformationNone)
        return stored;
    const QImage mirrored = stored.mirrored(turn & QImageIOHandler::TransformationMirror,
                                            turn & QImageIOHandler::TransformationFlip);
    return (turn & QImageIOHandler::TransformationRotate90) ? mirrored.transformed(QTransform().rotate(90))
                                                            : mirrored;
}

// A JPEG's view: only the part asked for is decoded, at the size asked for
// (both given as the file stores the picture), then turned upright.
Verdict readJpeg(const QByteArray &bytes, const QSize &uprightSize, QImageIOHandler::Transformations turn,
                 const Piece &p, Budget &budget, QImage &image)
{
    QImage stored;
    const stilldecode::Outcome outcome = stilldecode::jpeg(bytes, storedRect(p.source, uprightSize, turn),
                                                           storedSize(p.size, turn), budget.going(), stored);
    image = turnedUpright(stored, turn);
    return verdictOf(outcome, budget);
}

// A still picture decoded whole, upright, by the decoder of its kind (a
// JPEG is decoded per view, by readJpeg), which stops when asked.
Verdict readWhole(const QByteArray &bytes, PictureKind kind, QImageIOHandler::Transformations turn, Budget &budget,
                  QImage &image)
{
    const auto decode = kind == PictureKind::Png   ? stilldecode::png
                        : kind == PictureKind::Gif ? stilldecode::gif
                                                   : stilldecode::bmp;
    QImage stored;
    const Verdict verdict = verdictOf(decode(bytes, budget.going(), stored), budget);
    image = turnedUpright(stored, turn);
    return verdict;
}

// Whether a still picture of `upright` pixels is given a tile: one is
// asked for, and the picture does not cover the window. One that covers it
// in both directions fills the label, at any alignment or stretched, so no
// tile under it would show, and the window is spared decoding one.
bool tiled(const Request &request, const QSize &upright)
{
    const bool covers = upright.width() >= request.tileBox.width() && upright.height() >= request.tileBox.height();
    return !request.tileFile.isEmpty() && !covers;
}

// A still picture's views, decoded from its checked bytes of `kind`, made
// upright by `turn`.
Verdict readViews(const QByteArray &bytes, PictureKind kind, QImageIOHandler::Transformations turn,
                  const Request &request, Budget &budget, Result &result)
{
    const QSize uprightSize = result.size;
    // Only a JPEG is decoded less for a part or a smaller size; every other
    // kind is decoded whole, once here for all the views.
    const bool scaledReader = kind == PictureKind::Jpeg;
    QImage whole;
    QVector<View> views = request.views;
    // The tile is the top left of the picture, as far as a window's worth goes.
    if (tiled(request, uprightSize))
        views.append(View{View::Part, 0, request.tileBox, Qt::AlignLeft | Qt::AlignTop});
    for (const View &v : qAsConst(views)) {
        if (!budget())
            return budget.stopped();
        const Piece p = piece(uprightSize, v);
        if (p.size.isEmpty())
            return Verdict::WrongKind;
        QImage image;
        if (scaledReader) {
            const Verdict verdict = readJpeg(bytes, uprightSize, turn, p, budget, image);
            if (verdict != Verdict::Usable)
                return verdict;
        } else {
            if (whole.isNull()) {
                const Verdict verdict = readWhole(bytes, kind, turn, budget, whole);
                if (verdict != Verdict::Usable)
                    return verdict;
                // The views are cut from it where its header's size places
                // them: a decode of another size is no picture.
                if (whole.size() != uprightSize)
                    return Verdict::WrongKind;
            }
            image = fromWhole(whole, p);
        }
        if (image.isNull())
            return Verdict::WrongKind;
        result.images.append(image);
    }
    return Verdict::Usable;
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

// An animation, checked: every frame is decoded on the whole canvas
// (`canvas`, as the header read settles it: mediacheck::gifCanvas()); its
// movie is what the player needs of it. Its first frame shows that it
// decodes, and its top left is what the wallpaper's sheet tiles.
Result readAnimation(const QByteArray &bytes, const QSize &canvas, const Request &request, Budget &budget)
{
    Result result;
    result.animated = true;
    result.size = canvas;
    result.verdict = mediacheck::shownSize(result.size, request.fitWidth, true);
    if (result.verdict != Verdict::Usable)
        return result;
    result.movie = mediacheck::gifMovie(bytes);
    QImage first;
    const Verdict verdict = verdictOf(stilldecode::gif(result.movie, budget.going(), first), budget);
    if (verdict != Verdict::Usable)
        return refused(verdict);
    if (!request.tileFile.isEmpty())
        writeTileFor(first.copy(shownPart(result.size, request.tileBox, Qt::AlignLeft | Qt::AlignTop)), request,
                     budget.going(), result);
    return result;
}

// A still picture as its header declares it, decoded to its views upright,
// and its tile. Only a JPEG says it is stored turned (its EXIF
// orientation), as the toolkit's readers of these kinds say.
Result readStill(const QByteArray &bytes, const PictureHeader &header, const Request &request, Budget &budget)
{
    Result result;
    result.verdict = mediacheck::decodedSize(header.size, header.bitsPerPixel);
    if (result.verdict != Verdict::Usable)
        return result;
    const QImageIOHandler::Transformations turn =
        header.kind == PictureKind::Jpeg ? exifTurn(mediacheck::jpegOrientation(bytes))
                                         : QImageIOHandler::TransformationNone;
    result.size = storedSize(header.size, turn);
    const Verdict views = readViews(bytes, header.kind, turn, request, budget, result);
    if (views != Verdict::Usable)
        return refused(views);
    if (tiled(request, result.size))
        writeTileFor(result.images.takeLast(), request, budget.going(), result);
    return result;
}

// The picture of a file's checked bytes, read.
Result readBytes(const QByteArray &bytes, const Request &request, Budget &budget)
{
    if (!budget())
        return refused(budget.stopped());
    const Verdict verdict = mediacheck::contents(bytes, budget.going());
    if (verdict == Verdict::Abandoned)
        return refused(budget.stopped());
    if (verdict != Verdict::Usable)
        return refused(verdict);

    // Its kind and size as its own header declares them: no library has
    // seen its bytes yet.
    const PictureHeader header = mediacheck::pictureHeader(bytes);
    if (header.more)
        return refused(Verdict::Cut);
    if (!header.decodable || header.size.isEmpty())
        return refused(Verdict::WrongKind);
    const bool animated = header.kind == PictureKind::Gif && mediacheck::gifFrames(bytes) > 1;
    Result result = animated ? readAnimation(bytes, header.size, request, budget)
                             : readStill(bytes, header, request, budget);
    if (result.verdict != Verdict::Usable)
        return result;
    if (!budget()) {
        dropTile(result);
        return refused(budget.stopped());
    }
    result.file = bytes;
    return result;
}

} // namespace

void dropTile(Result &result)
{
    if (!result.tileFile.isEmpty())
        QFile::remove(result.tileFile);
    result.tileFile.clear();
}

Result read(const Request &request, const std::function<bool()> &stillWanted)
{
    const Wanted wanted = [&stillWanted] { return !stillWanted || stillWanted(); };
    Budget budget(wanted);
    if (!request.bytes.isEmpty())
        return readBytes(request.bytes, request, budget);
    QByteArray bytes;
    bool cut = false;
    const Verdict verdict = readFile(request.path, wanted, bytes, cut);
    if (verdict != Verdict::Usable)
        return refused(verdict);
    const Result result = readBytes(bytes, request, budget);
    // A picture that needs more than its format and size can need: it does
    // not end within what was read.
    const bool unended = result.verdict == Verdict::WrongKind || result.verdict == Verdict::Cut;
    return cut && unended ? refused(Verdict::FileTooLarge) : result;
}

// --- the reads of a window

namespace {

// Two at once: a newer read need not wait for an older one still under
// way. Each read holds its file's bytes, no more than its picture can need
// (mediacheck::neededFileBytes: at most 267 MB for a 50-megapixel PNG, 516
// MB for a JPEG of noise at the highest quality, a few megabytes for most
// photos; of a run-length BMP, its codes up to their end, near a gigabyte
// only where its codes are that long), and its picture decoded, at most
// mediacheck::maxPictureDecodedBytes (250 MB): two reads hold at most about
// 2.6 GB, 1.5 GB but for such BMPs, two 50-megapixel photos about 400 MB.
// Each takes at most mediacheck::maxPictureReadCpuNs of processor time, so
// no file holds a thread for longer. The pool is the process's, not a
// window's: a read that a closed window let go of ends on it on its own,
// and still counts among the two.
QThreadPool &readingPool()
{
    static QThreadPool &pool = newestchoice::keptPool(2);
    return pool;
}

} // namespace

Loads::Loads(Reader given) : reader(given ? std::move(given) : Reader(&read)) {}

// The choices, as they go, stop the reads under way and see that no result
// is posted to the window any more.
Loads::~Loads() = default;

void Loads::waitForReads()
{
    choices.waitForWork();
}

void Loads::start(int slot, const Request &request, QObject *context, std::function<void(const Result &)> done)
{
    newestchoice::run(
        readingPool(), choices.choose(slot), context,
        [request, reader = reader](const std::function<bool()> &current) { return reader(request, current); },
        // A result no one takes leaves no tile behind.
        [](Result &result) { dropTile(result); }, std::move(done));
}

void Loads::cancel(int slot)
{
    choices.cancel(slot);
}

bool Loads::pending(int slot) const
{
    return choices.pending(slot);
}

} // namespace picturereader
