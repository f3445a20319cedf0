// A picture's kind, header and EXIF orientation read from its own bytes,
// and the PNG walk of the core's check: only BMP, GIF, JPEG and PNG are
// pictures, whatever else the toolkit could read; a JPEG frame the decoder
// cannot take is none; a PNG chunk that runs past the file's end is cut
// short at once, whatever it declares.
#include "testsupport.h"

#include "gifbytes.h"
#include "littleendian.h"
#include "mediacheck.h"
#include "noisepicture.h"
#include "picturefiles.h"
#include "picturekind.h"
#include "pngbytes.h"
#include "stilldecode.h"

#include <QBuffer>
#include <QImageReader>
#include <QImageWriter>
#include <QtEndian>

#include <climits>

using mediacheck::PictureKind;
using mediacheck::Verdict;
Q_DECLARE_METATYPE(PictureKind)
Q_DECLARE_METATYPE(Verdict)

namespace {

using littleendian::le16;
using littleendian::le32;
using pngbytes::pngChunk;

QByteArray be16(int v)
{
    char b[2];
    qToBigEndian(quint16(v), b);
    return QByteArray(b, 2);
}

QByteArray be32(quint32 v)
{
    char b[4];
    qToBigEndian(v, b);
    return QByteArray(b, 4);
}

const QByteArray pngSignature("\x89PNG\r\n\x1a\n", 8);

QByteArray ihdr(quint32 width, quint32 height, int depth = 8, int colour = 2)
{
    return pngChunk("IHDR", be32(width) + be32(height) + char(depth) + char(colour) + QByteArray(3, '\0'));
}

QByteArray saved(const QImage &picture, const char *format, bool progressive = false)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    writer.setProgressiveScanWrite(progressive);
    writer.write(picture);
    return bytes;
}

// A JPEG written by the toolkit with its frame header's marker and
// precision changed.
QByteArray jpegFrame(char marker, char precision, bool grey = false)
{
    const QImage picture = picturefiles::quarters(QSize(24, 16));
    QByteArray jpeg = saved(grey ? picture.convertToFormat(QImage::Format_Grayscale8) : picture, "jpeg");
    const int sof = jpeg.indexOf("\xFF\xC0");
    jpeg[sof + 1] = marker;
    jpeg[sof + 4] = precision;
    return jpeg;
}

// A BMP's file and info headers up to its bits a pixel.
QByteArray bmpInfo(int infoSize, qint64 width, qint64 height, int bits)
{
    const QByteArray file = QByteArray("BM") + le32(0) + le32(0) + le32(14 + infoSize) + le32(infoSize);
    if (infoSize == 12)
        return file + le16(int(width)) + le16(int(height)) + le16(1) + le16(bits);
    return file + le32(width) + le32(height) + le16(1) + le16(bits) + le32(0) + QByteArray(infoSize - 20, '\0');
}

// An EXIF APP1 segment whose first IFD holds `entries` (12 bytes each),
// in `order` ("II" or "MM").
QByteArray exifSegment(const QByteArray &order, const QByteArray &entries, int count = -1)
{
    const bool little = order == "II";
    const auto u16 = [little](int v) { return little ? le16(v) : be16(v); };
    const auto u32 = [little](quint32 v) { return little ? le32(v) : be32(v); };
    const QByteArray tiff = order + u16(42) + u32(8) + u16(count >= 0 ? count : entries.size() / 12) + entries
                            + u32(0);
    const QByteArray data = QByteArray("Exif\0\0", 6) + tiff;
    return QByteArray("\xFF\xE1", 2) + be16(data.size() + 2) + data;
}

QByteArray exifEntry(const QByteArray &order, int tag, int type, quint32 count, int value)
{
    if (order == "II")
        return le16(tag) + le16(type) + le32(count) + le16(value) + le16(0);
    return be16(tag) + be16(type) + be32(count) + be16(value) + be16(0);
}

QByteArray withSegments(const QByteArray &jpeg, const QByteArray &segments)
{
    return jpeg.left(2) + segments + jpeg.mid(2);
}

} // namespace

