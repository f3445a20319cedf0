#pragma once
// GIF files written byte by byte, for tests: the toolkit has no GIF writer.
//
// Each frame is coded with LZW codes of one pixel each, with a clear code
// after every two, so the code width never grows: larger than a real
// writer's output, but every decoder reads it, and it is what costs a
// decoder most for each pixel. A frame larger than `codedPixels` codes only
// its first pixels and ends its data there, as a file that declares a huge
// frame and holds little does; `extraClears` more clear codes before every
// two pixels make data that the decoder must parse and that draws nothing.

#include <QByteArray>
#include <QRect>
#include <QSize>
#include <QVector>

#include "littleendian.h"

namespace gifbytes {

using littleendian::le16;

struct Frame
{
    QRect rect;
    int delay = 10;           // hundredths of a second; -1: no graphic control extension
    bool localTable = false;  // a colour table of its own
    int codedPixels = 10'000; // at most this many pixels coded
    int extraClears = 0;      // clear codes more before every two pixels
};

// Four colours: black, red, green, blue.
inline QByteArray colourTable()
{
    return QByteArray("\x00\x00\x00\xff\x00\x00\x00\xff\x00\x00\x00\xff", 12);
}

// The data sub-blocks of a frame of `pixels` pixels in colours 1 to 3, with
// the LZW code size first and the block terminator last.
inline QByteArray frameData(qint64 pixels, int extraClears = 0)
{
    constexpr int clear = 4, end = 5;
    QByteArray codes;
    quint32 bits = 0;
    int held = 0;
    const auto put = [&](int code) {
        bits |= quint32(code) << held;
        held += 3;
        while (held >= 8) {
            codes.append(char(bits & 0xFF));
            bits >>= 8;
            held -= 8;
        }
    };
    for (qint64 p = 0; p < pixels; ++p) {
        if (p % 2 == 0) {
            for (int c = 0; c <= extraClears; ++c)
                put(clear);
        }
        put(1 + int(p % 3));
    }
    put(end);
    if (held > 0)
        codes.append(char(bits & 0xFF));
    QByteArray data(1, char(2)); // the LZW code size
    for (int at = 0; at < codes.size(); at += 255) {
        const QByteArray block = codes.mid(at, 255);
        data.append(char(block.size())).append(block);
    }
    return data.append('\0');
}

inline QByteArray frame(const Frame &f)
{
    QByteArray bytes;
    if (f.delay >= 0)
        bytes += QByteArray("\x21\xF9\x04\x00", 4) + le16(f.delay) + QByteArray("\x00\x00", 2);
    bytes += '\x2C' + le16(f.rect.x()) + le16(f.rect.y()) + le16(f.rect.width()) + le16(f.rect.height());
    bytes += f.localTable ? '\x81' + colourTable() : QByteArray(1, '\0');
    return bytes + frameData(qMin(qint64(f.rect.width()) * f.rect.height(), qint64(f.codedPixels)), f.extraClears);
}

// A GIF89a of `canvas` with a global colour table, the looping extension
// and `frames`; the trailer ends it unless `trailer` is false.
inline QByteArray gif(const QSize &canvas, const QVector<Frame> &frames, bool trailer = true)
{
    QByteArray bytes = "GIF89a" + le16(canvas.width()) + le16(canvas.height()) + QByteArray("\x81\x00\x00", 3)
                       + colourTable() + QByteArray("\x21\xFF\x0BNETSCAPE2.0\x03\x01\x00\x00\x00", 19);
    for (const Frame &f : frames)
        bytes += frame(f);
    return trailer ? bytes + '\x3B' : bytes;
}

// `count` frames of `rect`, each shown `delay` hundredths of a second.
inline QVector<Frame> frames(int count, const QRect &rect, int delay = 10)
{
    Frame f;
    f.rect = rect;
    f.delay = delay;
    return QVector<Frame>(count, f);
}

// The same, every pixel coded, with `extraClears` clear codes more before
// every two: the frames that cost the player most to decode.
inline QVector<Frame> codedFrames(int count, const QRect &rect, int delay, int extraClears = 0)
{
    QVector<Frame> all = frames(count, rect, delay);
    for (Frame &f : all) {
        f.codedPixels = rect.width() * rect.height();
        f.extraClears = extraClears;
    }
    return all;
}

// An extension of `label` (0xFE a comment, 0x01 plain text, 0xFF an
// application's) holding `bytes` bytes in sub-blocks of 255.
inline QByteArray extension(char label, int bytes, const QByteArray &first = QByteArray())
{
    QByteArray out = QByteArray(1, '\x21') + label;
    if (!first.isEmpty())
        out += char(first.size()) + first;
    for (int left = bytes; left > 0; left -= 255)
        out += char(qMin(left, 255)) + QByteArray(qMin(left, 255), 'x');
    return out + '\0';
}

// The LZW data of a frame (code size 2, then sub-blocks) that costs a
// decoder far more than its size says: codes that fill the code table, each
// one a pixel longer than the last, then `longCodes` times the longest
// (4095), each of which unwinds 4,091 pixels, outside a small frame. Two
// million long codes are 3 MB that decode 8 billion pixels.
inline QByteArray longCodeData(qint64 longCodes)
{
    constexpr int clear = 4, end = 5;
    QByteArray codes;
    quint32 bits = 0;
    int held = 0;
    const auto put = [&](int code, int width) {
        bits |= quint32(code) << held;
        held += width;
        while (held >= 8) {
            codes.append(char(bits & 0xFF));
            bits >>= 8;
            held -= 8;
        }
    };
    codes.reserve(int(longCodes * 3 / 2 + 8192));
    int width = 3;
    put(clear, width);
    put(1, width); // the first pixel, which adds no code
    // Each code is the one the decoder is about to add: the last string and
    // its first pixel again. The width grows as the decoder's does.
    for (int next = 6; next < 4096; ++next) {
        put(next, width);
        if (next + 1 >= (1 << width) && width < 12)
            ++width;
    }
    for (qint64 n = 0; n < longCodes; ++n)
        put(4095, 12);
    put(end, 12);
    if (held > 0)
        codes.append(char(bits & 0xFF));
    QByteArray data(1, char(2));
    for (int at = 0; at < codes.size(); at += 255) {
        const int length = qMin(255, codes.size() - at);
        data.append(char(length)).append(codes.constData() + at, length);
    }
    return data.append('\0');
}

// A still GIF of one 1 x 1 frame whose data is longCodeData(longCodes): a
// picture of one pixel that keeps a decoder busy for as long as it is made
// to (about 20 ms for each thousand long codes here).
inline QByteArray slowStill(qint64 longCodes)
{
    QByteArray bytes = "GIF89a" + le16(1) + le16(1) + QByteArray("\x81\x00\x00", 3) + colourTable();
    bytes += '\x2C' + le16(0) + le16(0) + le16(1) + le16(1) + QByteArray(1, '\0');
    return bytes + longCodeData(longCodes) + '\x3B';
}

} // namespace gifbytes
