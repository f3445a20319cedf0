// The GIF walk: what contents() judges of a GIF, the movie gifMovie()
// makes of it, and the canvas its frames are shown on.
#include "gifwalk.h"

#include <QtEndian>

#include <cstring>
#include <utility>

namespace mediacheck {

bool isGif(const QByteArray &file)
{
    return file.startsWith("GIF87a") || file.startsWith("GIF89a");
}

namespace {

qint64 word(const uchar *bytes, qint64 at)
{
    return qFromLittleEndian<quint16>(bytes + at);
}

// A colour table's bytes, from a packed field whose top bit says it is
// there.
qint64 tableBytes(uchar packed)
{
    return packed & 0x80 ? 3 * (2 << (packed & 7)) : 0;
}

// Past a run of data sub-blocks that starts at `at`, or -1 where the
// bytes stop within it.
qint64 pastSubBlocks(const uchar *bytes, qint64 size, qint64 at)
{
    while (at < size) {
        const int length = bytes[at];
        ++at;
        if (length == 0)
            return at;
        at += length;
    }
    return -1;
}

// What walking a GIF's blocks tells.
struct GifWalk
{
    bool cut = false; // the last frame stops before its data ends
    int frames = 0;
    qint64 largestFrame = 0; // pixels of the largest union of a frame and the canvas
};

// A graphic control extension as the toolkit's decoder (QGifHandler) reads
// it, written back as the one sub-block of four bytes the format sets. The
// decoder keeps the first sub-block's bytes in a small buffer that other
// blocks write as well, and reads the four fields from it whatever the
// sub-block's length:
//  - the packed flags (disposal, transparency) from the first byte;
//  - the delay from the second and third where the block holds them, or 1
//    hundredth (shown 100 ms) from a block of 1 or 2 bytes;
//  - the transparent index from the fourth, or where the block is shorter,
//    what the buffer held there before: the fourth byte of the last
//    control block of 4 or more, of the last application extension's name,
//    the high byte of the last frame's top, or the logical screen's packed
//    field, whichever came last.
// Sub-blocks after the first are skipped unread.
class GifControl
{
public:
    explicit GifControl(uchar screenFlags) : held(screenFlags) { }

    // The control extension whose first sub-block of `length` bytes (1 or
    // more) starts at `block`; `block` holds at least `length` bytes.
    void control(const uchar *block, int length)
    {
        if (length >= 4)
            held = block[3];
        const int delay = length >= 3 ? block[1] | block[2] << 8 : 1;
        pending = QByteArray("\x21\xF9\x04", 3) + char(block[0]) + char(delay & 0xFF) + char(delay >> 8)
                  + char(held) + '\0';
    }
    // An application extension whose name block of `length` bytes starts
    // at `name`.
    void application(const uchar *name, int length)
    {
        if (length >= 4)
            held = name[3];
    }
    // A frame's image descriptor, past its introducer.
    void frame(const uchar *descriptor) { held = descriptor[3]; }

    // The control block the next frame is shown with, rewritten, or nothing;
    // of several before one frame, the last counts.
    QByteArray take() { return std::exchange(pending, QByteArray()); }

private:
    uchar held;
    QByteArray pending;
};

// The loop count as the toolkit reads it (QImageReader::loopCount(), which
// QMovie plays by): from the last application extension in the file whose
// name starts with "NETSCAPE" (other names, "ANIMEXTS1.0" among them, are
// ignored), the second and third bytes of its first sub-block, whatever that
// sub-block's id; where it holds fewer, the name's first bytes ("N", "E")
// stand for the missing ones. An extension whose first sub-block is empty
// says nothing.
class GifLoops
{
public:
    // The application extension whose sub-blocks start at `at` (its name's
    // length), ending before `end`.
    void application(const uchar *bytes, qint64 at, qint64 end)
    {
        const int length = bytes[at];
        if (length < 8 || std::memcmp(bytes + at + 1, "NETSCAPE", 8) != 0)
            return;
        const qint64 next = at + 1 + length;
        if (next >= end || bytes[next] == 0)
            return;
        const int held = bytes[next];
        const int low = held >= 2 ? bytes[next + 2] : 'N';
        const int high = held >= 3 ? bytes[next + 3] : 'E';
        count = low | high << 8;
    }