class TestPictureKind : public QObject
{
    Q_OBJECT

private slots:
    void otherKindsAreNoPictures_data();
    void otherKindsAreNoPictures();
    void headers_data();
    void headers();
    void gifCanvases_data();
    void gifCanvases();
    void jpegFrames_data();
    void jpegFrames();
    void orientation_data();
    void orientation();
    void pngChunks_data();
    void pngChunks();
};

void TestPictureKind::otherKindsAreNoPictures_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<PictureKind>("kind");
    const QImage small = picturefiles::quarters(QSize(4, 4));
    QTest::newRow("PNG") << saved(small, "png") << PictureKind::Png;
    QTest::newRow("JPEG") << saved(small, "jpeg") << PictureKind::Jpeg;
    QTest::newRow("GIF87a") << gifbytes::gif({4, 4}, gifbytes::frames(1, {0, 0, 4, 4})).replace(3, 3, "87a")
                            << PictureKind::Gif;
    QTest::newRow("GIF89a") << gifbytes::gif({4, 4}, gifbytes::frames(1, {0, 0, 4, 4})) << PictureKind::Gif;
    QTest::newRow("BMP") << picturefiles::savedBmp(small) << PictureKind::Bmp;
    // What the toolkit reads too, or other programs write: none is read.
    const PictureKind none = PictureKind::None;
    for (const char *format : {"xpm", "ppm", "pgm", "pbm", "xbm", "ico", "cur"})
        QTest::addRow("%s, as the toolkit writes it", format) << saved(small, format) << none;
    QTest::newRow("SVG") << QByteArray("<?xml version=\"1.0\"?><svg xmlns=\"http://www.w3.org/2000/svg\" "
                                       "width=\"9\" height=\"9\"><circle r=\"4\"/></svg>")
                         << none;
    QTest::newRow("TGA") << QByteArray("\0\0\x02\0\0\0\0\0\0\0\0\0\x04\0\x04\0\x20\x08", 18) + QByteArray(64, '\x7f')
                         << none;
    QTest::newRow("WebP") << QByteArray("RIFF\x1a\0\0\0WEBPVP8L\x0d\0\0\0\x2f\0\0\0\x10\x07\x10\x11\x11\x88\x88\xfe"
                                        "\x07\0", 34)
                          << none;
    QTest::newRow("a PNG's signature cut") << pngSignature.left(7) << none;
    QTest::newRow("a JPEG's start marker alone") << QByteArray("\xFF\xD8", 2) << none;
}

// A picture's kind is its signature's; any other bytes are no picture to
// the core's check, before any decoder sees them.
void TestPictureKind::otherKindsAreNoPictures()
{
    QFETCH(QByteArray, bytes);
    QFETCH(PictureKind, kind);
    QVERIFY(!bytes.isEmpty());
    QCOMPARE(mediacheck::pictureKind(bytes), kind);
    if (kind == PictureKind::None) {
        QCOMPARE(mediacheck::contents(bytes), Verdict::WrongKind);
        QCOMPARE(mediacheck::pictureHeader(bytes).decodable, false);
    } else {
        QCOMPARE(mediacheck::contents(bytes), Verdict::Usable);
    }
}

