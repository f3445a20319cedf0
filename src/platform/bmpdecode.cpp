#include "stilldecode.h"

#include "mediacheck.h"

#include <QtAlgorithms>
#include <QtEndian>

#include <algorithm>
#include <climits>
#include <cstring>

namespace stilldecode {

namespace {

constexpr qint64 fileHeaderBytes = 14;

enum Compression : quint32 { None = 0, Runs8 = 1, Runs4 = 2, BitFields = 3 };

// One channel of a pixel of 16 or 32 bits, taken out by its mask and
// brought to 8 bits as the toolkit's reader does: a narrower channel's bits
// go to the top, its low bits stay clear (5 bits of white are 248); a wider
// one keeps its top 8 bits.
class Channel
{
public:
    Channel() = default;
    explicit Channel(quint32 mask) : mask_(mask)
    {
        if (mask == 0)
            return;
        shift_ = int(qCountTrailingZeroBits(mask));
        width_ = 32 - int(qCountLeadingZeroBits(mask)) - shift_;
    }
    uint operator()(quint32 pixel) const
    {
        const quint32 v = (pixel & mask_) >> shift_;
        return width_ <= 8 ? v << (8 - width_) : v >> (width_ - 8);
    }

private:
    quint32 mask_ = 0;
    int shift_ = 0;
    int width_ = 0; // from the mask's lowest bit to its highest
};

// What a BMP's headers say of its pixels, checked against the bytes there are.
struct Layout
{
    int width = 0;
    int height = 0;
    bool topDown = false; // a negative height: the first row stored is the top one
    int bits = 0;
    quint32 compression = None;
    Channel red, green, blue, alpha;
    bool hasAlpha = false;
    // The colours of the indexes of a picture of 8 bits or fewer: those of
    // the palette the file holds, and black for every index past its end.
    QRgb palette[256] = {};
    qint64 pixelsAt = 0;
    qint64 rowBytes = 0; // a row stored uncompressed, padded to 4 bytes