    // The looping extension the movie is given: the count alone, or
    // nothing where the file has none.
    QByteArray extension() const
    {
        if (count < 0)
            return QByteArray();
        return QByteArray("\x21\xFF\x0BNETSCAPE2.0\x03\x01", 16) + char(count & 0xFF) + char(count >> 8) + '\0';
    }

private:
    int count = -1;
};

// Walks a GIF block by block; where `movie` is given, writes there what the
// player needs (see gifMovie()).
GifWalk walkGif(const QByteArray &file, QByteArray *movie)
{
    GifWalk walk;
    const auto *bytes = reinterpret_cast<const uchar *>(file.constData());
    const qint64 size = file.size();
    if (size < 13) {
        walk.cut = true;
        return walk;
    }
    const qint64 canvasWidth = word(bytes, 6);
    const qint64 canvasHeight = word(bytes, 8);
    const qint64 head = 13 + tableBytes(bytes[10]);
    if (head > size) {
        walk.cut = true;
        return walk;
    }
    GifControl control(bytes[10]);
    GifLoops loops;
    QByteArray frames;
    // Past a control block of no sub-block, the decoder takes the next byte
    // for a sub-block's length and loses its place: the movie ends there.
    bool lost = false;
    qint64 at = head;
    while (at < size) {
        const uchar introducer = bytes[at];
        if (introducer == 0x3B) // trailer
            break;
        if (introducer == 0x21) { // extension: its label, then sub-blocks
            if (at + 2 > size)
                break;
            const uchar label = bytes[at + 1];
            const qint64 end = pastSubBlocks(bytes, size, at + 2);
            if (end < 0) // an extension cut short after the last frame shows nothing more
                break;
            if (label == 0xF9 && bytes[at + 2] == 0)
                lost = true;
            else if (label == 0xF9)
                control.control(bytes + at + 3, bytes[at + 2]);
            else if (label == 0xFF) {
                control.application(bytes + at + 3, bytes[at + 2]);
                loops.application(bytes, at + 2, end);
            }
            at = end;
            continue;
        }
        if (introducer != 0x2C) // what the decoder stops at
            break;
        // A frame: its descriptor, its own colour table, the LZW code size,
        // then its data sub-blocks.
        ++walk.frames;
        if (at + 10 > size) {
            walk.cut = true;
            break;
        }
        const qint64 right = word(bytes, at + 1) + word(bytes, at + 5);
        const qint64 bottom = word(bytes, at + 3) + word(bytes, at + 7);
        walk.largestFrame = qMax(walk.largestFrame, qMax(right, canvasWidth) * qMax(bottom, canvasHeight));
        const qint64 data = at + 10 + tableBytes(bytes[at + 9]) + 1;
        const qint64 end = data <= size ? pastSubBlocks(bytes, size, data) : -1;
        if (end < 0) {
            walk.cut = true;
            break;
        }
        const QByteArray shownWith = control.take();
        control.frame(bytes + at + 1);
        if (movie && !lost)
            frames.append(shownWith).append(file.constData() + at, int(end - at));
        at = end;
    }
    if (movie) {
        const QByteArray looping = loops.extension();
        movie->reserve(int(head + looping.size() + frames.size() + 1));
        movie->append(file.constData(), int(head)).append(looping).append(frames).append('\x3B');
    }
    return walk;
}

} // namespace

Verdict gifContents(const QByteArray &file)
{
    const GifWalk walk = walkGif(file, nullptr);
    if (walk.cut)
        return Verdict::Cut;
    if (walk.frames > 1)
        return walk.largestFrame > maxAnimationPixels ? Verdict::TooLargeToPlay : Verdict::Usable;
    return walk.largestFrame <= maxPicturePixels ? Verdict::Usable : Verdict::TooLarge;
}

int gifFrames(const QByteArray &file)
{
    return isGif(file) ? walkGif(file, nullptr).frames : 0;
}

QSize gifCanvas(const QByteArray &file, bool *more)
{
    if (more)
        *more = false;
    if (!isGif(file))
        return QSize();
    const auto *bytes = reinterpret_cast<const uchar *>(file.constData());
    const qint64 size = file.size();
    const QSize screen = size >= 10 ? QSize(int(word(bytes, 6)), int(word(bytes, 8))) : QSize();
    if (!screen.isEmpty())
        return screen;
    // A side left empty: the first frame's, past the colour table and the
    // extensions before it. Anything else first means no frame.
    qint64 at = size >= 13 ? 13 + tableBytes(bytes[10]) : size + 1;
    while (at >= 0 && at < size) {
        if (bytes[at] == 0x2C) {
            if (at + 9 > size)
                break;
            return QSize(screen.width() > 0 ? screen.width() : int(word(bytes, at + 1) + word(bytes, at + 5)),
                         screen.height() > 0 ? screen.height() : int(word(bytes, at + 3) + word(bytes, at + 7)));
        }
        if (bytes[at] != 0x21)
            return QSize();
        at = at + 2 <= size ? pastSubBlocks(bytes, size, at + 2) : -1;
    }
    if (more)
        *more = true;
    return QSize();
}

QByteArray gifMovie(const QByteArray &file)
{
    if (!isGif(file))
        return QByteArray();
    QByteArray movie;
    walkGif(file, &movie);
    return movie;
}

} // namespace mediacheck
