#pragma once
// Checks of the pictures and sounds that the user picks for the keys, the
// wallpaper, the end-of-key animation and the keystroke and effect sounds,
// before anything changes: a file that is not there, cannot be read, is not
// of the right kind, is damaged or is a picture too large to show is refused
// with a short message, and the previous choice stays.

#include <QByteArray>
#include <QSize>
#include <QString>

namespace mediacheck {

enum class Verdict {
    Usable,
    Missing,
    NotAFile,
    Unreadable,
    WrongKind,
    TooLarge,       // over maxPicturePixels
    TooLargeToPlay, // over maxAnimationPixels
};

// Whether the file exists, is a regular file (not a folder, a pipe or a
// device) and can be opened for reading.
Verdict access(const QString &path);

// Whether the first bytes of a file of `fileSize` bytes hold a WAV sound
// that the sound player plays: "RIFF" and "WAVE", a "fmt " chunk of
// uncompressed PCM (format 1) with 8, 16, 24 or 32 bits a sample, 1 to 6
// channels and 1 to 384,000 samples a second, then a "data" chunk of at
// least one whole sample frame that the file holds to its end. The player
// refuses floating-point, extensible and compressed formats, and waits for
// ever on a data chunk cut short. It steps from chunk to chunk by their
// sizes alone (without the pad byte after an odd size), and so does this.
Verdict wave(const QByteArray &start, qint64 fileSize);

// How much of a sound file wave() is given: the chunks before the data
// chunk are small in any sound the player plays.
constexpr qint64 waveHeadBytes = 1 << 20;

// Access, then wave() on the file's first bytes.
Verdict sound(const QString &path);

// The canvas a GIF's header declares (its "logical screen"): the reader
// decodes every frame at this size, however small the frames drawn on it.
// Invalid for bytes that are no GIF header.
QSize gifCanvas(const QByteArray &head);

// How many pixels a still picture may have: 50 megapixels (200 MB once
// decoded) takes the photos of today's cameras and phones. A still picture
// is read off the window's thread and kept only as far as its target shows
// it, so its format does not matter.
constexpr qint64 maxPicturePixels = 50'000'000;

// The most pixels a frame of an animation may be decoded or shown at: while
// it plays, every frame is decoded whole on the window's thread in the time
// the frame is shown. About 4 megapixels: a 2560 x 1600 screen.
constexpr qint64 maxAnimationPixels = 2560 * 1600;

// Whether a picture whose frames are decoded at `decoded` (its header's
// size, or a GIF's larger canvas) can be shown. A still picture stays within
// maxPicturePixels (TooLarge). Every size of an animation, its own and,
// where `fitWidth` > 0, fitted to that width, stays within
// maxAnimationPixels (TooLargeToPlay). WrongKind for a picture without a
// size.
Verdict shownSize(const QSize &decoded, int fitWidth, bool animated);

// The size that shows a picture of `size` at `width` pixels wide with its
// aspect kept, rounded as the toolkit rounds a fast-scaled image
// (QImage::scaledToWidth); 0 x 0 for an empty size or one that would scale
// to no rows.
QSize fittedToWidth(const QSize &size, int width);

// What the file's own blocks say before a pixel is decoded, given the whole
// file: a JPEG whose data stops before its end marker or a GIF whose last
// frame is cut is WrongKind; a GIF whose frames are too large to play, or
// too many pixels a second, is TooLargeToPlay. Usable for anything else.
Verdict contents(const QByteArray &file);

enum class Kind { Picture, Sound };

// The message the panel shows for a refused file; empty for a usable one.
QString refusal(Verdict verdict, Kind kind);

} // namespace mediacheck
