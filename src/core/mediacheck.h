#pragma once
// Checks of the pictures and sounds that the user picks for the keys, the
// wallpaper, the end-of-key animation and the keystroke and effect sounds,
// before anything changes: a file that is not there, cannot be read, is not
// of the right kind, is damaged or is a picture too large to show is refused
// with a short message, and the previous choice stays.

#include <QByteArray>
#include <QSize>
#include <QString>

#include <functional>

namespace mediacheck {

enum class Verdict {
    Usable,
    Missing,
    NotAFile,
    Unreadable,
    WrongKind,
    TooLarge,       // over maxPicturePixels, or a sound over maxSoundBytes
    TooLargeToPlay, // over maxAnimationPixels
    FileTooLarge,   // a file larger than any picture within the limits, or than its own needs
    Cut,            // a picture or a sound whose file stops before what its header says it holds
    TooLargeDecoded, // a still picture over maxPictureDecodedBytes once decoded
    TooSlow,        // a picture whose read took over maxPictureReadCpuNs
    Unplayable,     // a WAV sound in a format the sound player does not play
    Empty,          // a WAV sound whose data chunk holds no samples
    Abandoned,      // a read stopped before it was done (a newer choice, the window closing)
    NotCopied,      // a sound whose copy for the player could not be written (its folder gone, the disk full)
};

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
// data chunk over maxSoundBytes is TooLarge, one of 0 bytes Empty; a WAV
// whose file ends before its chunks do (its data, its format, or the RIFF
// size it declares) is Cut; a file that is no WAV, or a damaged one (a data
// chunk of part of a sample frame among them), is WrongKind.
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

// The canvas a GIF's frames are decoded on, and shown at, as the toolkit's
// reader makes it: each side of the logical screen its header declares,
// or where the screen leaves a side 0, the first frame's extent on that
// side (its left plus its width, its top plus its height). Every frame is
// decoded at this size, however small the frames drawn on it; a frame
// that reaches past it is cut there. Invalid for bytes that are no GIF,
// for bytes that stop before the first frame's descriptor where a side
// needs it (`more`, where given, is then set), and for a file with a side
// left empty and no frame.
QSize gifCanvas(const QByteArray &file, bool *more = nullptr);

// How many pixels a still picture may have: 50 megapixels takes the photos
// of today's cameras and phones. A still picture is read off the window's
// thread and kept only as far as its target shows it; while it is read, it
// is held whole once decoded, which maxPictureDecodedBytes bounds.
constexpr qint64 maxPicturePixels = 50'000'000;

// The most memory a still picture may take while it is read: its pixels as
// the toolkit decodes them (8 bytes a pixel for 16 bits a channel, 4 for
// colour, 1 for grey or a palette), and, for a picture of fewer than 32 bits
// a pixel, the copy at 4 bytes a pixel that scaling it needs. 250 MB takes
// every picture of 8 bits a channel up to maxPicturePixels (a 50-megapixel
// grey PNG: 50 MB and its 200 MB copy), and one of 16 bits a channel up to
// 31 megapixels (41 for grey). Told from the header, before the rest of the
// file is read; a larger one is refused as TooLargeDecoded.
constexpr qint64 maxPictureDecodedBytes = 250'000'000;

// What reading a still picture of `size` pixels takes in memory, decoded at
// `bitsPerPixel` as the toolkit says it decodes it (0 where it does not say:
// taken as 32), as maxPictureDecodedBytes counts it.
qint64 decodedBytes(const QSize &size, int bitsPerPixel);

// Whether a still picture of `size` pixels, decoded at `bitsPerPixel`, can
// be read: shownSize(), then TooLargeDecoded over maxPictureDecodedBytes.
Verdict decodedSize(const QSize &size, int bitsPerPixel);

// The most processor time the reading of one picture may take, its
// decoding and scaling counted on the thread that does them: 20 s. Measured
// here on a busy machine, a 50-megapixel photo of noise takes about 1.7 s
// (PNG) or 1.5 s (JPEG at quality 95), a black one 2.3 s (PNG), one of 16
// bits a channel 3.6 s, and the slowest picture within the limits found, a
// BMP of 1 x 40,000,000 read row by row, 4.5 s. A file made to cost far more
// than its size says (a GIF whose few megabytes decode billions of pixels
// outside its frame) is stopped there and refused as TooSlow, so that it
// holds a reading thread for seconds, not minutes.
constexpr qint64 maxPictureReadCpuNs = 20'000'000'000;

// The most pixels a frame of an animation may be decoded or shown at: every
// frame is decoded whole into a picture of that size, and the frames shown
// are held. About 4 megapixels: a 2560 x 1600 screen.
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
// file. Only the kinds the chooser offers are read, known by their
// signatures (picturekind.h): any other bytes are WrongKind.
//
// A PNG is walked chunk by chunk to its IEND (pngContents()): a chunk that
// runs past the file's end is Cut at once, whatever it declares.
//
// A BMP's headers say where its pixels start and how many bytes their rows
// take (bmpLayout() reads them, as the decoder does); run-length coded
// pixels end at their end-of-picture code or their last row's end
// (bmpRuns()). A BMP whose file stops before that is Cut; the last row's
// padding alone may be missing. Run-length codes that go on past the most
// any coding of the picture takes (neededFileBytes(): codes that do
// nothing pad them) are FileTooLarge, as the read of such a file finds
// them. One whose header declares more than maxPicturePixels is TooLarge,
// one whose headers the decoder does not take WrongKind.
//
// A JPEG is walked segment by segment to its scans, and through each scan's
// entropy-coded data (stuffed 0xFF 0x00 bytes and restart markers within
// it) to the end-of-image marker; a JPEG whose data stops before that
// marker is Cut, one whose segments are broken WrongKind. Bytes after it,
// which phones append, are fine. A frame the decoder does not take (12 or
// 16 bits a sample, lossless, hierarchical) is WrongKind.
//
// A GIF is walked block by block: the header and logical screen, the colour
// tables, the extensions, each frame's image descriptor and its LZW data
// sub-blocks, up to the trailer. A GIF whose last frame stops before its
// data's block terminator is Cut; one that ends right after a
// whole frame without the trailer shows whole and is kept. The toolkit
// decodes each frame's LZW data at the size the frame declares, whatever
// the canvas, into a picture the size of the canvas; each frame is bounded
// at the union of its own rectangle and the canvas: an animation's within
// maxAnimationPixels (TooLargeToPlay), a still GIF's (one frame) within
// maxPicturePixels (TooLarge). Only what cannot be shown or held is
// refused: how fast the frames come, and what their data costs to decode,
// are not judged from the file, which can be made to cost anything its
// counts do not say; the player measures that as it plays.
//
// `going`, where given, is asked every megabyte of a JPEG's scans (the walk
// of the largest takes a second): Abandoned once it says no.
Verdict contents(const QByteArray &file, const std::function<bool()> &going = {});

// What a GIF's movie is given of it, in a form that the toolkit's decoder
// reads to the same frames, delays and loop count as the file up to its
// trailer: the header, the logical screen and its colour table; the
// looping extension reduced to its loop count, as the toolkit reads it
// (see GifLoops in the source; none where the file has none); and every
// whole frame with its own colour table and LZW data, preceded by the
// graphic control extension it is shown with, rewritten as the one
// sub-block of four bytes the format sets (the flags, delay and
// transparent index the decoder reads from the file's block, even one
// shorter than four bytes; see GifControl); then the trailer. Left out:
// the sub-blocks a control block carries after its first (which can hold
// any number of bytes), control blocks that no frame follows or that a
// later one before the same frame replaces, comments, plain text, other
// applications' extensions, and whatever follows the trailer (the toolkit
// would parse them again each time the animation loops, and it goes on
// playing frames after the trailer). A control block of no sub-block
// makes the decoder lose its place: the movie ends before it. So the movie
// holds little more than the frames' own bytes, whatever the file carries.
// Empty for bytes that are no GIF.
QByteArray gifMovie(const QByteArray &file);

// The size from which a picture's file is refused before it is read: 1 GiB.
// Every file of 1 GiB or more is refused (FileTooLarge); no picture within
// the limits needs as much, even stored as text. A picture may need up to
// one byte less (neededFileBytes()).
constexpr qint64 maxPictureFileBytes = qint64(1) << 30;

// The most bytes of a picture file that its decoder can need, given its
// format (as formatName() names its kind), its first bytes and the size
// its header declares: a BMP's header gives the exact size of its rows,
// and bounds its run-length codes at 4 bytes a pixel and 256 more a row
// (every coding whose codes each move the pen forward), a PNG's stored
// pixels are at most what they decode to (maxPictureDecodedBytes), other
// formats are bounded generously by their pixels, a JPEG's after the
// metadata before its frame (given in `head`), all below
// maxPictureFileBytes. What follows is never read.
qint64 neededFileBytes(const QByteArray &format, const QByteArray &head, const QSize &size);

// Where a JPEG's frame header (the segment that gives its size) ends in its
// first bytes `head`: 0 where `head` stops before it, -1 for bytes that are
// no JPEG or whose segments are broken. What precedes it is metadata (EXIF,
// colour profiles, thumbnails), up to maxJpegMetadataBytes.
qint64 jpegFrameEnd(const QByteArray &head);

// Walks a JPEG's marker segments in its first bytes `head`, as
// jpegFrameEnd() does, giving `segment` each one's marker and where its
// length field is (its data follows that field, within `head`), until
// `segment` says true: where that segment ends, 0 where `head` stops
// first, -1 for bytes that are no JPEG or whose segments are broken.
qint64 jpegSegments(const QByteArray &head, const std::function<bool(uchar marker, qint64 at)> &segment);

// Whether a JPEG marker starts a frame header (SOF0 to SOF15).
bool jpegFrameMarker(uchar marker);

// The most metadata a JPEG may carry before its frame: 64 MB, far beyond a
// camera's or a phone's (colour profiles and thumbnails of a few megabytes).
// One with more is refused as FileTooLarge.
constexpr qint64 maxJpegMetadataBytes = 64 << 20;

enum class Kind { Picture, Sound };

// The message the panel shows for a refused file; empty for a usable one.
QString refusal(Verdict verdict, Kind kind);

} // namespace mediacheck
