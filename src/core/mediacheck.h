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
    TooLarge,       // over maxPicturePixels, or a sound over maxSoundBytes
    TooLargeToPlay, // over maxAnimationPixels
    TooFastToPlay,  // over maxAnimationPixelsPerSecond
    FileTooLarge,   // a file larger than any picture within the limits, or than its own needs
    Unplayable,     // a WAV sound in a format the sound player does not play
    Abandoned,      // a read stopped before it was done (a newer choice, the window closing)
};

// Whether the file exists, is a regular file (not a folder, a pipe or a
// device) and can be opened for reading.
Verdict access(const QString &path);

// What the first bytes of a file of `fileSize` bytes say of a WAV sound.
//
// The sound player (QSoundEffect, through Qt's own WAV reader) plays
// "RIFF" and "WAVE" with a "fmt " chunk of uncompressed PCM (format 1) of 8,
// 16, 24 or 32 bits a sample, 1 to 6 channels and 1 to 384,000 samples a
// second, then a "data" chunk of at least one whole sample frame. It refuses
// the extensible header (format 0xFFFE, which sox writes for more than 16
// bits or 2 channels) even around PCM, and floating-point and compressed
// formats. It steps from chunk to chunk by their sizes alone: the pad byte
// that follows a chunk of odd size leaves it reading the next chunk's header
// one byte early, and it then waits for ever, as it does on a data chunk cut
// short.
//
// The player is given a plain copy of every sound the user chooses
// (plainWaveHeader() followed by the data), so PCM in an extensible header,
// or behind a pad byte, plays as well. Every other format is Unplayable; a
// data chunk over maxSoundBytes is TooLarge; a file that is no WAV, or a
// damaged or cut one, is WrongKind.
struct WaveLayout
{
    Verdict verdict = Verdict::WrongKind;
    bool playsAsIs = false; // false: only a plain copy plays
    quint16 format = 0;     // the format tag; an extensible header's sub-format
    quint16 channels = 0;
    quint32 rate = 0;
    quint16 bits = 0;
    qint64 dataAt = 0; // where the samples start in the file
    qint64 dataBytes = 0;
};
WaveLayout waveLayout(const QByteArray &start, qint64 fileSize);

// The most sound data a chosen sound may hold: 32 MB, three minutes of CD
// sound (44.1 kHz, 16-bit stereo), 55 s at 96 kHz in 24-bit stereo, 3.5 s
// of the largest frames the player plays (384 kHz, 6 channels of 32 bits).
// A keystroke or an effect lasts a second or two. The effects hold a sound
// whole in memory, and the player writes its copy of it to disk, so this
// bounds both, and the time the copy takes.
constexpr qint64 maxSoundBytes = 32'000'000;

// The 44 bytes that precede the samples of a plain PCM WAV of `layout`'s
// format and data size ("RIFF", "WAVE", a 16-byte "fmt " chunk of format 1,
// the "data" chunk's header); a pad byte follows data of odd size.
QByteArray plainWaveHeader(const WaveLayout &layout);

// How much of the start of a chosen sound file waveLayout() is given: the
// chunks before the data chunk are small in any sound the player plays, so
// only the header is read to judge it, however long the file.
constexpr qint64 waveHeadBytes = 1 << 20;

// Why a sound is refused, as the panel says it after the file's name: what
// the player does not play ("Cannot play 32-bit float.") for an
// Unplayable one, refusal() for the rest; empty for a usable one.
QString soundRefusal(const WaveLayout &layout);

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

// The size that shows a picture or an animation frame of `size` at `width`
// pixels wide with its aspect kept, rounded as the toolkit rounds a
// fast-scaled image (QImage::scaledToWidth, which QMovie's scaled frames
// match); 0 x 0, which has no size to show, for an empty size or one that
// would scale to no rows. Counted in 64 bits: a narrow picture fitted to a
// key can have more rows than an int holds (1 x 40,000,000 is 54 x
// 2,160,000,000); fittedHeight() gives them, fittedToWidth() holds them to
// the largest int.
qint64 fittedHeight(const QSize &size, int width);
QSize fittedToWidth(const QSize &size, int width);