    bool runLength() const { return compression == Runs8 || compression == Runs4; }
    // The row of the picture that the `stored`th row of the file fills.
    int rowOf(int stored) const { return topDown ? stored : height - 1 - stored; }
};

bool knownInfoSize(quint32 size)
{
    // OS/2's two, the information header and its later versions.
    return size == 12 || size == 64 || size == 40 || size == 52 || size == 56 || size == 108 || size == 124;
}

// Whether pixels of `bits` can be stored with `compression`; OS/2's larger
// header gives its own meanings to the codes from 3 on.
bool knownCoding(int bits, quint32 compression, bool os2)
{
    switch (compression) {
    case None:
        return bits == 1 || bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32;
    case Runs8:
        return bits == 8;
    case Runs4:
        return bits == 4;
    case BitFields:
        return !os2 && (bits == 16 || bits == 32);
    }
    return false;
}

// Reads the file header and the information header, the masks and the
// palette, and checks that the bytes hold what they declare. Decoded when
// the pixels can be decoded; TooLarge as soon as the size is known.
Outcome readLayout(const QByteArray &bytes, Layout &l)
{
    const qint64 size = bytes.size();
    if (!bytes.startsWith("BM"))
        return size < 2 && QByteArray("BM").startsWith(bytes) ? Outcome::Cut : Outcome::Damaged;
    if (size < fileHeaderBytes + 4)
        return Outcome::Cut;
    const auto *b = reinterpret_cast<const uchar *>(bytes.constData());
    const quint32 infoSize = qFromLittleEndian<quint32>(b + fileHeaderBytes);
    if (!knownInfoSize(infoSize))
        return Outcome::Damaged;
    if (size < fileHeaderBytes + infoSize)
        return Outcome::Cut;
    const uchar *info = b + fileHeaderBytes;
    const bool oldest = infoSize == 12; // OS/2's first: sizes of 16 bits, no compression
    qint64 width = 0, height = 0;
    quint32 colours = 0;
    if (oldest) {
        width = qFromLittleEndian<quint16>(info + 4);
        height = qFromLittleEndian<quint16>(info + 6);
        l.bits = qFromLittleEndian<quint16>(info + 10);
    } else {
        width = qFromLittleEndian<qint32>(info + 4);
        height = qFromLittleEndian<qint32>(info + 8);
        l.bits = qFromLittleEndian<quint16>(info + 14);
        l.compression = qFromLittleEndian<quint32>(info + 16);
        colours = qFromLittleEndian<quint32>(info + 32);
    }
    l.topDown = height < 0;
    height = qAbs(height);
    if (width <= 0 || height == 0 || !knownCoding(l.bits, l.compression, infoSize == 64))
        return Outcome::Damaged;
    // Counted at 32 bits a pixel, as the picture is given; nothing of it is
    // allocated before.
    const QSize pictureSize(int(width), int(qMin(height, qint64(INT_MAX))));
    if (mediacheck::decodedSize(pictureSize, 32) != mediacheck::Verdict::Usable)
        return Outcome::TooLarge;
    l.width = pictureSize.width();
    l.height = pictureSize.height();

    qint64 headersEnd = fileHeaderBytes + infoSize;
    quint32 masks[4] = {0xFF0000, 0xFF00, 0xFF, 0};
    if (l.bits == 16) {
        masks[0] = 0x7C00;
        masks[1] = 0x3E0;
        masks[2] = 0x1F;
    }
    if (l.compression == BitFields) {
        // The colour masks end a later version's header; after the
        // information header of 40 bytes, they follow it. Only a header
        // that holds an alpha mask gives alpha.
        const uchar *m = info + 40;
        if (infoSize == 40) {
            if (size < headersEnd + 12)
                return Outcome::Cut;
            m = b + headersEnd;
            headersEnd += 12;
        }
        for (int i = 0; i < 3; ++i)
            masks[i] = qFromLittleEndian<quint32>(m + 4 * i);
        if (infoSize >= 56)
            masks[3] = qFromLittleEndian<quint32>(info + 52);
    }
    l.red = Channel(masks[0]);
    l.green = Channel(masks[1]);
    l.blue = Channel(masks[2]);
    l.alpha = Channel(masks[3]);
    l.hasAlpha = masks[3] != 0;

    // The pixels start where the file header says, after the headers. The
    // palette lies between: as many colours as it declares (as the bits
    // allow where it does not), as far as they fit before the pixels. An
    // offset at or before the palette's start, which leaves no room for any
    // of them, leaves the palette out: the pixels follow the whole palette.
    l.pixelsAt = qFromLittleEndian<quint32>(b + 10);
    if (l.pixelsAt < headersEnd && l.bits > 8)
        return Outcome::Damaged;
    std::fill(std::begin(l.palette), std::end(l.palette), qRgb(0, 0, 0));
    if (l.bits <= 8) {
        // More colours than any palette holds: no palette.
        if (colours > 256)
            return Outcome::Damaged;
        const qint64 entryBytes = oldest ? 3 : 4;
        const qint64 most = qint64(1) << l.bits;
        const qint64 declared = colours > 0 ? qMin(qint64(colours), most) : most;
        if (l.pixelsAt <= headersEnd)
            l.pixelsAt = headersEnd + declared * entryBytes;
        const qint64 entries = qMin(declared, (l.pixelsAt - headersEnd) / entryBytes);
        if (headersEnd + entries * entryBytes > size)
            return Outcome::Cut;
        for (qint64 i = 0; i < entries; ++i) {
            const uchar *e = b + headersEnd + i * entryBytes;
            l.palette[i] = qRgb(e[2], e[1], e[0]);
        }
    }
    l.rowBytes = (qint64(l.width) * l.bits + 31) / 32 * 4;
    // Rows stored uncompressed are all there before any is decoded (the
    // last one's padding aside); runs are read until they end.
    const qint64 lastRow = (qint64(l.width) * l.bits + 7) / 8;
    if (!l.runLength() && size - l.pixelsAt < l.rowBytes * (l.height - 1) + lastRow)
        return Outcome::Cut;
    return Outcome::Decoded;
}

// Asks `going` before the first piece of work and then once every
// `askEvery` units of it (a pixel, a code of runs, or a row's own cost), so
// that a decode stops within a fraction of a millisecond of being told,
// however its picture is shaped.
class Pace
{
public:
    static constexpr qint64 askEvery = 1 << 16;
    static constexpr qint64 rowCost = 32;

