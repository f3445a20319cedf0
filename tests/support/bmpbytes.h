#pragma once
// BMP files written byte by byte, for tests, benchmarks and the fuzzer's
// seeds: every header the program reads (OS/2's of 12 and 64 bytes, the
// information header of 40, its versions of 52, 56, 108 and 124), palettes
// of any length, bit fields, and run-length codes (runs8(), runs4()).

#include "littleendian.h"

#include <QByteArray>
#include <QImage>
#include <QVector>

namespace bmpbytes {

using littleendian::le16;
using littleendian::le32;

// What a BMP's headers declare.
struct Header
{
    int infoSize = 40;
    int width = 0;
    int height = 0;          // negative: stored from the top row down
    int bits = 24;
    int compression = 0;     // 0 none, 1 8-bit runs, 2 4-bit runs, 3 bit fields
    int colours = 0;         // the palette's entries as declared; 0: as many as the bits allow
    quint32 masks[4] = {};   // red, green, blue, alpha, where the header holds them (52 bytes on)
    bool masksAfter = false; // the three colour masks after a header of 40 bytes
};

// A palette's bytes: blue, green, red, and a fourth byte unless `entryBytes`
// is 3 (OS/2's header of 12 bytes).
inline QByteArray palette(const QVector<QRgb> &colours, int entryBytes = 4)
{
    QByteArray bytes;
    for (const QRgb c : colours) {
        bytes += char(qBlue(c));
        bytes += char(qGreen(c));
        bytes += char(qRed(c));
        if (entryBytes == 4)
            bytes += char(0x7F); // no reader takes it for alpha
    }
    return bytes;
}

// A BMP file: the headers of `h`, `palette`'s bytes, `gap` bytes no one
// reads, and the pixels, where the file header says they start.
inline QByteArray file(const Header &h, const QByteArray &palette, const QByteArray &pixels, int gap = 0)
{
    QByteArray info;
    if (h.infoSize == 12) {
        info = le32(12) + le16(h.width) + le16(h.height) + le16(1) + le16(h.bits);
    } else {
        info = le32(h.infoSize) + le32(h.width) + le32(h.height) + le16(1) + le16(h.bits) + le32(h.compression)
               + le32(pixels.size()) + le32(2835) + le32(2835) + le32(h.colours) + le32(0);
        const bool windows = h.infoSize != 64; // OS/2's larger header has other fields there
        for (int i = 0; windows && i < 4 && info.size() < h.infoSize; ++i)
            info += le32(h.masks[i]);
        info += QByteArray(h.infoSize - info.size(), '\0');
    }
    for (int i = 0; h.masksAfter && i < 3; ++i)
        info += le32(h.masks[i]);
    const int offset = 14 + info.size() + palette.size() + gap;
    return "BM" + le32(offset + pixels.size()) + le32(0) + le32(offset) + info + palette + QByteArray(gap, '\0')
           + pixels;
}

// The value a channel of 8 bits takes in `mask`: its top bits, or spread
// over a mask of more than 8.
inline quint32 inMask(int channel, quint32 mask)
{
    if (mask == 0)
        return 0;
    int shift = 0;
    while (!(mask >> shift & 1))
        ++shift;
    int bits = 0;
    while (bits + shift < 32 && (mask >> (shift + bits) & 1))
        ++bits;
    const quint32 value = bits <= 8 ? quint32(channel) >> (8 - bits) : quint32(channel) << (bits - 8);
    return value << shift;
}

// The rows of `picture` as stored without compression at `bits` a pixel,
// each padded to 4 bytes, from the bottom up unless `topDown`. At 8 bits or
// fewer the picture is an index picture (Format_Indexed8) whose indexes
// are stored; at 16 and 32 each pixel's channels go into `masks` (red,
// green, blue, alpha), at 24 as blue, green, red.
inline QByteArray rows(const QImage &picture, int bits, const quint32 (&masks)[4], bool topDown = false)
{
    const int rowBytes = (picture.width() * bits + 31) / 32 * 4;
    QByteArray out;
    for (int r = 0; r < picture.height(); ++r) {
        const int y = topDown ? r : picture.height() - 1 - r;
        QByteArray row(rowBytes, '\0');
        for (int x = 0; x < picture.width(); ++x) {
            if (bits <= 8) {
                const int index = picture.pixelIndex(x, y);
                const int bit = x * bits;
                row[bit / 8] = char(uchar(row[bit / 8]) | index << (8 - bits - bit % 8));
                continue;
            }
            const QRgb c = picture.pixel(x, y);
            if (bits == 24) {
                row[3 * x] = char(qBlue(c));
                row[3 * x + 1] = char(qGreen(c));
                row[3 * x + 2] = char(qRed(c));
                continue;
            }
            const quint32 v = inMask(qRed(c), masks[0]) | inMask(qGreen(c), masks[1]) | inMask(qBlue(c), masks[2])
                              | inMask(qAlpha(c), masks[3]);
            for (int b = 0; b < bits / 8; ++b)
                row[x * bits / 8 + b] = char(v >> (8 * b));
        }
        out += row;
    }
    return out;
}

// The run-length codes of an index picture's rows, from the bottom up
// unless `topDown`, at 8 bits (`nibbles` false) or 4: a run of one index
// where at least two pixels repeat it, the pixels spelt out where three or
// more do not (padded to two bytes), each row ended, then the picture.
inline QByteArray runs(const QImage &picture, bool nibbles, bool topDown = false)
{
    QByteArray out;
    const int w = picture.width();
    for (int r = 0; r < picture.height(); ++r) {
        const int y = topDown ? r : picture.height() - 1 - r;
        const auto at = [&](int x) { return picture.pixelIndex(x, y); };
        for (int x = 0; x < w;) {
            int same = 1;
            while (x + same < w && same < 255 && at(x + same) == at(x))
                ++same;
            int spelt = 0;
            while (same < 2 && x + spelt < w && spelt < 254 && (x + spelt + 1 >= w || at(x + spelt + 1) != at(x + spelt)))
                ++spelt;
            if (same >= 2 || spelt < 3) {
                const int count = same >= 2 ? same : 1;
                out += char(count);
                out += char(nibbles ? at(x) << 4 | at(x) : at(x));
                x += count;
                continue;
            }
            QByteArray bytes;
            for (int i = 0; i < spelt; ++i) {
                if (!nibbles)
                    bytes += char(at(x + i));
                else if (i % 2 == 0)
                    bytes += char(at(x + i) << 4);
                else
                    bytes[bytes.size() - 1] = char(uchar(bytes.back()) | at(x + i));
            }
            if (bytes.size() % 2)
                bytes += '\0';
            out += '\0';
            out += char(spelt);
            out += bytes;
            x += spelt;
        }
        out += QByteArray("\0\0", 2);
    }
    return out + QByteArray("\0\1", 2);
}

} // namespace bmpbytes
