#pragma once
// Decoders of still pictures that stop when asked. The toolkit's own
// readers go on to a picture's end once their input fails (a JPEG's
// decoder takes a failed read for the end of its data and decodes every
// row left, a GIF's fills its whole canvas at once) and print the failure;
// these ask `going` before each piece of input they take and between rows,
// stop within a few milliseconds of processor time once it says no, and
// print nothing.
//
// A JPEG's, a PNG's and a still GIF's pixels come out as the toolkit's
// readers give them: 32 bits a pixel (with alpha where the file has any),
// or 8 bits of grey for a grey JPEG or PNG.

#include <QByteArray>
#include <QImage>
#include <QRect>
#include <QSize>

#include <functional>

namespace stilldecode {

enum class Outcome {
    Decoded,
    Stopped, // `going` said no
    Cut,     // the bytes end before the picture
    Damaged, // the bytes are no picture of that kind
    TooLarge, // the picture declares more than the program holds decoded
              // (mediacheck::decodedSize), or a decode of it would hold more
              // than mediacheck::maxPictureDecodedBytes; refused before
              // anything is allocated for it
};

using Going = std::function<bool()>;

// The part `clip` of a JPEG as its file stores it (empty: the whole), at
// `size` (empty: the part's own), decoded at the smallest of the scales
// the format allows that still holds `size`, and only as far down and as
// wide as the part goes. No orientation is applied. What the library holds
// (a progressive JPEG's coefficients of the whole picture, at any scale and
// for any part) counts with the rows of the part kept at the decoded scale
// against mediacheck::maxPictureDecodedBytes: TooLarge past that.
Outcome jpeg(const QByteArray &bytes, const QRect &clip, const QSize &size, const Going &going, QImage &image);

// A PNG, whole, at 8 bits a channel. Cut at once where a chunk says it
// runs past the bytes' end; TooLarge as soon as its header is read, for a
// size the program does not hold (counted at 8 bits a pixel where the
// result is grey, else 32). Chunks the pixels do not need are read past,
// never held.
Outcome png(const QByteArray &bytes, const Going &going, QImage &image);

// The first frame of a GIF on its canvas (mediacheck::gifCanvas(): the
// header's size, each side it leaves empty the frame's extent on that
// side): the canvas in its background colour,
// or clear where the frame has a transparent colour. The frame is drawn
// only where it overlaps the canvas, up to its end code; its data past its
// last pixel is skipped, not decoded. Damaged for bytes that do not start
// "GIF87a" or "GIF89a"; TooLarge, before the canvas is allocated, for a
// canvas the program does not hold (counted at 32 bits a pixel).
Outcome gif(const QByteArray &bytes, const Going &going, QImage &image);

// A BMP, whole, at 32 bits a pixel, laid out as mediacheck::bmpLayout()
// reads it: OS/2's headers of 12 and 64 bytes, the information header of
// 40 and its versions of 52, 56, 108 and 124 bytes, palettes of 1, 4 and 8
// bits, 16, 24 and 32 bits a pixel with or without bit fields, run-length
// codes of 8 and 4 bits (walked by mediacheck::bmpRuns()), stored from the
// bottom up or from the top down. Its pixels are those the toolkit's
// reader gives of a valid file, but for a pixel no byte of the file sets,
// which is the same every time: clear where run-length codes skip it (the
// picture is then ARGB32), black for an index past a palette shorter than
// its bits allow. ARGB32 too where a header's alpha mask gives alpha, else
// RGB32. TooLarge before anything is allocated, for a size the program
// does not hold (counted at 32 bits a pixel); Cut, also before, where the
// palette or the rows end before the header says, or run-length codes
// before their end-of-picture code or their last row's end.
Outcome bmp(const QByteArray &bytes, const Going &going, QImage &image);

} // namespace stilldecode
