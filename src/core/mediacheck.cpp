#include "mediacheck.h"

#include "bmplayout.h"
#include "gifwalk.h"
#include "picturekind.h"

#include <QVector>
#include <QtEndian>

#include <cstring>
#include <limits>

namespace mediacheck {

namespace {

// The "fmt " chunk's fields that decide whether the player plays a sound.
struct WaveFormat
{
    quint16 format = 0; // an extensible header's sub-format
    quint16 channels = 0;
    quint32 rate = 0;
    quint16 bits = 0;
    bool extensible = false; // format 0xFFFE

    bool pcm() const { return format == pcmFormat; }
    bool sampleSize() const { return bits == 8 || bits == 16 || bits == 24 || bits == 32; }
    bool playable() const { return pcm() && sampleSize() && channels <= 6 && rate <= 384'000; }
    int frameBytes() const { return channels * bits / 8; }

    static constexpr quint16 pcmFormat = 1;
    static constexpr quint16 floatFormat = 3;
};

constexpr quint16 extensibleFormat = 0xFFFE;

// What follows the format tag in the sub-format GUID of a standard
// extensible header, 0000xxxx-0000-0010-8000-00aa00389b71, where xxxx is a
// plain format tag (1 for PCM, 3 for floating point), stored first.
const QByteArray &standardGuidTail()
{
    static const QByteArray tail("\x00\x00\x00\x00\x10\x00\x80\x00\x00\xaa\x00\x38\x9b\x71", 14);
    return tail;
}

// A chunk's id is four printable characters.
bool looksLikeChunkId(const QByteArray &bytes, qint64 at)
{
    if (at + 4 > bytes.size())
        return false;
    for (qint64 i = at; i < at + 4; ++i) {
        if (bytes.at(int(i)) < 0x20 || bytes.at(int(i)) > 0x7e)
            return false;
    }
    return true;
}

} // namespace

WaveLayout waveLayout(const QByteArray &start, qint64 fileSize)
{
    WaveLayout layout;
    if (start.size() < 12 || !start.startsWith("RIFF") || start.mid(8, 4) != "WAVE")
        return layout;
    const auto word = [&start](qint64 at) { return qFromLittleEndian<quint16>(start.constData() + at); };
    const auto dword = [&start](qint64 at) { return qFromLittleEndian<quint32>(start.constData() + at); };
    bool haveFormat = false;
    bool padded = false;
    WaveFormat format;
    // A chunk that runs past the end of the file was cut short; one within
    // it is damaged.
    const auto refused = [&layout, fileSize](qint64 chunkEnd) {
        layout.verdict = chunkEnd > fileSize ? Verdict::Cut : Verdict::WrongKind;
        return layout;
    };
    qint64 at = 12;
    while (at + 8 <= start.size()) {
        const QByteArray id = start.mid(int(at), 4);
        const qint64 size = dword(at + 4);
        const qint64 body = at + 8;
        if (id == "data") {
            if (!haveFormat || format.channels == 0 || format.rate == 0)
                return layout;
            if (!format.playable()) {
                layout = {Verdict::Unplayable, false, format.format, format.channels, format.rate, format.bits};
                return layout;
            }
            if (size == 0) {
                layout.verdict = Verdict::Empty;
                return layout;
            }
            if (size < format.frameBytes() || body + size > fileSize)
                return refused(body + size);
            layout = {Verdict::Usable, !format.extensible && !padded, format.format, format.channels,
                      format.rate, format.bits, body, size};
            if (size > maxSoundBytes)
                layout.verdict = Verdict::TooLarge;
            return layout;
        }
        if (id == "fmt ") {
            if (size < 16 || body + 16 > start.size())
                return refused(body + size);
            format = {word(body), word(body + 2), dword(body + 4), word(body + 14)};
            if (format.format == extensibleFormat) {
                // The extension's size, valid bits, channel mask and sub-format.
                if (size < 40 || body + 40 > start.size())
                    return refused(body + size);
                format.extensible = true;
                const bool standard = start.mid(int(body + 26), 14) == standardGuidTail();
                format.format = standard ? word(body + 24) : extensibleFormat;
            }
            haveFormat = true;
        }
        at = body + size;
        // The pad byte after a chunk of odd size, where the writer put one.
        if (size % 2 == 1 && !looksLikeChunkId(start, at) && looksLikeChunkId(start, at + 1)) {
            ++at;
            padded = true;
        }
    }
    // No samples: the file ends where its header (the RIFF size, or the
    // last chunk's) says it holds more, or the chunks before them are
    // damaged.
    if (at + 8 > fileSize)
        return refused(qMax(at, 8 + qint64(dword(4))));
    return layout;
}

QByteArray plainWaveHeader(const WaveLayout &layout)
{
    QByteArray header;
    header.reserve(44);
    const auto put16 = [&header](quint16 v) {
        header.append(char(v & 0xFF)).append(char(v >> 8));
    };
    const auto put32 = [&put16](quint32 v) {
        put16(quint16(v & 0xFFFF));
        put16(quint16(v >> 16));
    };
    const quint16 block = quint16(layout.channels * layout.bits / 8);
    header.append("RIFF");
    put32(quint32(36 + layout.dataBytes + layout.dataBytes % 2));
    header.append("WAVEfmt ");
    put32(16);
    put16(1);
    put16(layout.channels);
    put32(layout.rate);
    put32(layout.rate * block);
    put16(block);
    put16(layout.bits);
    header.append("data");
    put32(quint32(layout.dataBytes));
    return header;
}

QString soundRefusal(const WaveLayout &layout)
{
    if (layout.verdict != Verdict::Unplayable)
        return refusal(layout.verdict, Kind::Sound);
    // The first thing the player does not play, said as the file has it.
    const WaveFormat format{layout.format, layout.channels, layout.rate, layout.bits};
    QString what;
    if (format.format == WaveFormat::floatFormat)
        what = QStringLiteral("%1-bit float").arg(format.bits);
    else if (!format.pcm())
        what = QStringLiteral("compressed WAV");
    else if (!format.sampleSize())
        what = QStringLiteral("%1-bit samples").arg(format.bits);
    else if (format.channels > 6)
        what = QStringLiteral("%1 channels").arg(format.channels);
    else
        what = QStringLiteral("over 384 kHz");
    return QStringLiteral("Cannot play %1.").arg(what);
}

namespace {

bool within(const QSize &size, qint64 limit)
{
    return qint64(size.width()) * size.height() <= limit;
}

} // namespace

Verdict shownSize(const QSize &decoded, int fitWidth, bool animated)
{
    if (decoded.isEmpty())
        return Verdict::WrongKind;
    if (!animated)
        return within(decoded, maxPicturePixels) ? Verdict::Usable : Verdict::TooLarge;
    // Counted in floating point: a narrow picture fitted to a width can have
    // more rows than an int holds.
    const double fittedRows = double(decoded.height()) * fitWidth / decoded.width();
    const bool fits = fitWidth <= 0 || fittedRows * fitWidth <= double(maxAnimationPixels);
    return within(decoded, maxAnimationPixels) && fits ? Verdict::Usable : Verdict::TooLargeToPlay;
}

qint64 decodedBytes(const QSize &size, int bitsPerPixel)
{
    const qint64 pixels = qint64(qMax(0, size.width())) * qMax(0, size.height());
    const int bits = bitsPerPixel > 0 ? bitsPerPixel : 32;
    // A picture of fewer than 32 bits a pixel is scaled from a copy at 32;
    // one of 32 or 64 is made ready for scaling where it is.
    const int copyBits = bits < 32 ? 32 : 0;
    return (pixels * bits + 7) / 8 + pixels * copyBits / 8;
}

Verdict decodedSize(const QSize &size, int bitsPerPixel)
{
    const Verdict shown = shownSize(size, 0, false);
    if (shown != Verdict::Usable)
        return shown;
    return decodedBytes(size, bitsPerPixel) <= maxPictureDecodedBytes ? Verdict::Usable : Verdict::TooLargeDecoded;
}

qint64 fittedHeight(const QSize &size, int width)
{
    if (size.isEmpty() || width <= 0)
        return 0;
    const qreal factor = qreal(width) / size.width();
    return qRound(factor * size.width()) > 0 ? qMax(qint64(0), qRound64(factor * size.height())) : 0;
}

QSize fittedToWidth(const QSize &size, int width)
{
    const qint64 height = fittedHeight(size, width);
    if (height == 0)
        return QSize(0, 0);
    const qreal factor = qreal(width) / size.width();
    return QSize(qRound(factor * size.width()), int(qMin(height, qint64(std::numeric_limits<int>::max()))));
}

namespace {

constexpr qint64 megapixel = 1'000'000;

// The message of a still picture over `limit` pixels: the limit named.
QString tooLarge(qint64 limit)
{
    return QStringLiteral("Too large: over %1 megapixels.").arg(limit / megapixel);
}

} // namespace

namespace {

// A JPEG's bytes, walked marker by marker.
struct JpegWalk
{
    const uchar *bytes;
    qint64 size;

