#pragma once
// Reading the pictures the user picks, off the window's thread.
//
// A picture's file is opened once, off the window's thread and without
// waiting (chosenfile), read once, checked (its kind, known by its
// signature: BMP, GIF, JPEG or PNG; its own blocks; its size and what it
// takes decoded, from its own header, picturekind.h), and decoded only as
// far as its labels show it: a key shows a picture fitted to its width or
// the part of it the key's size holds, the wallpaper at most the window's
// size. A still picture is turned upright as its file says (a phone's
// portrait photo), and its parts are asked for in upright coordinates. Of
// an animation only the first frame is decoded here; the window's movie
// plays it.
//
// A chosen file is read in pieces that a newer choice or the window's
// closing stops: its header first, refused at once when it declares more
// than a picture may have, then no more bytes than a picture of that format
// and size can need. Decoding stops as well, within a piece of its input or
// a few rows of its output, once the read is no longer wanted or has taken
// more processor time than mediacheck::maxPictureReadCpuNs, and prints
// nothing: JPEGs, PNGs, BMPs, still GIFs and an animation's first frame go
// through decoders of the program's own that stop when asked
// (stilldecode). No library sees a file's bytes before the program's own
// checks have passed them. The bytes read are checked once (mediacheck) and
// are all the window uses afterwards: an animation's movie plays the checked
// bytes it is given (Result::movie), never the file again.
//
// Loads, the reads of a window's pictures, runs them on a small pool that
// outlives the window and hands each result back on the window's thread; a
// newer read of the same target wins over one still under way, and the
// window's closing waits for none.

#include "mediacheck.h"
#include "newestchoice.h"

#include <QImage>
#include <QImageIOHandler>
#include <QRect>
#include <QSize>
#include <QString>
#include <QVector>

#include <functional>
#include <memory>

class QObject;

namespace picturereader {

// What one label shows of a picture.
struct View
{
    enum Kind {
        Fitted,    // scaled to `width` with its aspect kept, then the part `box` shows of that
        Stretched, // the whole picture scaled to `box`, its aspect not kept
        Part,      // the part `box` shows of the picture at its own size
    };
    Kind kind = Part;
    int width = 0;
    QSize box;
    Qt::Alignment alignment = Qt::AlignCenter;
};

// --- the arithmetic, in the picture's upright coordinates

// The part of a picture of `picture` pixels that a label of `box` shows with
// `alignment`, placed as the label places it (QStyle::alignedRect); empty
// when either size is.
QRect shownPart(const QSize &picture, const QSize &box, Qt::Alignment alignment);

// The rectangle of the picture that a view reads and the size it shows it
// at. Nothing larger than the view's box is ever asked for, however large
// the picture or its fitted size.
struct Piece
{
    QRect source;
    QSize size;
};
Piece piece(const QSize &picture, const View &view);

// A file may store its picture turned or mirrored (`turn`, the change that
// makes it upright). A rectangle of the upright picture of `upright` pixels
// in the stored picture's coordinates, and a size as the stored picture
// holds it.
QRect storedRect(const QRect &upright, const QSize &uprightSize, QImageIOHandler::Transformations turn);
QSize storedSize(const QSize &upright, QImageIOHandler::Transformations turn);

// --- the read

struct Request
{
    QString path;          // the file chosen: named in messages, opened only when `bytes` is empty
    QByteArray bytes;      // the file's bytes as an earlier read took them (Result::file)
    QVector<View> views;   // what a still picture is decoded to, one image each
    int fitWidth = 0;      // the width an animation is fitted to (its limit), 0 for none
    // Where the tile of a wallpaper goes, empty for none; a still picture
    // that covers tileBox gets none (its views fill the label, no tile
    // would show under them).
    QString tileFile;
    QSize tileBox;         // the most a tile holds: the window's size
};

struct Result
{
    mediacheck::Verdict verdict = mediacheck::Verdict::Usable;
    bool animated = false;
    QSize size;             // upright; an animation's frames as decoded (a GIF's canvas where larger)
    QVector<QImage> images; // a still picture's, one per view
    QByteArray file;        // the bytes read, once checked: a later request of the same file passes them
    // An animation's checked bytes as its movie plays them: a GIF cut at
    // its trailer, with only the blocks the player needs
    // (mediacheck::gifMovie).
    QByteArray movie;
    QString tileFile;       // written, or empty (none asked for, or a picture that covers the window)
};

// Reads as the request says; `stillWanted` is asked between the pieces and
// steps and before each piece a decoder takes, and a read no longer wanted
// ends early as Abandoned, leaving no tile behind. A read is refused as
// TooSlow once its thread has spent mediacheck::maxPictureReadCpuNs on it.
Result read(const Request &request, const std::function<bool()> &stillWanted = {});

// Removes the tile a result holds, for a result that is not taken.
void dropTile(Result &result);

// The reads of a window's pictures, one slot per target: each read runs on
// a pool of the process's that is never destroyed, two at a time, and its
// result comes back to the window's thread only while it is the slot's
// latest; one superseded or cancelled is dropped with its tile. Its
// destructor tells the reads under way to stop (they do within a piece of
// the file, or of a decoder's input) and returns at once: a read inside a
// call that cannot be stopped ends on its own, drops its result and
// touches nothing of the Loads or the window.
class Loads
{
public:
    static constexpr int slotCount = 8;

    // What a read runs: `read` itself, or a stand-in a test gives.
    using Reader = std::function<Result(const Request &, const std::function<bool()> &)>;

    explicit Loads(Reader reader = Reader());
    ~Loads(); // stops the reads under way without waiting for them
    Loads(const Loads &) = delete;
    Loads &operator=(const Loads &) = delete;

    // Reads `request` off the window's thread and runs `done` with the
    // result on `context`'s thread, unless another read of `slot` started
    // or the slot was cancelled since. `context` must outlive this object.
    void start(int slot, const Request &request, QObject *context, std::function<void(const Result &)> done);
    void cancel(int slot);
    // Whether a read of `slot` is under way or waits for its result to be
    // taken.
    bool pending(int slot) const;
    // Blocks until no read of these is under way; their results may still
    // wait on the window's event loop. For tests: the window never waits.
    void waitForReads();

private:
    Reader reader;
    newestchoice::Choices choices{slotCount};
};

} // namespace picturereader
