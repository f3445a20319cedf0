#pragma once
// GIF files written byte by byte, for tests and benchmarks: the toolkit has
// no GIF writer.
//
// Each frame is coded with LZW codes of one pixel each, with a clear code
// after every two, so the code width never grows: larger than a real
// writer's output, but every decoder reads it, and it is what costs a
// decoder most for each pixel. A frame larger than `codedPixels` codes only
// its first pixels and ends its data there, as a file that declares a huge
// frame and holds little does; `extraClears` more clear codes before every
// two pixels make data that the decoder must parse and that draws nothing.
//
// Further down: a real LZW writer for ordinary animations (ordinary()), and
// the crafted files that cost a player far more than their counts say
// (longStrings(), controlChains(), shortControl frames).

#include <QByteArray>
#include <QImage>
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
    int disposal = 0;         // what happens to the frame after it is shown (0 to 7)
    int transparent = -1;     // the colour index drawn as transparent; -1: none
    int controlSize = 4;      // the bytes of the control extension's first sub-block
    qint64 controlChain = 0;  // bytes of sub-blocks more after it
    QByteArray data{};        // the LZW data (code size to terminator), when not the coded pixels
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

// `bytes` bytes in sub-blocks of 255 (the last one shorter), without the
// terminator.
inline QByteArray filler(qint64 bytes, char fill = 'x')
{
    QByteArray out;
    out.reserve(int(bytes + bytes / 255 + 1));
    for (qint64 left = bytes; left > 0; left -= 255) {
        const int length = int(qMin(left, qint64(255)));
        out.append(char(length)).append(QByteArray(length, fill));
    }
    return out;
}

// A graphic control extension: its first sub-block of `f.controlSize`
// bytes (the packed flags, the delay, the transparent index, zeros after;
// cut where it is shorter), then `f.controlChain` bytes more.
inline QByteArray control(const Frame &f)
{
    const char packed = char((f.disposal & 7) << 2 | (f.transparent >= 0 ? 1 : 0));
    QByteArray first = packed + le16(f.delay) + char(qMax(0, f.transparent));
    first = first.leftJustified(f.controlSize, '\0', true);
    if (first.isEmpty()) // no sub-block: the terminator at once
        return QByteArray("\x21\xF9\x00", 3);
    return QByteArray("\x21\xF9", 2) + char(first.size()) + first + filler(f.controlChain) + '\0';
}

inline QByteArray frame(const Frame &f)
{
    QByteArray bytes;
    if (f.delay >= 0)
        bytes += control(f);
    bytes += '\x2C' + le16(f.rect.x()) + le16(f.rect.y()) + le16(f.rect.width()) + le16(f.rect.height());
    bytes += f.localTable ? '\x81' + colourTable() : QByteArray(1, '\0');
    if (!f.data.isEmpty())
        return bytes + f.data;
    return bytes + frameData(qMin(qint64(f.rect.width()) * f.rect.height(), qint64(f.codedPixels)), f.extraClears);
}

// The looping extension: play `loops` times more (0: for ever).
inline QByteArray looping(int loops)
{
    return QByteArray("\x21\xFF\x0BNETSCAPE2.0\x03\x01", 16) + le16(loops) + '\0';
}

// A GIF89a of `canvas` with a global colour table, the looping extension
// (none where `loops` is negative) and `frames`; the trailer ends it unless
// `trailer` is false.
inline QByteArray gif(const QSize &canvas, const QVector<Frame> &frames, bool trailer = true, int loops = 0)
{
    QByteArray bytes = "GIF89a" + le16(canvas.width()) + le16(canvas.height()) + QByteArray("\x81\x00\x00", 3)
                       + colourTable();
    if (loops >= 0)
        bytes += looping(loops);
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
    return out + filler(bytes) + '\0';
}

// --- LZW data as a decoder reads it

// Writes LZW codes with the width the toolkit's decoder reads them at:
// 3 bits after a clear code (the code size of four colours, plus one), one
// more each time the decoder's table reaches the next power of two, at most
// 12; the table stops growing at 4096 entries.
class Codes
{
public:
    static constexpr int clear = 4;
    static constexpr int end = 5;

