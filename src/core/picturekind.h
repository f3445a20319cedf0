#pragma once
// What a picture's own bytes say it is, before any decoder sees them: its
// kind, told by its signature alone (the chooser offers BMP, GIF, JPEG and
// PNG, and no other kind is read, whatever the file's name), the size and
// bits a pixel its header declares, and for a JPEG the turn its EXIF
// orientation asks for. Every field is read within the bytes given, every
// offset checked against them first.

#include "mediacheck.h"

#include <QByteArray>
#include <QSize>

namespace mediacheck {

enum class PictureKind { None, Bmp, Gif, Jpeg, Png };

// The kind the first bytes' signature names: "BM" for a BMP, "GIF87a" or
// "GIF89a", 0xFF 0xD8 0xFF for a JPEG, the eight bytes of a PNG's; None
// for any other bytes (SVG, XPM, PPM, ICO, TGA, WebP, text...).
PictureKind pictureKind(const QByteArray &head);

// A kind's name as neededFileBytes() takes it ("bmp", "gif", "jpeg", "png").
QByteArray formatName(PictureKind kind);

// What a picture's header declares, read from its first bytes.
struct PictureHeader
{
    PictureKind kind = PictureKind::None;
    // The bytes given stop before the header does (for a JPEG, before its
    // frame header, behind any amount of metadata): more must be read to
    // tell.
    bool more = false;
    // The header is one the program's decoders take: for a JPEG, a frame
    // of 8 bits a sample, coded baseline, extended or progressive (Huffman
    // or arithmetic); not 12 or 16 bits, lossless or hierarchical.
    bool decodable = false;
    // As stored (a top-down BMP's height positive); empty for none, and
    // invalid where the bytes hold no header of the kind (a JPEG without a
    // frame header).
    QSize size;
    // The bits a pixel decodedSize() counts it at: 8 for a grey JPEG, a
    // grey PNG or one of a palette, 16 or 64 for a PNG of 16 bits a
    // channel (grey, or colour), else 32 (a BMP at any depth: its decoder
    // gives 32).
    int bitsPerPixel = 32;
};

// The header of a picture of any kind from its first bytes. A GIF's size
// is the canvas its frames are decoded on (gifCanvas()).
PictureHeader pictureHeader(const QByteArray &head);

// The orientation a JPEG's EXIF block gives (1 to 8, as EXIF numbers them:
// 1 upright, 6 turned a quarter clockwise to be upright...), 0 where it
// gives none: the first APP1 segment before the scans that starts
// "Exif\0\0", its TIFF header (II or MM, 42), and the first IFD's entry of
// tag 0x0112, a SHORT of one value from 1 to 8. Anything outside the
// segment, or any other value, gives 0.
int jpegOrientation(const QByteArray &file);

// contents() of a PNG: the signature, then chunk by chunk (length, type,
// data, CRC) to IEND, the header chunk (IHDR) first and sane. Cut where a
// chunk runs past the file's end, or the file ends before IEND, at once
// and however much the chunk declares; WrongKind where a chunk's length
// or type cannot be, or the header is not first or not one the decoder
// takes. CRCs are not checked (the decoder does), nor are chunks past
// IEND read.
Verdict pngContents(const QByteArray &file);

} // namespace mediacheck