void TestPictureKind::headers_data()
{
    QTest::addColumn<QByteArray>("head");
    QTest::addColumn<bool>("more");
    QTest::addColumn<bool>("decodable");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("bits");
    const QImage picture = picturefiles::quarters(QSize(24, 16));

    QTest::newRow("PNG, colour") << pngSignature + ihdr(300, 200) << false << true << QSize(300, 200) << 32;
    QTest::newRow("PNG, grey") << pngSignature + ihdr(3, 2, 1, 0) << false << true << QSize(3, 2) << 8;
    QTest::newRow("PNG, 16-bit grey") << pngSignature + ihdr(3, 2, 16, 0) << false << true << QSize(3, 2) << 16;
    QTest::newRow("PNG, 16-bit colour") << pngSignature + ihdr(3, 2, 16, 2) << false << true << QSize(3, 2) << 64;
    QTest::newRow("PNG, grey and alpha") << pngSignature + ihdr(3, 2, 8, 4) << false << true << QSize(3, 2) << 32;
    QTest::newRow("PNG, a palette") << pngSignature + ihdr(3, 2, 4, 3) << false << true << QSize(3, 2) << 8;
    QTest::newRow("PNG, the largest width") << pngSignature + ihdr(0x7FFFFFFF, 1) << false << true
                                            << QSize(INT_MAX, 1) << 32;
    QTest::newRow("PNG, a width past 2^31") << pngSignature + ihdr(0x80000000, 1) << false << false << QSize() << 32;
    QTest::newRow("PNG, no rows") << pngSignature + ihdr(3, 0) << false << false << QSize() << 32;
    QTest::newRow("PNG, colour of 4 bits") << pngSignature + ihdr(3, 2, 4, 2) << false << false << QSize() << 32;
    QTest::newRow("PNG, another chunk first") << pngSignature + pngChunk("gAMA", be32(45455)) + ihdr(3, 2)
                                              << false << false << QSize() << 32;
    // A chunk of a header's length and a header's fields, but another type.
    const QByteArray notIhdr = pngChunk("tEXt", ihdr(3, 2).mid(8, 13));
    QTest::newRow("PNG, a 13-byte chunk first, not IHDR") << pngSignature + notIhdr << false << false << QSize()
                                                         << 32;
    QTest::newRow("PNG, cut in its header") << (pngSignature + ihdr(3, 2)).left(30) << true << false << QSize()
                                            << 32;

    QTest::newRow("JPEG, colour") << saved(picture, "jpeg") << false << true << QSize(24, 16) << 32;
    QTest::newRow("JPEG, grey") << saved(picture.convertToFormat(QImage::Format_Grayscale8), "jpeg") << false
                                << true << QSize(24, 16) << 8;
    QTest::newRow("JPEG, progressive") << saved(picture, "jpeg", true) << false << true << QSize(24, 16) << 32;
    const QByteArray jpeg = saved(picture, "jpeg");
    QTest::newRow("JPEG, cut before its frame") << jpeg.left(jpeg.indexOf("\xFF\xC0") + 5) << true << false
                                                << QSize() << 32;
    QTest::newRow("JPEG, no frame") << QByteArray("\xFF\xD8\xFF\xFE\0\x04xy\xFF\xD9", 10) << false << false
                                    << QSize() << 32;

    const QByteArray gif = gifbytes::gif({40, 20}, gifbytes::frames(2, {5, 6, 10, 10}));
    QTest::newRow("GIF, its canvas") << gif << false << true << QSize(40, 20) << 32;
    QTest::newRow("GIF, its canvas alone") << gif.left(13) << false << true << QSize(40, 20) << 32;
    // No canvas: the first frame's extent, found past the colour table and
    // an extension.
    const QByteArray noCanvas = gifbytes::gif({0, 0}, gifbytes::frames(2, {5, 6, 10, 10}));
    QTest::newRow("GIF, no canvas") << noCanvas << false << true << QSize(15, 16) << 32;
    QTest::newRow("GIF, no canvas, cut before its frame") << noCanvas.left(noCanvas.indexOf(',')) << true
                                                         << false << QSize() << 32;
    QTest::newRow("GIF, no canvas, no frame") << gifbytes::gif({0, 0}, {}) << false << true << QSize() << 32;

    QTest::newRow("BMP, bottom-up") << bmpInfo(40, 30, 20, 24) << false << true << QSize(30, 20) << 32;
    QTest::newRow("BMP, top-down") << bmpInfo(40, 30, -20, 8) << false << true << QSize(30, 20) << 32;
    QTest::newRow("BMP, OS/2 core header") << bmpInfo(12, 300, 200, 1) << false << true << QSize(300, 200) << 32;
    QTest::newRow("BMP, V5 header") << bmpInfo(124, 3, 2, 32) << false << true << QSize(3, 2) << 32;
    QTest::newRow("BMP, height -2^31: no overflow") << bmpInfo(40, 3, INT_MIN, 24) << false << true
                                                    << QSize(3, INT_MAX) << 32;
    QTest::newRow("BMP, 2 bits a pixel") << bmpInfo(40, 3, 2, 2) << false << false << QSize() << 32;
    QTest::newRow("BMP, an unknown header") << bmpInfo(44, 3, 2, 24) << false << false << QSize() << 32;
    QTest::newRow("BMP, negative width") << bmpInfo(40, -3, 2, 24) << false << false << QSize() << 32;
    QTest::newRow("BMP, cut in its header") << bmpInfo(40, 3, 2, 24).left(27) << true << false << QSize() << 32;
}