    qint64 nextFF(qint64 from) const
    {
        if (from >= size)
            return size;
        const void *found = memchr(bytes + from, 0xFF, size_t(size - from));
        return found ? static_cast<const uchar *>(found) - bytes : size;
    }
};

constexpr qint64 jpegCut = -1;
constexpr qint64 jpegBroken = -2;
constexpr qint64 jpegAbandoned = -3;

// The entropy-coded data walked between two questions whether the walk is
// still wanted: a millisecond or so of walking.
constexpr qint64 jpegLookBytes = 1 << 20;

// Walks a JPEG's segments from `at`, past each scan's entropy-coded data,
// until `stop` (given each segment's marker and where its length field
// is) says a marker ends the walk: where that marker's segment
// ends, jpegCut where the bytes stop first, jpegBroken where a segment's
// length is impossible, jpegAbandoned once `going` (asked every
// jpegLookBytes of a scan's data) says no. The end-of-image marker always
// ends it.
template<typename Stop>
qint64 walkJpeg(const JpegWalk &w, qint64 at, Stop stop, const std::function<bool()> &going = {})
{
    qint64 nextLook = at + jpegLookBytes;
    for (;;) {
        // A marker: any fill bytes 0xFF, then its code. Stray bytes before
        // it are skipped, as the decoder skips them.
        at = w.nextFF(at);
        while (at < w.size && w.bytes[at] == 0xFF)
            ++at;
        if (at >= w.size)
            return jpegCut;
        const uchar marker = w.bytes[at++];
        if (marker == 0xD9) // end of image
            return at;
        const bool standalone = marker == 0x01 || (marker >= 0xD0 && marker <= 0xD8);
        if (standalone || marker == 0x00)
            continue;
        if (at + 2 > w.size)
            return jpegCut;
        const qint64 length = qFromBigEndian<quint16>(w.bytes + at);
        if (length < 2)
            return jpegBroken;
        if (at + length > w.size)
            return jpegCut;
        const qint64 segment = at;
        at += length;
        if (stop(marker, segment))
            return at;
        if (marker != 0xDA) // start of scan: entropy-coded data follows
            continue;
        // The data runs to the next marker that is neither a stuffed 0xFF
        // (0xFF 0x00) nor a restart marker.
        for (;;) {
            at = w.nextFF(at);
            if (at >= nextLook) {
                if (going && !going())
                    return jpegAbandoned;
                nextLook = at + jpegLookBytes;
            }
            if (at + 1 >= w.size)
                return jpegCut;
            const uchar next = w.bytes[at + 1];
            if (next == 0x00 || (next >= 0xD0 && next <= 0xD7))
                at += 2;
            else if (next == 0xFF)
                ++at;
            else
                break;
        }
    }
}

bool isJpeg(const QByteArray &file)
{
    return file.startsWith("\xFF\xD8\xFF");
}

JpegWalk jpegWalk(const QByteArray &file)
{
    return {reinterpret_cast<const uchar *>(file.constData()), file.size()};
}

// Walks a JPEG's segments and scans to its end-of-image marker.
Verdict jpegWhole(const QByteArray &file, const std::function<bool()> &going)
{
    const qint64 end = walkJpeg(jpegWalk(file), 2, [](uchar, qint64) { return false; }, going);
    if (end == jpegAbandoned)
        return Verdict::Abandoned;
    return end == jpegBroken ? Verdict::WrongKind : end == jpegCut ? Verdict::Cut : Verdict::Usable;
}


// The bytes the pixels of a BMP laid out as `layout` end at: where they
// start, then its rows, or the most run-length codes can take.
//
// Run-length codes that each move the pen forward take at most 4 bytes for
// each pixel they pass: a move of one pixel takes 4, a run of one 2, pixels
// spelt out 2 (3 in 6 bytes, padding and all). A row's end takes 2 where
// the codes before filled the row, and in each row at most one code sets
// pixels past its end (dropped): up to 255 spelt out, 258 bytes for one
// pixel passed. Then the end of the picture, 2 bytes. Codes that do nothing
// (a run or a move at a row's end, a move of none) take more, and the read
// of such a file stops before its end: it is too large for its picture.
qint64 bmpPixelsEnd(const BmpLayout &layout)
{
    if (!layout.runLength())
        return layout.pixelsAt + layout.rowBytes * layout.height;
    constexpr qint64 pastARowsEnd = 2 + 256 - 4;
    constexpr qint64 rowEnd = 2;
    constexpr qint64 pictureEnd = 2;
    return layout.pixelsAt + 4 * qint64(layout.width) * layout.height + (pastARowsEnd + rowEnd) * layout.height +
           pictureEnd;
}

// The same from a BMP's first bytes; any picture's most for headers cut
// short or damaged, or a size over maxPicturePixels (which the picture's
// size check refuses).
qint64 bmpBytes(const QByteArray &head)
{
    const BmpLayout layout = bmpLayout(head);
    if (layout.read != BmpLayout::Read::Cut && layout.read != BmpLayout::Read::Whole)
        return maxPictureFileBytes;
    return bmpPixelsEnd(layout);
}

// A BMP whose file stops before its pixels end is Cut, whatever the
// headers say of it; one over maxPicturePixels is TooLarge, one whose
// headers the decoder does not take WrongKind.
Verdict bmpContents(const QByteArray &file)
{
    const BmpLayout layout = bmpLayout(file);
    switch (layout.read) {
    case BmpLayout::Read::More:
    case BmpLayout::Read::Cut:
        return Verdict::Cut;
    case BmpLayout::Read::Damaged:
        return Verdict::WrongKind;
    case BmpLayout::Read::TooLarge:
        return Verdict::TooLarge;
    case BmpLayout::Read::Whole:
        break;
    }
    if (!layout.runLength())
        return Verdict::Usable;
    // Walked as far as the read of a file takes them: codes that go on
    // past that are no coding of the picture a read takes.
    const qint64 most = bmpPixelsEnd(layout);
    if (bmpRuns(QByteArray::fromRawData(file.constData(), int(qMin(qint64(file.size()), most))), layout) ==
        RunsEnd::Ended)
        return Verdict::Usable;
    return file.size() > most ? Verdict::FileTooLarge : Verdict::Cut;
}

} // namespace

Verdict contents(const QByteArray &file, const std::function<bool()> &going)
{
    switch (pictureKind(file)) {
    case PictureKind::Jpeg: {
        const Verdict whole = jpegWhole(file, going);
        // A frame the decoder cannot take (12 bits a sample, lossless) is
        // no picture here, before any library sees it.
        const PictureHeader header = pictureHeader(file);
        const bool frameRefused = header.size.isValid() && !header.decodable;
        return whole == Verdict::Usable && frameRefused ? Verdict::WrongKind : whole;
    }
    case PictureKind::Gif:
        return gifContents(file);
    case PictureKind::Bmp:
        return bmpContents(file);
    case PictureKind::Png:
        return pngContents(file);
    case PictureKind::None:
        break;
    }
    return Verdict::WrongKind;
}

qint64 jpegSegments(const QByteArray &head, const std::function<bool(uchar, qint64)> &segment)
{
    if (!isJpeg(head))
        return -1;
    const qint64 end = walkJpeg(jpegWalk(head), 2, segment);
    return end == jpegCut ? 0 : end == jpegBroken ? -1 : end;
}

bool jpegFrameMarker(uchar marker)
{
    // 0xC0 to 0xCF, but for the Huffman and arithmetic tables (0xC4,
    // 0xCC) and the JPEG extension (0xC8).
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

qint64 jpegFrameEnd(const QByteArray &head)
{
    return jpegSegments(head, [](uchar marker, qint64) { return jpegFrameMarker(marker); });
}

qint64 neededFileBytes(const QByteArray &format, const QByteArray &head, const QSize &size)
{
    // Counted up to 2^40 pixels, from where every bound below is past
    // maxPictureFileBytes: a size no picture within the limits has still
    // multiplies within 64 bits.
    const qint64 pixels = qMin(qint64(qMax(0, size.width())) * qMax(0, size.height()), qint64(1) << 40);
    constexpr qint64 mb = 1 << 20;
    qint64 needed = maxPictureFileBytes;
    if (format == "bmp") {
        needed = bmpBytes(head);
    } else if (format == "png") {
        // 16 bits a channel with alpha, a filter byte a row, deflate's
        // stored blocks, and room for the chunks around the pixels. The
        // pixels as stored are never more than they decode to, which
        // maxPictureDecodedBytes bounds.
        needed = qMin(8 * pixels, maxPictureDecodedBytes) + pixels / 64 + size.height() + 16 * mb;
    } else if (format == "jpeg") {
        // A scan of noise at the highest quality stays below 10 bytes
        // a pixel, even in four channels and several scans; metadata and a
        // phone's thumbnail before its frame, and after it.
        needed = qMax(jpegFrameEnd(head), qint64(0)) + 10 * pixels + 16 * mb;
    } else if (format == "gif") {
        // LZW data over its worst (clear codes every few pixels) for the
        // canvas once, and room for the frames of an animation.
        needed = 2 * pixels + 128 * mb;
    } else {
        // Text formats (XPM, PPM) spell each pixel in many characters.
        needed = 32 * pixels + 16 * mb;
    }
    return qBound(qint64(0), needed, maxPictureFileBytes - 1);
}

QString refusal(Verdict verdict, Kind kind)
{
    switch (verdict) {
    case Verdict::Usable:
    case Verdict::Abandoned:
        return QString();
    case Verdict::Missing:
        return QStringLiteral("File not found.");
    case Verdict::NotAFile:
        return QStringLiteral("Not a regular file.");
    case Verdict::Unreadable:
        return QStringLiteral("File cannot be read.");
    case Verdict::WrongKind:
        return kind == Kind::Picture ? QStringLiteral("Not a picture.")
                                     : QStringLiteral("Not a WAV sound.");
    case Verdict::TooLarge:
        return kind == Kind::Picture ? tooLarge(maxPicturePixels)
                                     : QStringLiteral("Too large: over %1 MB.").arg(maxSoundBytes / 1'000'000);
    case Verdict::Unplayable:
        return QStringLiteral("Cannot play this WAV.");
    case Verdict::Empty:
        return QStringLiteral("The sound is empty.");
    case Verdict::TooLargeToPlay:
        // Short enough for the animation panel's one line.
        return QStringLiteral("Too large to play: over %1 MP.").arg(maxAnimationPixels / megapixel);
    case Verdict::FileTooLarge:
        return QStringLiteral("File too large for a picture.");
    case Verdict::Cut:
        return kind == Kind::Picture ? QStringLiteral("The picture is cut short.")
                                     : QStringLiteral("The sound is cut short.");
    case Verdict::TooLargeDecoded:
        return QStringLiteral("Too large: needs over %1 MB of memory.").arg(maxPictureDecodedBytes / 1'000'000);
    case Verdict::TooSlow:
        return QStringLiteral("Too slow to open.");
    case Verdict::NotCopied:
        return QStringLiteral("The copy to play could not be made.");
    }
    return QString();
}

} // namespace mediacheck
