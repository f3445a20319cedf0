// Kinds and headers of pictures, read from their bytes; the PNG walk.
#include "picturekind.h"

#include "bmplayout.h"
#include "gifwalk.h"

#include <QtEndian>

#include <climits>
#include <cstring>

namespace mediacheck {

namespace {

const char pngSignature[] = "\x89PNG\r\n\x1A\n";
constexpr int pngSignatureBytes = 8;

quint32 be32(const QByteArray &b, qint64 at)
{
    return qFromBigEndian<quint32>(b.constData() + at);
}

quint16 be16(const QByteArray &b, qint64 at)
{
    return qFromBigEndian<quint16>(b.constData() + at);
}

quint16 le16(const QByteArray &b, qint64 at)
{
    return qFromLittleEndian<quint16>(b.constData() + at);
}

PictureHeader needsMore(PictureKind kind)
{
    PictureHeader header;
    header.kind = kind;
    header.more = true;
    return header;
}

// --- PNG

// The IHDR chunk's fields, just past the signature: 13 bytes of data.
constexpr qint64 ihdrAt = pngSignatureBytes;
constexpr qint64 ihdrEnd = ihdrAt + 8 + 13 + 4;

// Whether a PNG's colour type and bit depth go together, as the format
// sets them.
bool pngDepthFits(int colour, int depth)
{
    switch (colour) {
    case 0: // grey
        return depth == 1 || depth == 2 || depth == 4 || depth == 8 || depth == 16;
    case 3: // a palette
        return depth == 1 || depth == 2 || depth == 4 || depth == 8;
    case 2: // colour
    case 4: // grey and alpha
    case 6: // colour and alpha
        return depth == 8 || depth == 16;
    }
    return false;
}

PictureHeader pngHeader(const QByteArray &head)
{
    if (head.size() < ihdrEnd)
        return needsMore(PictureKind::Png);
    PictureHeader header;
    header.kind = PictureKind::Png;
    if (be32(head, ihdrAt) != 13 || std::memcmp(head.constData() + ihdrAt + 4, "IHDR", 4) != 0)
        return header;
    const qint64 data = ihdrAt + 8;
    const quint32 width = be32(head, data);
    const quint32 height = be32(head, data + 4);
    const int depth = uchar(head.at(int(data + 8)));
    const int colour = uchar(head.at(int(data + 9)));
    const bool methods = head.at(int(data + 10)) == 0 && head.at(int(data + 11)) == 0;
    const int interlace = head.at(int(data + 12));
    const bool sizes = width >= 1 && height >= 1 && width <= quint32(INT_MAX) && height <= quint32(INT_MAX);
    header.decodable = sizes && pngDepthFits(colour, depth) && methods && (interlace == 0 || interlace == 1);
    if (!header.decodable)
        return header;
    header.size = QSize(int(width), int(height));
    // Counted as the bound has always counted a PNG: grey and a palette at
    // 8 bits a pixel, 16 bits a channel at 16 (grey) or 64, the rest at 32.
    if (depth == 16)
        header.bitsPerPixel = colour == 0 ? 16 : 64;
    else
        header.bitsPerPixel = colour == 0 || colour == 3 ? 8 : 32;
    return header;
}

bool chunkLetters(const char *type)
{
    for (int i = 0; i < 4; ++i) {
        const char c = type[i];
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')))
            return false;
    }
    return true;
}

// --- JPEG

// The frame headers the decoder takes: baseline, extended and progressive,
// with Huffman (0xC0 to 0xC2) or arithmetic coding (0xC9, 0xCA).
bool decodableFrame(uchar marker)
{
    return marker == 0xC0 || marker == 0xC1 || marker == 0xC2 || marker == 0xC9 || marker == 0xCA;
}

PictureHeader jpegHeader(const QByteArray &head)
{
    uchar marker = 0;
    qint64 at = -1;
    const qint64 end = jpegSegments(head, [&](uchar m, qint64 segment) {
        if (!jpegFrameMarker(m))
            return false;
        marker = m;
        at = segment;
        return true;
    });
    if (end == 0)
        return needsMore(PictureKind::Jpeg);
    PictureHeader header;
    header.kind = PictureKind::Jpeg;
    // Its length, precision, height, width and number of components: 8
    // bytes, within the segment's length, which the walk found within
    // `head`.
    if (at < 0 || be16(head, at) < 8)
        return header;
    const int precision = uchar(head.at(int(at + 2)));
    const int components = uchar(head.at(int(at + 7)));
    header.decodable = decodableFrame(marker) && precision == 8;
    header.size = QSize(be16(head, at + 5), be16(head, at + 3));
    header.bitsPerPixel = components == 1 ? 8 : 32;
    return header;
}

// --- GIF

// A GIF's canvas (gifCanvas()): more is needed where its bytes stop before
// the first frame that a side its screen leaves empty is taken from.
PictureHeader gifHeader(const QByteArray &head)
{
    constexpr qint64 screenEnd = 13;
    if (head.size() < screenEnd)
        return needsMore(PictureKind::Gif);
    bool more = false;
    const QSize canvas = gifCanvas(head, &more);
    if (more)
        return needsMore(PictureKind::Gif);
    PictureHeader header;
    header.kind = PictureKind::Gif;
    header.decodable = true;
    header.size = canvas;
    return header;
}

// --- BMP

PictureHeader bmpHeader(const QByteArray &head)
{
    const BmpLayout layout = bmpLayout(head);
    if (layout.read == BmpLayout::Read::More)
        return needsMore(PictureKind::Bmp);
    PictureHeader header;
    header.kind = PictureKind::Bmp;
    header.decodable = layout.sized();
    if (header.decodable)
        header.size = QSize(layout.width, layout.height);
    // The program's own decoder gives every BMP at 32 bits a pixel.
    header.bitsPerPixel = 32;
    return header;
}

// --- EXIF

// The orientation in a TIFF structure of `size` bytes at `tiff` in `b`
// (an EXIF block past its "Exif\0\0"), or 0.
int tiffOrientation(const QByteArray &b, qint64 tiff, qint64 size)
{
    if (size < 8)
        return 0;
    const QByteArray order = b.mid(int(tiff), 2);
    const bool little = order == "II";
    if (!little && order != "MM")
        return 0;
    const auto u16 = [&](qint64 at) { return little ? le16(b, tiff + at) : be16(b, tiff + at); };
    const auto u32 = [&](qint64 at) {
        return little ? qFromLittleEndian<quint32>(b.constData() + tiff + at) : be32(b, tiff + at);
    };
    if (u16(2) != 42)
        return 0;
    const qint64 ifd = u32(4);
    if (ifd < 8 || ifd + 2 > size)
        return 0;
    const qint64 entries = u16(ifd);
    constexpr qint64 entryBytes = 12;
    for (qint64 i = 0; i < entries && ifd + 2 + (i + 1) * entryBytes <= size; ++i) {
        const qint64 entry = ifd + 2 + i * entryBytes;
        if (u16(entry) != 0x0112)
            continue;
        // A SHORT (type 3) of one value, held in the entry itself.
        const int value = u16(entry + 8);
        const bool fits = u16(entry + 2) == 3 && u32(entry + 4) == 1 && value >= 1 && value <= 8;
        return fits ? value : 0;
    }
    return 0;
}

} // namespace

PictureKind pictureKind(const QByteArray &head)
{
    if (head.startsWith(QByteArray(pngSignature, pngSignatureBytes)))
        return PictureKind::Png;
    if (head.startsWith("\xFF\xD8\xFF"))
        return PictureKind::Jpeg;
    if (isGif(head))
        return PictureKind::Gif;
    if (head.startsWith("BM"))
        return PictureKind::Bmp;
    return PictureKind::None;
}

QByteArray formatName(PictureKind kind)
{
    switch (kind) {
    case PictureKind::Bmp:
        return "bmp";
    case PictureKind::Gif:
        return "gif";
    case PictureKind::Jpeg:
        return "jpeg";
    case PictureKind::Png:
        return "png";
    case PictureKind::None:
        break;
    }
    return QByteArray();
}

PictureHeader pictureHeader(const QByteArray &head)
{
    switch (pictureKind(head)) {
    case PictureKind::Png:
        return pngHeader(head);
    case PictureKind::Jpeg:
        return jpegHeader(head);
    case PictureKind::Gif:
        return gifHeader(head);
    case PictureKind::Bmp:
        return bmpHeader(head);
    case PictureKind::None:
        break;
    }
    return PictureHeader();
}

int jpegOrientation(const QByteArray &file)
{
    int orientation = 0;
    jpegSegments(file, [&](uchar marker, qint64 at) {
        if (marker == 0xDA) // the scans start: no more metadata
            return true;
        const qint64 length = be16(file, at); // the walk found it within `file`
        const QByteArray exif("Exif\0\0", 6);
        if (marker != 0xE1 || length < 2 + exif.size() || file.mid(int(at + 2), exif.size()) != exif)
            return false;
        orientation = tiffOrientation(file, at + 2 + exif.size(), length - 2 - exif.size());
        return true;
    });
    return orientation;
}

Verdict pngContents(const QByteArray &file)
{
    const PictureHeader header = pngHeader(file);
    if (header.more)
        return Verdict::Cut;
    if (!header.decodable)
        return Verdict::WrongKind;
    constexpr qint64 chunkHeader = 8; // length and type
    constexpr qint64 crcBytes = 4;
    const qint64 size = file.size();
    for (qint64 at = ihdrAt; at < size;) {
        if (at + chunkHeader > size)
            return Verdict::Cut;
        const qint64 length = be32(file, at);
        if (length > qint64(INT_MAX) || !chunkLetters(file.constData() + at + 4))
            return Verdict::WrongKind;
        const qint64 end = at + chunkHeader + length + crcBytes;
        if (end > size)
            return Verdict::Cut;
        if (std::memcmp(file.constData() + at + 4, "IEND", 4) == 0)
            return Verdict::Usable;
        at = end;
    }
    return Verdict::Cut;
}

} // namespace mediacheck