// What a header declares is read from its bytes alone, and no further than
// they go: where they stop first, more is needed to tell.
void TestPictureKind::headers()
{
    QFETCH(QByteArray, head);
    QFETCH(bool, more);
    QFETCH(bool, decodable);
    QFETCH(QSize, size);
    QFETCH(int, bits);
    const mediacheck::PictureHeader header = mediacheck::pictureHeader(head);
    QCOMPARE(header.more, more);
    QCOMPARE(header.decodable, decodable);
    if (decodable)
        QCOMPARE(header.size, size);
    else
        QVERIFY(header.size.isEmpty());
    QCOMPARE(header.bitsPerPixel, bits);
}

void TestPictureKind::gifCanvases_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QSize>("canvas");
    using gifbytes::Frame;
    const auto gif = [](const QSize &screen, const QVector<QRect> &frames) {
        QVector<Frame> all;
        for (const QRect &rect : frames)
            all.append(Frame{rect});
        return gifbytes::gif(screen, all);
    };
    QTest::newRow("the screen") << gif({60, 40}, {{5, 6, 10, 10}, {0, 0, 20, 20}}) << QSize(60, 40);
    QTest::newRow("the screen, smaller than the frames") << gif({20, 10}, {{0, 0, 50, 50}, {0, 0, 50, 50}})
                                                         << QSize(20, 10);
    QTest::newRow("no screen") << gif({0, 0}, {{0, 0, 30, 20}, {0, 0, 30, 20}}) << QSize(30, 20);
    QTest::newRow("no screen, the first frame placed on it") << gif({0, 0}, {{5, 6, 30, 20}, {0, 0, 30, 20}})
                                                             << QSize(35, 26);
    QTest::newRow("no screen, a later frame larger") << gif({0, 0}, {{0, 0, 10, 10}, {0, 0, 300, 300}})
                                                     << QSize(10, 10);
    QTest::newRow("no width") << gif({0, 40}, {{0, 0, 30, 20}, {0, 0, 50, 60}}) << QSize(30, 40);
    QTest::newRow("no height") << gif({60, 0}, {{0, 0, 30, 20}, {0, 0, 50, 60}}) << QSize(60, 20);
    QTest::newRow("no screen, one frame") << gif({0, 0}, {{2, 3, 30, 20}}) << QSize(32, 23);
}

// The canvas a GIF's frames are decoded on is the one the toolkit's reader
// makes, where its screen leaves a side empty too: the header read, the
// decoder of the first frame and the canvas the animations are shown at
// agree with every frame the reader decodes.
void TestPictureKind::gifCanvases()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QSize, canvas);
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    QImage frame;
    int frames = 0;
    while (reader.read(&frame)) {
        QCOMPARE(frame.size(), canvas);
        ++frames;
    }
    QVERIFY(frames > 0);
    QCOMPARE(mediacheck::gifCanvas(bytes), canvas);
    QCOMPARE(mediacheck::pictureHeader(bytes).size, canvas);
    QImage first;
    QCOMPARE(stilldecode::gif(mediacheck::gifMovie(bytes), [] { return true; }, first),
             stilldecode::Outcome::Decoded);
    QCOMPARE(first.size(), canvas);
}