// What the file's own blocks say before a pixel is decoded, given the whole
// file. Usable for anything but a JPEG or a GIF (other checks judge those
// by their header).
//
// A JPEG is walked segment by segment to its scans, and through each scan's
// entropy-coded data (stuffed 0xFF 0x00 bytes and restart markers within
// it) to the end-of-image marker; a JPEG whose data stops before that
// marker is cut (WrongKind). Bytes after it, which phones append, are fine.
//
// A GIF is walked block by block: the header and logical screen, the colour
// tables, the extensions (with the graphic control extension's delay), each
// frame's image descriptor and its LZW data sub-blocks, up to the trailer.
// A GIF whose last frame stops before its data's block terminator is cut
// (WrongKind); one that ends right after a whole frame without the trailer
// shows whole and is kept. The toolkit decodes each frame's LZW data at the
// size the frame declares, whatever the canvas, into a picture the size of
// the canvas; each frame is bounded at the union of its own rectangle and
// the canvas:
//  - an animation's within maxAnimationPixels (TooLargeToPlay), and what
//    the player parses for each frame (its pixels and its LZW data) within
//    maxAnimationPixelsPerSecond in the time the frame is shown, played at
//    `speedPercent` of its own speed (TooFastToPlay);
//  - a still GIF's (one frame) within maxPicturePixels (TooLarge).
Verdict contents(const QByteArray &file, int speedPercent = 100);

// What a GIF's movie is given of it: the header, the logical screen and its
// colour table, and every whole frame with its graphic control extension,
// colour table and LZW data, in the file's order, then the trailer.
// Comments, plain text, other applications' extensions than the looping one
// (NETSCAPE2.0, ANIMEXTS1.0) and whatever follows the trailer are left out:
// the toolkit would parse them again each time the animation loops, and it
// goes on playing frames after the trailer. Empty for bytes that are no GIF.
QByteArray gifMovie(const QByteArray &file);

// The most a second an animation may make the player parse and show while
// it plays, counted in pixels: each frame's pixels (the union of the frame
// and the canvas), its LZW data, which costs about a pixel for every
// lzwBytesPerPixel bytes, and the frame itself, which costs as much as
// framePixels pixels whatever its size. At most half of one core.
//
// Measured here (bench_media's gifPlaying and gifOnTarget: a QMovie on a
// QLabel, and GIFs chosen for the keys and the wallpaper of the window,
// offscreen and on an X server, on a busy 8-core machine), with frames of
// 1000 x 500 whose data codes every pixel and sends a clear code every two
// (0.56 bytes a pixel), and data with 9 to 25 clear codes every two pixels:
// about 25 ns a pixel on the wallpaper (17 to show it, 6 to decode it), 5
// to 6 ns a byte of LZW data, and 1.5 ms a frame on the wallpaper, 3.5 ms on
// the keys, which all show it. 20 megapixels a second at 25 ns is half a
// core: a 1000 x 500 animation of such data at 25 frames a second takes
// 36 to 42 % of a core on the wallpaper (28 % on the keys), one whose data
// holds 25 clear codes every two pixels, at 14 frames a second, 35 to 40 %;
// 1920 x 1080 plays at 8 frames a second, a frame of
// maxAnimationPixels shown for at least 0.21 s.
constexpr qint64 maxAnimationPixelsPerSecond = 20'000'000;
constexpr qint64 lzwBytesPerPixel = 4;
constexpr qint64 framePixels = 100'000;

// The most bytes a picture's file may have: no picture within
// maxPicturePixels needs more, even stored uncompressed at 16 bits a
// channel (400 MB) or as text. A larger file is refused before it is read.
constexpr qint64 maxPictureFileBytes = qint64(1) << 30;

// The most bytes of a picture file that its decoder can need, given its
// format (as QImageReader names it), its first bytes and the size its
// header declares: a BMP's header gives the exact size of its pixels,
// other formats are bounded generously by their pixels, all within
// maxPictureFileBytes. What follows is never read.
qint64 neededFileBytes(const QByteArray &format, const QByteArray &head, const QSize &size);

// How long the toolkit shows a GIF frame whose graphic control extension
// asks for `hundredths` of a second: delays of 0 and 1 are taken as 10, as
// browsers do, so no frame plays at once and 50 frames a second is the
// fastest. A frame without its own extension keeps the last one's delay;
// before the first, 100 ms.
constexpr int gifDelayMs(int hundredths)
{
    return (hundredths < 2 ? 10 : hundredths) * 10;
}

enum class Kind { Picture, Sound };

// The message the panel shows for a refused file; empty for a usable one.
QString refusal(Verdict verdict, Kind kind);

} // namespace mediacheck