    void put(int code)
    {
        bits |= quint64(code) << held;
        held += width;
        while (held >= 8) {
            bytes.append(char(bits & 0xFF));
            bits >>= 8;
            held -= 8;
        }
        if (code == clear) {
            next = end + 1;
            width = 3;
            first = true;
        } else if (first) {
            first = false; // the first code after a clear adds no entry
        } else if (next < 4096) {
            ++next;
            if (next >= (1 << width) && width < 12)
                ++width;
        }
    }

    // The next entry the decoder's table adds.
    int nextEntry() const { return next; }

    // The data sub-blocks: the code size first, the terminator last, after
    // the end code.
    QByteArray data()
    {
        put(end);
        QByteArray codes = bytes;
        if (held > 0)
            codes.append(char(bits & 0xFF));
        QByteArray out(1, char(2));
        out.reserve(codes.size() + codes.size() / 255 + 3);
        for (int at = 0; at < codes.size(); at += 255) {
            const int length = qMin(255, codes.size() - at);
            out.append(char(length)).append(codes.constData() + at, length);
        }
        return out.append('\0');
    }

private:
    QByteArray bytes;
    quint64 bits = 0;
    int held = 0;
    int width = 3;
    int next = end + 1;
    bool first = true;
};

// The LZW data of `pixels` (colour indexes 0 to 3) as a GIF writer codes it:
// the longest string the table knows, a new entry after each code, a clear
// code when the table is full.
inline QByteArray lzw(const QByteArray &pixels)
{
    Codes codes;
    codes.put(Codes::clear);
    if (pixels.isEmpty())
        return codes.data();
    // The entry that follows each entry with each colour; 0: none yet.
    QVector<quint16> child(4096 * 4, 0);
    int prefix = pixels.at(0) & 3;
    int next = Codes::end + 1;
    for (int i = 1; i < pixels.size(); ++i) {
        const int colour = pixels.at(i) & 3;
        const int known = child[prefix * 4 + colour];
        if (known != 0) {
            prefix = known;
            continue;
        }
        codes.put(prefix);
        child[prefix * 4 + colour] = quint16(next++);
        prefix = colour;
        if (next == 4096) {
            codes.put(Codes::clear);
            child.fill(0);
            next = Codes::end + 1;
        }
    }
    codes.put(prefix);
    return codes.data();
}

// --- ordinary animations

// `count` frames covering a canvas of `size`, each shown `delay`
// hundredths of a second, frame n's pixel at (x, y) in colour
// colour(n, x, y) (1 to 3), coded as a GIF writer codes them.
template <typename Colour>
QByteArray drawn(const QSize &size, int count, int delay, Colour colour)
{
    QVector<Frame> all;
    for (int n = 0; n < count; ++n) {
        QByteArray pixels(size.width() * size.height(), '\0');
        char *p = pixels.data();
        for (int y = 0; y < size.height(); ++y) {
            for (int x = 0; x < size.width(); ++x)
                *p++ = char(colour(n, x, y));
        }
        Frame f;
        f.rect = QRect(QPoint(0, 0), size);
        f.delay = delay;
        f.data = lzw(pixels);
        all.append(f);
    }
    return gif(size, all);
}

// Frame n's bands of red, green and blue 40 pixels wide, slanted, moved
// 10 pixels a frame.
inline int band(int n, int x, int y)
{
    return 1 + (x + y / 2 + 10 * n) / 40 % 3;
}

// `count` frames covering a canvas of `size`, each shown `delay`
// hundredths of a second: moving bands (band()). An animation as users
// make them: 1000 x 500 at 8 frames of 0.04 s, 800 x 600 at 40 frames of
// 0.08 s.
inline QByteArray ordinary(const QSize &size, int count, int delay)
{
    return drawn(size, count, delay, [](int n, int x, int y) { return band(n, x, y); });
}