void TestPictureKind::jpegFrames_data()
{
    QTest::addColumn<QByteArray>("jpeg");
    QTest::addColumn<Verdict>("verdict");
    QTest::newRow("baseline, 8 bits") << jpegFrame('\xC0', 8) << Verdict::Usable;
    QTest::newRow("extended, 8 bits") << jpegFrame('\xC1', 8) << Verdict::Usable;
    QTest::newRow("progressive, 8 bits") << saved(picturefiles::quarters(QSize(24, 16)), "jpeg", true)
                                         << Verdict::Usable;
    // Medical and scientific cameras write 12 bits a sample.
    QTest::newRow("baseline, 12 bits") << jpegFrame('\xC0', 12) << Verdict::WrongKind;
    QTest::newRow("extended, 12 bits") << jpegFrame('\xC1', 12) << Verdict::WrongKind;
    QTest::newRow("grey, 12 bits") << jpegFrame('\xC0', 12, true) << Verdict::WrongKind;
    QTest::newRow("baseline, 16 bits") << jpegFrame('\xC0', 16) << Verdict::WrongKind;
    QTest::newRow("lossless") << jpegFrame('\xC3', 8) << Verdict::WrongKind;
    QTest::newRow("hierarchical") << jpegFrame('\xC5', 8) << Verdict::WrongKind;
    QTest::newRow("lossless, arithmetic") << jpegFrame('\xCB', 8) << Verdict::WrongKind;
}

// A JPEG whose frame the decoder cannot take is no picture to the core's
// check, whole as its file may be.
void TestPictureKind::jpegFrames()
{
    QFETCH(QByteArray, jpeg);
    QFETCH(Verdict, verdict);
    QCOMPARE(mediacheck::contents(jpeg), verdict);
    QCOMPARE(mediacheck::pictureHeader(jpeg).decodable, verdict == Verdict::Usable);
}

