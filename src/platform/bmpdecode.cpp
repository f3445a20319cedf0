#include "stilldecode.h"

#include "bmplayout.h"

#include <QtAlgorithms>
#include <QtEndian>

#include <algorithm>
#include <cstring>

namespace stilldecode {

namespace {

using mediacheck::BmpLayout;
using mediacheck::BmpRun;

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

// A BMP's pixels as its layout gives them: its channels and its palette.
struct Pixels
{
    explicit Pixels(const BmpLayout &layout, const QByteArray &bytes)
        : l(layout), red(layout.masks[0]), green(layout.masks[1]), blue(layout.masks[2]), alpha(layout.masks[3])
    {
        std::fill(std::begin(palette), std::end(palette), qRgb(0, 0, 0));
        const auto *b = reinterpret_cast<const uchar *>(bytes.constData());
        for (int i = 0; i < l.colours; ++i) {
            const uchar *e = b + l.paletteAt + qint64(i) * l.entryBytes;
            palette[i] = qRgb(e[2], e[1], e[0]);
        }
    }

    const BmpLayout &l;
    Channel red, green, blue, alpha;
    // The colours of the indexes of a picture of 8 bits or fewer: those of
    // the palette the file holds, and black for every index past its end.
    QRgb palette[256];
};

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
void indexRow(const uchar *from, QRgb *to, const Pixels &p)
{
    const int width = p.l.width;
    const int bits = p.l.bits;
    if (bits == 8) {
        for (int x = 0; x < width; ++x)
            to[x] = p.palette[from[x]];
        return;
    }
    const uint indexMask = (1u << bits) - 1;
    for (int x = 0; x < width; ++x) {
        const size_t bit = size_t(x) * size_t(bits);
        to[x] = p.palette[(from[bit / 8] >> (8 - bits - bit % 8)) & indexMask];
    }
}

void colourRow(const uchar *from, QRgb *to, const Pixels &p)
{
    const int width = p.l.width;
    if (p.l.bits == 24) {
        for (int x = 0; x < width; ++x, from += 3)
            to[x] = qRgb(from[2], from[1], from[0]);
        return;
    }
    const int bytes = p.l.bits / 8;
    const bool hasAlpha = p.l.masks[3] != 0;
    for (int x = 0; x < width; ++x, from += bytes) {
        const quint32 v = bytes == 2 ? qFromLittleEndian<quint16>(from) : qFromLittleEndian<quint32>(from);
        to[x] = qRgba(int(p.red(v)), int(p.green(v)), int(p.blue(v)), hasAlpha ? int(p.alpha(v)) : 255);
    }
}

Outcome outcomeOf(mediacheck::RunsEnd end)
{
    switch (end) {
    case mediacheck::RunsEnd::Ended:
        break;
    case mediacheck::RunsEnd::Cut:
        return Outcome::Cut;
    case mediacheck::RunsEnd::Stopped:
        return Outcome::Stopped;
    }
    return Outcome::Decoded;
}

// Pixels set by run-length codes; those the codes skip (a move, a row or
// the picture ended early) are clear. The codes are walked twice: first
// without a picture, to see that they reach their end and count the pixels
// they set, before the picture is allocated; then to draw them.
Outcome runs(const QByteArray &bytes, const Pixels &p, Pace &pace, QImage &image)
{
    const BmpLayout &l = p.l;
    qint64 set = 0;
    const Outcome walked = outcomeOf(mediacheck::bmpRuns(bytes, l, [&](const BmpRun &code) {
        set += code.count;
        return pace.spend(code.moves ? Pace::rowCost : 1);
    }));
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
    uchar *const first = decoded.bits();
    const qint64 rowBytes = decoded.bytesPerLine();
    const Outcome drawn = outcomeOf(mediacheck::bmpRuns(bytes, l, [&](const BmpRun &code) {
        if (code.moves)
            return pace.spend(Pace::rowCost);
        QRgb *row = reinterpret_cast<QRgb *>(first + l.rowOf(code.stored) * rowBytes) + code.x;
        for (int i = 0; i < code.count; ++i)
            row[i] = p.palette[code.index(i)];
        return pace.spend(code.count + 1);
    }));
    if (drawn == Outcome::Decoded)
        image = decoded;
    return drawn;
}

// Pixels stored uncompressed, row by row.
Outcome rows(const QByteArray &bytes, const Pixels &p, Pace &pace, QImage &image)
{
    const BmpLayout &l = p.l;
    QImage decoded(l.width, l.height, l.masks[3] != 0 ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    if (decoded.isNull())
        return Outcome::Damaged;
    const auto *b = reinterpret_cast<const uchar *>(bytes.constData()) + l.pixelsAt;
    for (int r = 0; r < l.height; ++r) {
        if (!pace.spend(l.width + Pace::rowCost))
            return Outcome::Stopped;
        QRgb *to = reinterpret_cast<QRgb *>(decoded.scanLine(l.rowOf(r)));
        const uchar *from = b + r * l.rowBytes;
        if (l.bits <= 8)
            indexRow(from, to, p);
        else
            colourRow(from, to, p);
    }
    image = decoded;
    return Outcome::Decoded;
}

} // namespace

Outcome bmp(const QByteArray &bytes, const Going &going, QImage &image)
{
    image = QImage();
    const BmpLayout layout = mediacheck::bmpLayout(bytes);
    switch (layout.read) {
    case BmpLayout::Read::More:
    case BmpLayout::Read::Cut:
        return Outcome::Cut;
    case BmpLayout::Read::Damaged:
        return Outcome::Damaged;
    case BmpLayout::Read::TooLarge:
        return Outcome::TooLarge;
    case BmpLayout::Read::Whole:
        break;
    }
    const Pixels pixels(layout, bytes);
    Pace pace(going);
    if (!pace.spend(0))
        return Outcome::Stopped;
    return layout.runLength() ? runs(bytes, pixels, pace, image) : rows(bytes, pixels, pace, image);
}

} // namespace stilldecode
