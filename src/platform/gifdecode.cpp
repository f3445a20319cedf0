#include "stilldecode.h"

#include "mediacheck.h"

#include <QVector>

#include <cstring>

#include <vector>

namespace stilldecode {

namespace {

// The bytes of a GIF, walked; before it takes each sub-block it asks
// whether the decode is still wanted.
class Walk
{
public:
    Walk(const QByteArray &bytes, const Going &going) : bytes_(bytes), going_(going) {}

    // False once the bytes end; the outcome then says Cut.
    bool take(int count, const uchar *&at)
    {
        if (at_ + count > bytes_.size()) {
            outcome_ = Outcome::Cut;
            return false;
        }
        at = reinterpret_cast<const uchar *>(bytes_.constData()) + at_;
        at_ += count;
        return true;
    }
    bool byte(int &value)
    {
        const uchar *at = nullptr;
        if (!take(1, at))
            return false;
        value = at[0];
        return true;
    }
    bool word(int &value)
    {
        const uchar *at = nullptr;
        if (!take(2, at))
            return false;
        value = at[0] | at[1] << 8;
        return true;
    }
    // The next data sub-block; empty at the terminator.
    bool subBlock(const uchar *&at, int &length)
    {
        if (!going_()) {
            outcome_ = Outcome::Stopped;
            return false;
        }
        return byte(length) && take(length, at);
    }
    bool skipSubBlocks()
    {
        const uchar *at = nullptr;
        for (int length = 1; length > 0;) {
            if (!subBlock(at, length))
                return false;
        }
        return true;
    }
    Outcome outcome() const { return outcome_; }
    void damaged() { outcome_ = Outcome::Damaged; }

private:
    const QByteArray &bytes_;
    const Going &going_;
    qint64 at_ = 0;
    Outcome outcome_ = Outcome::Damaged;
};

QVector<QRgb> colourTable(Walk &walk, int packed, bool &ok)
{
    QVector<QRgb> table;
    if (!(packed & 0x80))
        return table;
    const int count = 2 << (packed & 7);
    const uchar *at = nullptr;
    ok = walk.take(count * 3, at);
    if (ok) {
        for (int i = 0; i < count; ++i, at += 3)
            table.append(qRgb(at[0], at[1], at[2]));
    }
    return table;
}

// Where a frame's pixels go, in the order they come: row by row, or in a
// GIF's four passes when interlaced. Pixels outside the canvas are
// dropped.
class Pixels
{
public:
    Pixels(QImage &canvas, const QRect &frame, bool interlaced, const QVector<QRgb> &table, int transparent)
        : canvas_(canvas), frame_(frame), interlaced_(interlaced), table_(table), transparent_(transparent)
    {
        row_ = rowAt(0);
    }
    void put(int index)
    {
        if (done())
            return;
        const int x = frame_.x() + column_;
        if (index != transparent_ && row_ && x < canvas_.width())
            row_[x] = index < table_.size() ? table_.at(index) : qRgb(0, 0, 0);
        if (++column_ == frame_.width()) {
            column_ = 0;
            ++line_;
            row_ = done() ? nullptr : rowAt(line_);
        }
    }
    bool done() const { return line_ >= frame_.height(); }

private:
    // The canvas row of the frame's `line`th row to come.
    QRgb *rowAt(int line) const
    {
        int y = line;
        if (interlaced_) {
            static const int starts[] = {0, 4, 2, 1};
            static const int steps[] = {8, 8, 4, 2};
            for (int pass = 0; pass < 4; ++pass) {
                const int rows = (frame_.height() - starts[pass] + steps[pass] - 1) / steps[pass];
                if (y < rows) {
                    y = starts[pass] + y * steps[pass];
                    break;
                }
                y -= qMax(0, rows);
            }
        }
        y += frame_.y();
        return y < canvas_.height() ? reinterpret_cast<QRgb *>(canvas_.scanLine(y)) : nullptr;
    }

