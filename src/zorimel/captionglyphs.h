#pragma once
// Whether a plain caption draws more than one layer into some pixel.
//
// Qt draws a caption glyph by glyph, each blended over what is already
// there. Where the smoothed edges of two glyphs meet in one pixel ("rs",
// "ff", a letter's tail under the next), that pixel is blended twice: over a
// window's ground in two roundings, but from a picture of the caption (the
// glyphs blended together first, on a transparent ground) in one, and the
// two can come out a level apart.

#include <QString>

class QFont;

namespace captionglyphs {

// True when two glyphs of `text` in `font`, laid out on one line, come
// closer than could keep them out of each other's pixels wherever the
// caption is placed (the fraction of a pixel it is moved by is not known
// here), and when the caption draws lines of its own (underline, strike
// out, a shortcut's mark) or may wrap or break into lines.
bool mayShareAPixel(const QString &text, const QFont &font, bool wordWrap);

} // namespace captionglyphs