void TestPictureKind::orientation_data()
{
    QTest::addColumn<QByteArray>("segments");
    QTest::addColumn<int>("orientation");
    for (const QByteArray &order : {QByteArray("MM"), QByteArray("II")}) {
        for (int value = 1; value <= 8; ++value)
            QTest::addRow("%s, %d", order.constData(), value)
                << exifSegment(order, exifEntry(order, 0x0112, 3, 1, value)) << value;
        QTest::addRow("%s, after other tags", order.constData())
            << exifSegment(order, exifEntry(order, 0x010F, 2, 4, 0) + exifEntry(order, 0x0112, 3, 1, 6)) << 6;
    }
    const QByteArray mm("MM");
    QTest::newRow("none") << QByteArray() << 0;
    QTest::newRow("no orientation tag") << exifSegment(mm, exifEntry(mm, 0x010F, 2, 4, 0)) << 0;
    QTest::newRow("a value of 9") << exifSegment(mm, exifEntry(mm, 0x0112, 3, 1, 9)) << 0;
    QTest::newRow("a value of 0") << exifSegment(mm, exifEntry(mm, 0x0112, 3, 1, 0)) << 0;
    QTest::newRow("a LONG") << exifSegment(mm, exifEntry(mm, 0x0112, 4, 1, 6)) << 0;
    QTest::newRow("two values") << exifSegment(mm, exifEntry(mm, 0x0112, 3, 2, 6)) << 0;
    QTest::newRow("an unknown byte order") << exifSegment("XX", exifEntry(mm, 0x0112, 3, 1, 6)) << 0;
    // Counts and offsets that point past the segment read nothing there,
    // even where the file goes on (the frame follows).
    QTest::newRow("more entries than the segment holds")
        << exifSegment(mm, exifEntry(mm, 0x010F, 2, 4, 0), 40) << 0;
    // Here the segment's entries would go on into the comment after it,
    // where one says 6.
    QByteArray short3 = exifSegment(mm, exifEntry(mm, 0x010F, 2, 4, 0), 3);
    short3.chop(4); // no next IFD: the first entry ends the segment
    short3.replace(2, 2, be16(short3.size() - 2));
    const QByteArray comment = QByteArray(8, 'c') + exifEntry(mm, 0x0112, 3, 1, 6);
    QTest::newRow("entries past the segment, an orientation there")
        << short3 + QByteArray("\xFF\xFE", 2) + be16(comment.size() + 2) + comment << 0;
    QByteArray farIfd = exifSegment(mm, exifEntry(mm, 0x0112, 3, 1, 6));
    farIfd.replace(4 + 6 + 4, 4, be32(0x7FFFFFF0));
    QTest::newRow("the IFD past the segment") << farIfd << 0;
    QByteArray cutEntry = exifSegment(mm, exifEntry(mm, 0x0112, 3, 1, 6));
    cutEntry.chop(8); // the entry's last 4 bytes and the next IFD's offset
    cutEntry.replace(2, 2, be16(cutEntry.size() - 2));
    QTest::newRow("the entry cut by the segment's end") << cutEntry << 0;
    // An orientation entry whose last two bytes (its padding, never read)
    // lie past the segment's end, and another segment after it: the
    // entry is not whole, so it is not read, though every byte read of it
    // would lie within the segment.
    for (const QByteArray &order : {QByteArray("MM"), QByteArray("II")}) {
        for (const bool first : {true, false}) {
            const QByteArray orientation = exifEntry(order, 0x0112, 3, 1, 6);
            QByteArray cutPadding = exifSegment(order, first ? orientation
                                                             : exifEntry(order, 0x010F, 2, 4, 0) + orientation);
            cutPadding.chop(6); // the entry's padding and the next IFD's offset
            cutPadding.replace(2, 2, be16(cutPadding.size() - 2));
            QTest::addRow("%s, the %s entry's padding past the segment, a segment after", order.constData(),
                          first ? "first" : "second")
                << cutPadding + QByteArray("\xFF\xFE\0\x06note", 8) << 0;
        }
    }
    const QByteArray noZeros = QByteArray("ExifMM\0\x2a\0\0\0\x08\0\x01", 14) + exifEntry(mm, 0x0112, 3, 1, 6)
                               + be32(0);
    QTest::newRow("Exif without its two zeros") << QByteArray("\xFF\xE1", 2) + be16(noZeros.size() + 2) + noZeros
                                                << 0;
    // A camera's XMP packet before its EXIF block.
    const QByteArray xmp = QByteArray("http://ns.adobe.com/xap/1.0/\0<x/>", 33);
    QTest::newRow("XMP first") << QByteArray("\xFF\xE1", 2) + be16(xmp.size() + 2) + xmp
                                          + exifSegment(mm, exifEntry(mm, 0x0112, 3, 1, 8))
                               << 8;
    QTest::newRow("the first EXIF block counts") << exifSegment(mm, exifEntry(mm, 0x0112, 3, 1, 3))
                                                          + exifSegment(mm, exifEntry(mm, 0x0112, 3, 1, 6))
                                                 << 3;
}

// The orientation of a JPEG's EXIF block, every offset checked against its
// segment.
void TestPictureKind::orientation()
{
    QFETCH(QByteArray, segments);
    QFETCH(int, orientation);
    const QByteArray jpeg = withSegments(saved(picturefiles::quarters(QSize(24, 16)), "jpeg"), segments);
    QCOMPARE(mediacheck::contents(jpeg), Verdict::Usable);
    QCOMPARE(mediacheck::jpegOrientation(jpeg), orientation);
    // Where the segment's data ends the file, nothing past it is read (the
    // sanitizer build sees any byte that is).
    const QByteArray alone = jpeg.left(2) + segments;
    QCOMPARE(mediacheck::jpegOrientation(QByteArray(alone.constData(), alone.size())), orientation);
}