// The same animation with every frame's number written on it, to be read
// back from a frame shown at any size (numberShown()): four blocks along
// the top, each a quarter of the width wide and a tenth of the height
// high, red, green or blue for a digit of the number in threes (the most
// significant first). Up to 81 frames.
inline QByteArray numbered(const QSize &size, int count, int delay)
{
    const int blockWidth = size.width() / 4;
    const int blockHeight = qMax(1, size.height() / 10);
    return drawn(size, count, delay, [=](int n, int x, int y) {
        const int block = x / blockWidth;
        if (y >= blockHeight || block >= 4)
            return band(n, x, y);
        int digit = n;
        for (int i = block; i < 3; ++i)
            digit /= 3;
        return 1 + digit % 3;
    });
}

// The number numbered() wrote on `frame`, however it was scaled; -1 where
// it carries none (a clear stand-in shown while a frame is made).
inline int numberShown(const QImage &frame)
{
    if (frame.width() < 8 || frame.height() < 20)
        return -1;
    int number = 0;
    for (int block = 0; block < 4; ++block) {
        // The middle of the block, clear of the blending at its edges.
        const QRgb c = frame.pixel(frame.width() * (2 * block + 1) / 8, frame.height() / 20);
        const int red = qRed(c), green = qGreen(c), blue = qBlue(c);
        int digit = -1;
        if (red > 200 && green < 55 && blue < 55)
            digit = 0;
        else if (green > 200 && red < 55 && blue < 55)
            digit = 1;
        else if (blue > 200 && red < 55 && green < 55)
            digit = 2;
        if (digit < 0)
            return -1;
        number = number * 3 + digit;
    }
    return number;
}

// --- crafted animations

// The LZW data of a 1 x 1 frame that costs a decoder most for each byte:
// codes that fill the table with ever longer strings of one colour (entry
// 4095 is 4,091 pixels long), then `repeats` times the last, each of which
// the decoder unwinds pixel by pixel, all outside the frame.
inline QByteArray longStringData(qint64 repeats)
{
    Codes codes;
    codes.put(Codes::clear);
    codes.put(1);
    while (codes.nextEntry() < 4096)
        codes.put(codes.nextEntry()); // the entry being made: one pixel longer than the last
    for (qint64 n = 0; n < repeats; ++n)
        codes.put(4095);
    return codes.data();
}

// A GIF of about `bytes` bytes whose `count` frames of 1 x 1 on a 1 x 1
// canvas, shown 0.02 s each, hold long-string data (longStringData()):
// about 2,700 pixels of decoding for each byte. Tens of KB make a player
// decode for seconds a second; one frame of 3 MB (two million long codes)
// is a still picture that takes a decoder minutes.
inline QByteArray longStrings(qint64 bytes, int count = 2)
{
    const qint64 fixed = gif({1, 1}, {}).size() + count * (8 + 10 + 12);
    // The table fills in about 5,900 bytes; each repeated code is 12 bits.
    const qint64 repeats = qMax(qint64(0), ((bytes - fixed) / qMax(1, count) - 5'900) * 2 / 3);
    Frame f;
    f.rect = {0, 0, 1, 1};
    f.delay = 2;
    f.data = longStringData(repeats);
    return gif({1, 1}, QVector<Frame>(count, f));
}

// `count` frames of `rect`, each shown `delay` hundredths of a second,
// whose graphic control extensions are `controlSize` bytes long (3: one
// short of the four the format sets).
inline QVector<Frame> shortControl(int count, const QRect &rect, int delay, int controlSize)
{
    QVector<Frame> all = frames(count, rect, delay);
    for (Frame &f : all)
        f.controlSize = controlSize;
    return all;
}

// A GIF of `count` frames of 100 x 100 at 0.1 s whose graphic control
// extensions carry `chainBytes` bytes of sub-blocks each after their four
// bytes: two of 50 MB make a 100 MB file that shows two small frames.
inline QByteArray controlChains(qint64 chainBytes, int count = 2)
{
    QVector<Frame> all = frames(count, {0, 0, 100, 100}, 10);
    for (Frame &f : all)
        f.controlChain = chainBytes;
    return gif({100, 100}, all);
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