    QImage &canvas_;
    const QRect frame_;
    const bool interlaced_;
    const QVector<QRgb> &table_;
    const int transparent_;
    int column_ = 0;
    int line_ = 0;
    QRgb *row_ = nullptr;
};

// The LZW data of a frame, decoded until the frame's pixels are all set, its
// end code or the end of its data, whichever comes first; pixels beyond
// the frame are dropped. What is left of the data after that is skipped
// by its sub-blocks' lengths, not decoded: a file may repeat a code that
// spells thousands of pixels millions of times after a frame of one.
// Pixels no code reached keep the canvas's colour.
bool decodeLzw(Walk &walk, Pixels &pixels)
{
    int codeSize = 0;
    if (!walk.byte(codeSize))
        return false;
    if (codeSize < 1 || codeSize > 11) {
        walk.damaged();
        return false;
    }
    constexpr int most = 4096;
    const int clear = 1 << codeSize;
    const int end = clear + 1;
    std::vector<quint16> prefix(most);
    std::vector<uchar> suffix(most);
    std::vector<uchar> spelt(most);
    int width = codeSize + 1;
    int next = clear + 2;
    int previous = -1;
    uchar first = 0;
    quint32 bits = 0;
    int held = 0;
    bool ended = false;
    const uchar *block = nullptr;
    for (int length = 1; length > 0;) {
        if (ended)
            return walk.skipSubBlocks();
        if (!walk.subBlock(block, length))
            return false;
        for (int i = 0; i < length && !ended; ++i) {
            bits |= quint32(block[i]) << held;
            held += 8;
            while (held >= width && !ended) {
                const int code = int(bits & ((1u << width) - 1));
                bits >>= width;
                held -= width;
                if (code == clear) {
                    width = codeSize + 1;
                    next = clear + 2;
                    previous = -1;
                    continue;
                }
                if (code == end || code > next || (previous < 0 && code >= clear)) {
                    ended = true; // the frame ends here; what came stays
                    break;
                }
                // The string of `code` (of the previous one and its first
                // byte where it is the entry being made), spelt backwards.
                int count = 0;
                int c = code == next ? previous : code;
                if (code == next)
                    spelt[count++] = first;
                while (c >= clear) {
                    spelt[count++] = suffix[size_t(c)];
                    c = prefix[size_t(c)];
                }
                spelt[count++] = uchar(c);
                first = uchar(c);
                while (count > 0 && !pixels.done())
                    pixels.put(spelt[size_t(--count)]);
                if (pixels.done()) {
                    ended = true;
                    break;
                }
                if (previous >= 0 && next < most) {
                    prefix[size_t(next)] = quint16(previous);
                    suffix[size_t(next)] = first;
                    if (++next == 1 << width && width < 12)
                        ++width;
                }
                previous = code;
            }
        }
    }
    return true;
}

// Whether `bytes` start as a GIF does ("GIF87a" or "GIF89a"), as far as
// they go; a few bytes that do are a GIF cut short.
bool gifSignature(const QByteArray &bytes)
{
    const int length = qMin(bytes.size(), 6);
    return std::memcmp(bytes.constData(), "GIF87a", size_t(length)) == 0
           || std::memcmp(bytes.constData(), "GIF89a", size_t(length)) == 0;
}

// Whether the program holds a canvas of `size` decoded: the same bound as
// for any still picture, decided before a byte of it is allocated. A
// header's two words alone could ask for 65535 x 65535, and a frame's
// place as much where the header gives no canvas.
bool heldWhole(const QSize &size)
{
    return mediacheck::decodedSize(size, 32) == mediacheck::Verdict::Usable;
}

} // namespace

Outcome gif(const QByteArray &bytes, const Going &going, QImage &image)
{
    image = QImage();
    if (!gifSignature(bytes))
        return Outcome::Damaged;
    Walk walk(bytes, going);
    const uchar *header = nullptr;
    int width = 0, height = 0, packed = 0, background = 0, aspect = 0;
    if (!walk.take(6, header) || !walk.word(width) || !walk.word(height) || !walk.byte(packed)
        || !walk.byte(background) || !walk.byte(aspect))
        return walk.outcome();
    bool ok = true;
    const QVector<QRgb> global = colourTable(walk, packed, ok);
    if (!ok)
        return walk.outcome();
    int transparent = -1;
    for (;;) {
        int introducer = 0;
        if (!walk.byte(introducer))
            return walk.outcome();
        if (introducer == 0x21) {
            int label = 0;
            if (!walk.byte(label))
                return walk.outcome();
            const uchar *block = nullptr;
            int length = 0;
            if (label == 0xF9) { // the graphic control: its transparent colour
                if (!walk.subBlock(block, length))
                    return walk.outcome();
                if (length >= 4)
                    transparent = (block[0] & 1) ? block[3] : -1;
                if (length > 0 && !walk.skipSubBlocks())
                    return walk.outcome();
            } else if (!walk.skipSubBlocks()) {
                return walk.outcome();
            }
            continue;
        }
        if (introducer != 0x2C)
            return Outcome::Damaged; // the trailer, or no block: no frame
        int left = 0, top = 0, frameWidth = 0, frameHeight = 0, framePacked = 0;
        if (!walk.word(left) || !walk.word(top) || !walk.word(frameWidth) || !walk.word(frameHeight)
            || !walk.byte(framePacked))
            return walk.outcome();
        const QRect frame(left, top, frameWidth, frameHeight);
        if (frame.isEmpty())
            return Outcome::Damaged;
        const QSize canvas = mediacheck::gifCanvas(bytes);
        if (!heldWhole(canvas))
            return Outcome::TooLarge;
        const QVector<QRgb> local = colourTable(walk, framePacked, ok);
        if (!ok)
            return walk.outcome();
        QImage decoded(canvas, transparent >= 0 ? QImage::Format_ARGB32 : QImage::Format_RGB32);
        if (decoded.isNull())
            return Outcome::Damaged;
        // The canvas is filled row by row, asking before every 16th row.
        const QRgb fill = transparent >= 0 ? 0 : background < global.size() ? global.at(background) : qRgb(0, 0, 0);
        for (int y = 0; y < canvas.height(); ++y) {
            if (y % 16 == 0 && !going())
                return Outcome::Stopped;
            QRgb *row = reinterpret_cast<QRgb *>(decoded.scanLine(y));
            std::fill(row, row + canvas.width(), fill);
        }
        Pixels pixels(decoded, frame, framePacked & 0x40, local.isEmpty() ? global : local, transparent);
        if (!decodeLzw(walk, pixels))
            return walk.outcome();
        image = decoded;
        return Outcome::Decoded;
    }
}

} // namespace stilldecode