    explicit Pace(const Going &going) : going_(going) {}
    bool spend(qint64 units)
    {
        spent_ += units;
        if (spent_ < askEvery)
            return true;
        spent_ = 0;
        return going_();
    }

private:
    const Going &going_;
    qint64 spent_ = askEvery;
};

// Pixels of 8 bits or fewer, by their palette.
void indexRow(const uchar *from, QRgb *to, const Layout &l)
{
    if (l.bits == 8) {
        for (int x = 0; x < l.width; ++x)
            to[x] = l.palette[from[x]];
        return;
    }
    const uint indexMask = (1u << l.bits) - 1;
    for (int x = 0; x < l.width; ++x) {
        const size_t bit = size_t(x) * size_t(l.bits);
        to[x] = l.palette[(from[bit / 8] >> (8 - l.bits - bit % 8)) & indexMask];
    }
}

void colourRow(const uchar *from, QRgb *to, const Layout &l)
{
    if (l.bits == 24) {
        for (int x = 0; x < l.width; ++x, from += 3)
            to[x] = qRgb(from[2], from[1], from[0]);
        return;
    }
    const int bytes = l.bits / 8;
    for (int x = 0; x < l.width; ++x, from += bytes) {
        const quint32 v = bytes == 2 ? qFromLittleEndian<quint16>(from) : qFromLittleEndian<quint32>(from);
        to[x] = qRgba(int(l.red(v)), int(l.green(v)), int(l.blue(v)), l.hasAlpha ? int(l.alpha(v)) : 255);
    }
}

// Run-length codes, two bytes each: a run (a count, then the index, or at
// 4 bits two indexes in turn), or 0 and an escape: 0 ends the row, 1 the
// picture, 2 moves right and up by the two bytes that follow, and more
// spells out that many indexes, padded to two bytes. Pixels past a row's
// end are dropped.
//
// Walked twice: first without a picture, to see that the codes reach
// their end (Cut where the bytes end before) and count the pixels they set,
// before the picture is allocated; then to draw them into `image`.
Outcome walkRuns(const QByteArray &bytes, const Layout &l, Pace &pace, QImage *image, qint64 &set)
{
    const auto *b = reinterpret_cast<const uchar *>(bytes.constData());
    const qint64 size = bytes.size();
    const bool nibbles = l.compression == Runs4;
    const auto rowAt = [&](int stored) {
        return image && stored < l.height ? reinterpret_cast<QRgb *>(image->scanLine(l.rowOf(stored))) : nullptr;
    };
    qint64 at = l.pixelsAt;
    int x = 0;
    int stored = 0;
    QRgb *row = rowAt(0);
    set = 0;
    while (stored < l.height) {
        if (at + 2 > size)
            return Outcome::Cut;
        const uint count = b[at];
        const uint code = b[at + 1];
        at += 2;
        if (code == 1 && count == 0)
            break;
        if (count == 0 && (code == 0 || code == 2)) {
            if (code == 2 && at + 2 > size)
                return Outcome::Cut;
            x = code == 0 ? 0 : qMin(l.width, x + b[at]);
            stored += code == 0 ? 1 : b[at + 1];
            at += code == 0 ? 0 : 2;
            row = rowAt(stored);
            if (!pace.spend(Pace::rowCost))
                return Outcome::Stopped;
            continue;
        }
        // A run of `count`, or `code` indexes spelt out.
        const qint64 spelt = count > 0 ? 0 : nibbles ? (code + 1) / 2 : code;
        const qint64 padded = (spelt + 1) / 2 * 2;
        if (at + padded > size)
            return Outcome::Cut;
        const int n = qMin(int(count > 0 ? count : code), l.width - x);
        if (row && count > 0) {
            const QRgb two[2] = {l.palette[nibbles ? code >> 4 : code], l.palette[nibbles ? code & 15 : code]};
            for (int i = 0; i < n; ++i)
                row[x + i] = two[i & 1];
        } else if (row) {
            for (int i = 0; i < n; ++i) {
                const uint index = nibbles ? (b[at + i / 2] >> ((i & 1) ? 0 : 4)) & 15 : b[at + i];
                row[x + i] = l.palette[index];
            }
        }
        x += n;
        set += n;
        at += padded;
        if (!pace.spend(row ? n + 1 : 1))
            return Outcome::Stopped;
    }
    return Outcome::Decoded;
}

// Pixels set by run-length codes; those the codes skip (a move, a row or
// the picture ended early) are clear.
Outcome runs(const QByteArray &bytes, const Layout &l, Pace &pace, QImage &image)
{
    qint64 set = 0;
    const Outcome walked = walkRuns(bytes, l, pace, nullptr, set);
    if (walked != Outcome::Decoded)
        return walked;
    const bool skips = set < qint64(l.width) * l.height;
    QImage decoded(l.width, l.height, skips ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    if (decoded.isNull())
        return Outcome::Damaged;
    for (int y = 0; skips && y < l.height; ++y) {
        if (!pace.spend(l.width + Pace::rowCost))
            return Outcome::Stopped;
        std::memset(decoded.scanLine(y), 0, size_t(l.width) * sizeof(QRgb));
    }
    const Outcome drawn = walkRuns(bytes, l, pace, &decoded, set);
    if (drawn == Outcome::Decoded)
        image = decoded;
    return drawn;
}

// Pixels stored uncompressed, row by row.
Outcome rows(const QByteArray &bytes, const Layout &l, Pace &pace, QImage &image)
{
    QImage decoded(l.width, l.height, l.hasAlpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    if (decoded.isNull())
        return Outcome::Damaged;
    const auto *b = reinterpret_cast<const uchar *>(bytes.constData()) + l.pixelsAt;
    for (int r = 0; r < l.height; ++r) {
        if (!pace.spend(l.width + Pace::rowCost))
            return Outcome::Stopped;
        QRgb *to = reinterpret_cast<QRgb *>(decoded.scanLine(l.rowOf(r)));
        const uchar *from = b + r * l.rowBytes;
        if (l.bits <= 8)
            indexRow(from, to, l);
        else
            colourRow(from, to, l);
    }
    image = decoded;
    return Outcome::Decoded;
}

} // namespace

Outcome bmp(const QByteArray &bytes, const Going &going, QImage &image)
{
    image = QImage();
    Layout l;
    const Outcome header = readLayout(bytes, l);
    if (header != Outcome::Decoded)
        return header;
    Pace pace(going);
    if (!pace.spend(0))
        return Outcome::Stopped;
    return l.runLength() ? runs(bytes, l, pace, image) : rows(bytes, l, pace, image);
}

} // namespace stilldecode
