#pragma once
// Checks of the pictures and sounds that the user picks for the keys, the
// wallpaper, the end-of-key animation and the keystroke and effect sounds,
// before anything changes: a file that is not there, cannot be read, is not
// of the right kind or is a picture too large to show is refused with a
// short message, and the previous choice stays.

#include <QByteArray>
#include <QSize>
#include <QString>

namespace mediacheck {

enum class Verdict { Usable, Missing, NotAFile, Unreadable, WrongKind, TooLarge };

// Whether the file exists, is a regular file (not a folder, a pipe or a
// device) and can be opened for reading.
Verdict access(const QString &path);

// True when the first bytes are those of a RIFF WAVE file.
bool isWaveHeader(const QByteArray &head);

// Access, then the WAVE header.
Verdict sound(const QString &path);

// The most pixels a picture may have. Every target shows a picture once
// decoded, at 4 bytes a pixel and on the window's thread: the wallpaper and
// the keys at their natural size show it whole, a style sheet that tiles it
// decodes it whole. 50 megapixels (200 MB decoded) takes the photos of
// today's cameras and phones; a picture beyond it would hold the window for
// seconds and keep hundreds of megabytes for pixels nobody sees.
constexpr qint64 maxPicturePixels = 50'000'000;

// Whether a picture of the size its header gives can be shown: WrongKind
// when it has no size (nothing to show), TooLarge beyond maxPicturePixels.
Verdict pictureSize(const QSize &size);

// The size that shows a picture of `size` at `width` pixels wide with its
// aspect kept, rounded as the toolkit rounds a fast-scaled image
// (QImage::scaledToWidth); 0 x 0 for an empty size or one that would scale
// to no rows.
QSize fittedToWidth(const QSize &size, int width);

enum class Kind { Picture, Sound };

// The message the panel shows for a refused file; empty for a usable one.
QString refusal(Verdict verdict, Kind kind);

} // namespace mediacheck