void TestPictureKind::pngChunks_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<Verdict>("verdict");
    const QByteArray head = pngSignature + ihdr(1, 1);
    const QByteArray idat = pngChunk("IDAT", pngbytes::zlibZeros(4));
    const QByteArray iend = pngChunk("IEND", QByteArray());
    QTest::newRow("as the toolkit writes it") << saved(picturefiles::quarters(QSize(40, 30)), "png")
                                              << Verdict::Usable;
    QTest::newRow("made byte by byte") << pngbytes::blackPng(3, 2) << Verdict::Usable;
    // Every kind of chunk a writer may add, and one of its own.
    const QByteArray many = pngChunk("gAMA", be32(45455)) + pngChunk("cHRM", QByteArray(32, '\1'))
                            + pngChunk("sRGB", QByteArray(1, '\0')) + pngChunk("iCCP", QByteArray("icc\0\0xyz", 8))
                            + pngChunk("sBIT", "\x08\x08\x08") + pngChunk("pHYs", QByteArray(9, '\1'))
                            + pngChunk("sPLT", QByteArray("p\0\x08", 3) + QByteArray(6, '\2'))
                            + pngChunk("tIME", QByteArray(7, '\1')) + pngChunk("tEXt", QByteArray("Title\0x", 7))
                            + pngChunk("zTXt", QByteArray("Note\0\0x", 7))
                            + pngChunk("iTXt", QByteArray("Word\0\0\0\0\0x", 10))
                            + pngChunk("bKGD", QByteArray(6, '\0')) + pngChunk("prVt", QByteArray(5, 'p'))
                            + pngChunk("eXIf", QByteArray("MM\0\x2a\0\0\0\x08\0\0\0\0\0\0", 14));
    QTest::newRow("many kinds of chunk") << head + many + idat + iend << Verdict::Usable;
    QTest::newRow("IDAT in pieces") << head + pngChunk("IDAT", QByteArray()) + idat + pngChunk("IDAT", {}) + iend
                                    << Verdict::Usable;
    QTest::newRow("bytes after IEND") << head + idat + iend + "trailing bytes" << Verdict::Usable;

    // A chunk that declares more than the file holds is cut short, at once.
    for (const char *type : {"sPLT", "tEXt", "zTXt", "iTXt", "pCAL", "sCAL"}) {
        const QByteArray huge = be32(0x3FFFFFFF) + type + QByteArray(4, '\0');
        QTest::addRow("%s of 0x3FFFFFFF bytes", type) << head + huge + iend << Verdict::Cut;
    }
    QTest::newRow("IDAT of 0x7FFFFFFF bytes") << head + be32(0x7FFFFFFF) + "IDAT" << Verdict::Cut;
    QTest::newRow("cut in IDAT") << (head + idat + iend).left(head.size() + 14) << Verdict::Cut;
    QTest::newRow("cut in a chunk's header") << (head + idat + iend).left(head.size() + idat.size() + 5)
                                             << Verdict::Cut;
    QTest::newRow("no IEND") << head + idat << Verdict::Cut;
    QTest::newRow("IEND without its CRC") << head + idat + iend.left(8) << Verdict::Cut;
    QTest::newRow("the signature alone") << pngSignature << Verdict::Cut;
    // Lengths and types that cannot be.
    QTest::newRow("a length of 2^31") << head + be32(0x80000000) + "tEXt" + QByteArray(64, '\0') + iend
                                      << Verdict::WrongKind;
    QTest::newRow("a type of digits") << head + pngChunk("t3Xt", "x") + idat + iend << Verdict::WrongKind;
    QTest::newRow("IHDR not first") << pngSignature + pngChunk("gAMA", be32(45455)) + ihdr(1, 1) + idat + iend
                                    << Verdict::WrongKind;
    QTest::newRow("a 13-byte chunk first, not IHDR")
        << pngSignature + pngChunk("tEXt", ihdr(1, 1).mid(8, 13)) + idat + iend << Verdict::WrongKind;
    QTest::newRow("IHDR of 12 bytes") << pngSignature + pngChunk("IHDR", ihdr(1, 1).mid(8, 12)) + idat + iend
                                      << Verdict::WrongKind;
    QTest::newRow("IHDR of no width") << pngSignature + ihdr(0, 1) + idat + iend << Verdict::WrongKind;
}

// The core's check walks a PNG's chunks to its end: a chunk past the
// file's end is cut short, whatever it declares, without a byte allocated
// for it; every chunk a valid PNG may hold is taken.
void TestPictureKind::pngChunks()
{
    QFETCH(QByteArray, file);
    QFETCH(Verdict, verdict);
    QCOMPARE(mediacheck::contents(file), verdict);
}

BRILLORN_TEST_MAIN(TestPictureKind)
#include "tst_picturekind.moc"
