#pragma once
// GIF files written byte by byte, for tests: the toolkit has no GIF writer.
//
// Each frame is coded with LZW codes of one pixel each, with a clear code
// after every two, so the code width never grows: larger than a real
// writer's output, but every decoder reads it. A frame larger than
// `codedPixels` codes only its first pixels and ends its data there, as a
// file that declares a huge frame and holds little does.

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
};

// Four colours: black, red, green, blue.
inline QByteArray colourTable()
{
    return QByteArray("\x00\x00\x00\xff\x00\x00\x00\xff\x00\x00\x00\xff", 12);
}

// The data sub-blocks of a frame of `pixels` pixels in colours 1 to 3, with
// the LZW code size first and the block terminator last.
inline QByteArray frameData(qint64 pixels)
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
        if (p % 2 == 0)
            put(clear);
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
    return bytes + frameData(qMin(qint64(f.rect.width()) * f.rect.height(), qint64(f.codedPixels)));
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

} // namespace gifbytes
