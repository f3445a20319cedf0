#pragma once
// A BMP's layout, read in one place: the check of a chosen file
// (contents()), its header (pictureHeader()), the bytes a read takes of it
// (neededFileBytes()) and the program's decoder (stilldecode::bmp) all
// take it from bmpLayout(), and walk its run-length codes with bmpRuns(),
// or piece by piece as a chosen file is read (BmpRunWalk).

#include "mediacheck.h"

#include <QByteArray>

#include <functional>

namespace mediacheck {

// What a BMP's headers say of its pixels, checked against the bytes given.
//
// The headers read: OS/2's of 12 bytes (sizes of 16 bits, no compression)
// and of 64, the information header of 40 and its versions of 52, 56, 108
// and 124 bytes. The pixels: indexes of 1, 4 and 8 bits into a palette, 16,
// 24 and 32 bits a pixel with or without bit fields (which OS/2's larger
// header does not have), run-length codes of 8 and 4 bits; stored from the
// bottom row up, or from the top down where the height is negative.
//
// The palette lies between the headers and the pixels: as many colours as
// the header declares (as the bits allow where it declares none), as far as
// they fit before the pixels' offset (an OS/2 BMP's palette may be shorter
// than its bits allow). An offset at or before the palette's start leaves
// no room for any of them: the file leaves the palette out of its offset,
// and the pixels follow the whole palette. Rows stored uncompressed are
// padded to 4 bytes; every pixel is there when only the last row's padding
// is missing.
struct BmpLayout
{
    // How far the bytes given hold what the headers declare: the first
    // fault met as they are read, or Whole. The fields are set as far as
    // the reading went.
    enum class Read {
        More,     // the bytes stop within the headers: the file header, the information
                  // header, and the masks that follow one of 40 bytes
        Damaged,  // another signature or size of header, no width or height, bits or a
                  // coding not read, more than 256 colours, the pixels inside the headers
        TooLarge, // a size decodedSize() refuses at 32 bits a pixel; nothing past it is read
        Cut,      // the bytes stop before the palette's colours or the stored rows end
        Whole,    // all there; run-length codes are walked by bmpRuns()
    };
    enum Compression : quint32 { None = 0, Runs8 = 1, Runs4 = 2, BitFields = 3 };

    Read read = Read::More;
    int width = 0;
    int height = 0;       // held to the largest int
    bool topDown = false; // a negative height: the first row stored is the top one
    int bits = 0;
    quint32 compression = None;
    // Where each channel of a pixel of 16 or 32 bits lies: red, green,
    // blue, alpha (none where 0). Bit fields give them; else 5 bits each
    // at 16 bits a pixel, 8 at 32.
    quint32 masks[4] = {0xFF0000, 0xFF00, 0xFF, 0};
    qint64 paletteAt = 0;  // the palette's first colour
    int entryBytes = 4;    // blue, green, red and a byte unused; 3 in OS/2's header of 12 bytes
    int colours = 0;       // the palette's colours before the pixels
    qint64 pixelsAt = 0;
    qint64 rowBytes = 0;   // a row stored uncompressed, padded to 4 bytes

    bool runLength() const { return compression == Runs8 || compression == Runs4; }
    // The header has a size of the picture: the stages past Damaged.
    bool sized() const { return read != Read::More && read != Read::Damaged; }
    // The row of the picture that the `stored`th row of the file fills.
    int rowOf(int stored) const { return topDown ? stored : height - 1 - stored; }
    // Where the rows stored uncompressed end: the last row's padding is not
    // needed.
    qint64 rowsEnd() const { return pixelsAt + rowBytes * (height - 1) + (qint64(width) * bits + 7) / 8; }
};

// The layout of the BMP whose first bytes are `bytes`: the whole file, or
// its first bytes for what the headers say (any stage past Damaged gives
// the size, the coding and where the pixels start).
BmpLayout bmpLayout(const QByteArray &bytes);

// A code of a BMP's run-length pixels, as bmpRuns() meets it. Each is two
// bytes: a run (a count, then an index, or at 4 bits two indexes in turn),
// or 0 and an escape: 0 ends the row, 1 the picture, 2 moves right and up
// by the two bytes that follow, and more spells out that many indexes,
// padded to two bytes. Pixels past a row's end are dropped.
struct BmpRun
{
    bool moves = false; // a row's end or a move: no pixels; the codes go on at (x, stored)
    int stored = 0;     // the row of the file it lies in, counted as stored
    int x = 0;          // its first pixel in the row
    int count = 0;      // the pixels it sets within the row
    bool nibbles = false;         // 4 bits an index
    const uchar *spelt = nullptr; // its indexes spelt out; null for a run
    uchar runIndexes = 0;         // a run's index, or at 4 bits its two in turn

    // The index of its `i`th pixel.
    uint index(int i) const
    {
        if (!spelt)
            return nibbles ? (i & 1 ? runIndexes & 15 : runIndexes >> 4) : runIndexes;
        return nibbles ? (spelt[i / 2] >> (i & 1 ? 0 : 4)) & 15 : spelt[i];
    }
};

enum class RunsEnd {
    Ended,   // at the end-of-picture code, or the last row's end
    Cut,     // the bytes stop before that
    Stopped, // `each` said to stop
};

// A walk of the run-length codes of a BMP of `layout` (read Whole from its
// file's first bytes) from its pixels' offset to their end, that goes on
// where it stopped: each call of walk() is given the file's first bytes as
// far as they have been read (never fewer than before), and starts at the
// first code it has not walked, so that a file read a piece at a time has
// each code walked once.
class BmpRunWalk
{
public:
    explicit BmpRunWalk(const BmpLayout &layout);

    // Walks on, giving `each`, where there is one, every code but the
    // end-of-picture one; a code that would read past the bytes' end is Cut
    // before `each` sees it, and is walked whole by the next call. Once
    // Ended, every later call is Ended.
    RunsEnd walk(const QByteArray &bytes, const std::function<bool(const BmpRun &)> &each = {});
    // Where the codes walked end: once Ended, where the picture's codes end
    // (past the end-of-picture code, or the code that ends the last row).
    qint64 at() const { return at_; }

private:
    BmpLayout layout_;
    BmpRun code_;
    qint64 at_;
    bool ended_ = false; // at the end-of-picture code
};

// The walk of a BMP's run-length codes in `bytes`, whole, at once.
RunsEnd bmpRuns(const QByteArray &bytes, const BmpLayout &layout,
                const std::function<bool(const BmpRun &)> &each = {});

} // namespace mediacheck
