// The decoders of still pictures that stop when asked give what the
// toolkit's readers give: the same pixels for every kind of PNG and still
// GIF (palettes, grey, transparency, 16 bits, interlaced, a canvas larger
// than its frame), and for JPEGs (colour, grey, CMYK, progressive) the same
// part of the picture at the same size, decoded only as far as the part
// goes. A decode asked to stop stops, and a decode of cut or damaged bytes
// says so. Called alone, on any bytes, a decoder refuses what is no picture
// of its kind, and draws a GIF's frame only inside its canvas; what it
// refuses for its size is tested in tst_decodebounds.
#include "testsupport.h"

#include "gifbytes.h"
#include "noisepicture.h"
#include "picturefiles.h"
#include "pngbytes.h"
#include "stilldecode.h"
#include "stillfiles.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QtEndian>

#include <cstdio>

#include <jpeglib.h>

using stilldecode::Outcome;
using stillfiles::always;
using stillfiles::decodeAs;

namespace {

// A picture with smooth parts and sharp edges in every colour.
QImage scene(const QSize &size)
{
    QImage picture = picturefiles::quarters(size);
    QPainter p(&picture);
    QLinearGradient gradient(0, 0, size.width(), size.height());
    gradient.setColorAt(0, QColor(250, 200, 20, 200));
    gradient.setColorAt(1, QColor(10, 60, 240, 120));
    p.fillRect(QRect(size.width() / 5, size.height() / 5, size.width() / 2, size.height() / 2), gradient);
    return picture;
}

QByteArray saved(const QImage &picture, const char *format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, format, 90);
    return bytes;
}

// `picture` as an 8-bit RGB PNG stored interlaced (its seven passes).
QByteArray interlacedPng(const QImage &picture)
{
    const QImage rgb = picture.convertToFormat(QImage::Format_RGB32);
    static const int x0[] = {0, 4, 0, 2, 0, 1, 0}, y0[] = {0, 0, 4, 0, 2, 0, 1};
    static const int dx[] = {8, 8, 4, 4, 2, 2, 1}, dy[] = {8, 8, 8, 4, 4, 2, 2};
    QByteArray raw;
    for (int pass = 0; pass < 7; ++pass) {
        if (x0[pass] >= rgb.width())
            continue;
        for (int y = y0[pass]; y < rgb.height(); y += dy[pass]) {
            raw.append('\0'); // no filter
            for (int x = x0[pass]; x < rgb.width(); x += dx[pass]) {
                const QRgb c = rgb.pixel(x, y);
                raw.append(char(qRed(c))).append(char(qGreen(c))).append(char(qBlue(c)));
            }
        }
    }
    QByteArray header(13, '\0');
    qToBigEndian(quint32(rgb.width()), header.data());
    qToBigEndian(quint32(rgb.height()), header.data() + 4);
    header[8] = 8;  // bits a channel
    header[9] = 2;  // RGB
    header[12] = 1; // Adam7
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + pngbytes::pngChunk("IHDR", header)
           + pngbytes::pngChunk("IDAT", qCompress(raw).mid(4)) + pngbytes::pngChunk("IEND", QByteArray());
}

// `picture` as a CMYK JPEG as photo editors write one (Adobe's, inverted).
QByteArray cmykJpeg(const QImage &picture)
{
    return stillfiles::libjpegFile(picture.size(), 4, false, false, [&picture](int y, uchar *row) {
        for (int x = 0; x < picture.width(); ++x) {
            const QRgb c = picture.pixel(x, y);
            // Inverted: 255 is no ink. Black as K alone.
            const int k = qMax(qRed(c), qMax(qGreen(c), qBlue(c)));
            const auto ink = [k](int v) { return uchar(k == 0 ? 255 : v * 255 / k); };
            row[4 * x] = ink(qRed(c));
            row[4 * x + 1] = ink(qGreen(c));
            row[4 * x + 2] = ink(qBlue(c));
            row[4 * x + 3] = uchar(k);
        }
    });
}

// A still GIF of `size` whose pixels (four colours) follow no pattern, so
// that its codes fill the decoder's table again and again.
QByteArray busyGif(const QSize &size, bool interlaced)
{
    QByteArray pixels(size.width() * size.height(), '\0');
    quint32 seed = 7;
    for (char &p : pixels) {
        seed = seed * 1103515245 + 12345;
        p = char((seed >> 16) % 4 == 0 ? (seed >> 20) % 4 : 2);
    }
    gifbytes::Frame f;
    f.rect = QRect(QPoint(), size);
    f.delay = -1;
    f.data = gifbytes::lzw(pixels);
    QByteArray bytes = gifbytes::gif(size, {f}, true, -1);
    if (interlaced)
        bytes[bytes.indexOf(',', 25) + 9] = char(0x40);
    return bytes;
}

// A GIF of `canvas` whose one frame of `rect` codes every one of its
// pixels (colours 1 to 3 in turn), interlaced where asked.
QByteArray codedGif(const QSize &canvas, const QRect &rect, bool interlaced = false)
{
    QByteArray bytes = gifbytes::gif(canvas, gifbytes::codedFrames(1, rect, -1), true, -1);
    if (interlaced)
        bytes[bytes.indexOf(',', 25) + 9] = char(0x40);
    return bytes;
}

// What the toolkit's reader gives of `bytes`, a part `clip` at `size`.
QImage toolkit(const QByteArray &bytes, const QRect &clip = QRect(), const QSize &size = QSize())
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setAutoTransform(false);
    if (!clip.isEmpty())
        reader.setClipRect(clip);
    if (size.isValid())
        reader.setScaledSize(size);
    return reader.read();
}

// How two pictures of one size differ: the largest difference of a
// channel, and the mean of all. Clear pixels are alike whatever colour they
// hold.
struct Difference
{
    int largest = 0;
    double mean = 0;
};

Difference difference(const QImage &a, const QImage &b)
{
    const QImage x = a.convertToFormat(QImage::Format_ARGB32);
    const QImage y = b.convertToFormat(QImage::Format_ARGB32);
    Difference d;
    qint64 sum = 0;
    for (int row = 0; row < x.height(); ++row) {
        const QRgb *p = reinterpret_cast<const QRgb *>(x.constScanLine(row));
        const QRgb *q = reinterpret_cast<const QRgb *>(y.constScanLine(row));
        for (int col = 0; col < x.width(); ++col) {
            if (qAlpha(p[col]) == 0 && qAlpha(q[col]) == 0)
                continue;
            for (const int channel : {qRed(p[col]) - qRed(q[col]), qGreen(p[col]) - qGreen(q[col]),
                                      qBlue(p[col]) - qBlue(q[col]), qAlpha(p[col]) - qAlpha(q[col])}) {
                d.largest = qMax(d.largest, qAbs(channel));
                sum += qAbs(channel);
            }
        }
    }
    d.mean = double(sum) / qMax(1, 4 * x.width() * x.height());
    return d;
}

// libjpeg's own decode of the whole of `bytes` at `eighths`/8: the pixels
// a decoder at that scale starts from.
QImage libjpegAt(const QByteArray &bytes, int eighths)
{
    jpeg_decompress_struct info;
    jpeg_error_mgr errors;
    info.err = jpeg_std_error(&errors);
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, reinterpret_cast<const unsigned char *>(bytes.constData()), (unsigned long)bytes.size());
    jpeg_read_header(&info, TRUE);
    const bool grey = info.jpeg_color_space == JCS_GRAYSCALE;
    info.out_color_space = grey ? JCS_GRAYSCALE : JCS_RGB;
    info.scale_num = unsigned(eighths);
    info.scale_denom = 8;
    jpeg_start_decompress(&info);
    QImage image(int(info.output_width), int(info.output_height),
                 grey ? QImage::Format_Grayscale8 : QImage::Format_RGB32);
    QByteArray row(int(info.output_width * info.output_components), '\0');
    while (info.output_scanline < info.output_height) {
        const int y = int(info.output_scanline);
        JSAMPROW rows[] = {reinterpret_cast<JSAMPROW>(row.data())};
        jpeg_read_scanlines(&info, rows, 1);
        const auto *in = reinterpret_cast<const uchar *>(row.constData());
        for (int x = 0; x < image.width(); ++x) {
            if (grey)
                image.scanLine(y)[x] = in[x];
            else
                reinterpret_cast<QRgb *>(image.scanLine(y))[x] = qRgb(in[3 * x], in[3 * x + 1], in[3 * x + 2]);
        }
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return image;
}

} // namespace

class TestStillDecode : public QObject
{
    Q_OBJECT

private slots:
    void wholeAsTheToolkitGives_data();
    void wholeAsTheToolkitGives();
    void jpegPartAsTheToolkitGives_data();
    void jpegPartAsTheToolkitGives();
    void stopsWhenAsked_data();
    void stopsWhenAsked();
    void asksOftenAsItGoes_data();
    void asksOftenAsItGoes();
    void cutOrDamaged_data();
    void cutOrDamaged();
    void framePastItsCanvas_data();
    void framePastItsCanvas();
    void jpegAtTheScaleThatHolds_data();
    void jpegAtTheScaleThatHolds();
};

void TestStillDecode::wholeAsTheToolkitGives_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("tolerance"); // the largest difference of a channel
    const QImage picture = scene({61, 47});
    QTest::newRow("PNG, RGB") << saved(picture.convertToFormat(QImage::Format_RGB32), "PNG") << 0;
    QTest::newRow("PNG, RGBA") << saved(picture, "PNG") << 0;
    QTest::newRow("PNG, grey") << saved(picture.convertToFormat(QImage::Format_Grayscale8), "PNG") << 0;
    QTest::newRow("PNG, a palette") << saved(picture.convertToFormat(QImage::Format_Indexed8), "PNG") << 0;
    QTest::newRow("PNG, two colours") << saved(picture.convertToFormat(QImage::Format_Mono), "PNG") << 0;
    // Rounded to 8 bits as the toolkit rounds them.
    QTest::newRow("PNG, 16 bits RGBA") << saved(picture.convertToFormat(QImage::Format_RGBA64), "PNG") << 1;
    QTest::newRow("PNG, interlaced") << interlacedPng(picture) << 0;
    QTest::newRow("PNG, 16 bits grey, black") << pngbytes::blackPng(30, 20, 16, 0) << 0;
    QTest::newRow("GIF, every pixel its own") << busyGif({203, 157}, false) << 0;
    QTest::newRow("GIF, interlaced") << busyGif({203, 157}, true) << 0;
    QTest::newRow("GIF, a frame within its canvas")
        << gifbytes::gif({40, 40}, gifbytes::frames(1, {5, 5, 10, 10}), true, -1) << 0;
    QTest::newRow("GIF, no canvas: the frame's") << gifbytes::gif({0, 0}, gifbytes::frames(1, {5, 5, 10, 10}), true, -1)
                                                  << 0;
    QByteArray red = gifbytes::gif({40, 40}, gifbytes::frames(1, {5, 5, 10, 10}), true, -1);
    red[11] = 1; // the background's colour index
    QTest::newRow("GIF, a background of its own") << red << 0;
    QVector<gifbytes::Frame> clear = gifbytes::frames(1, {5, 5, 10, 10});
    clear[0].transparent = 2;
    QTest::newRow("GIF, a transparent colour") << gifbytes::gif({40, 40}, clear, true, -1) << 0;
    QVector<gifbytes::Frame> local = gifbytes::frames(1, {0, 0, 12, 9});
    local[0].localTable = true;
    QTest::newRow("GIF, a colour table of the frame's") << gifbytes::gif({12, 9}, local, true, -1) << 0;
    QByteArray older = gifbytes::gif({40, 40}, gifbytes::frames(1, {5, 5, 10, 10}), true, -1);
    older.replace(0, 6, "GIF87a");
    QTest::newRow("GIF87a") << older << 0;
}

// A PNG or a still GIF decoded whole: the toolkit's pixels, with alpha
// where the toolkit gives any.
void TestStillDecode::wholeAsTheToolkitGives()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, tolerance);
    const QImage expected = toolkit(bytes);
    QVERIFY(!expected.isNull());
    QImage image;
    const auto decode = bytes.startsWith("GIF") ? stilldecode::gif : stilldecode::png;
    QCOMPARE(decode(bytes, always, image), Outcome::Decoded);
    QCOMPARE(image.size(), expected.size());
    QCOMPARE(image.hasAlphaChannel(), expected.hasAlphaChannel());
    const int largest = difference(image, expected).largest;
    QVERIFY2(largest <= tolerance, qPrintable(QStringLiteral("differs by %1").arg(largest)));
}

void TestStillDecode::jpegPartAsTheToolkitGives_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QRect>("clip");
    QTest::addColumn<QSize>("size");
    const QImage picture = scene({733, 517});
    const QMap<QString, QByteArray> kinds{
        {"colour", noisepicture::jpeg(picture)},
        {"progressive", noisepicture::jpeg(picture, true)},
        {"grey", noisepicture::jpeg(picture.convertToFormat(QImage::Format_Grayscale8))},
        {"CMYK", cmykJpeg(picture)},
    };
    for (auto k = kinds.cbegin(); k != kinds.cend(); ++k) {
        const QByteArray kind = k.key().toLatin1();
        QTest::addRow("%s, whole", kind.constData()) << k.value() << QRect() << QSize();
        QTest::addRow("%s, a key's part in the middle", kind.constData())
            << k.value() << QRect(339, 231, 54, 54) << QSize();
        QTest::addRow("%s, a part at the right bottom", kind.constData())
            << k.value() << QRect(601, 400, 132, 117) << QSize();
        QTest::addRow("%s, one column", kind.constData()) << k.value() << QRect(700, 0, 1, 517) << QSize();
        QTest::addRow("%s, fitted to a key", kind.constData()) << k.value() << QRect() << QSize(54, 38);
        QTest::addRow("%s, stretched", kind.constData()) << k.value() << QRect() << QSize(300, 100);
        QTest::addRow("%s, a part halved", kind.constData())
            << k.value() << QRect(64, 32, 400, 300) << QSize(200, 150);
        QTest::addRow("%s, a part a little smaller", kind.constData())
            << k.value() << QRect(101, 77, 500, 400) << QSize(437, 351);
    }
}

// A JPEG's part at its own size: the very pixels the toolkit decodes. At
// another size: the toolkit's whole picture, cut and scaled smoothly, as
// near as two smooth scalings come (a sharp edge may fall a pixel apart).
void TestStillDecode::jpegPartAsTheToolkitGives()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QRect, clip);
    QFETCH(QSize, size);
    const QImage whole = toolkit(bytes);
    QVERIFY(!whole.isNull());
    QImage expected = clip.isEmpty() ? whole : whole.copy(clip);
    if (size.isValid())
        expected = expected.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    QImage image;
    QCOMPARE(stilldecode::jpeg(bytes, clip, size, always, image), Outcome::Decoded);
    QCOMPARE(image.size(), expected.size());
    QCOMPARE(image.isGrayscale(), whole.isGrayscale());
    const Difference d = difference(image, expected);
    if (size.isValid())
        QVERIFY2(d.mean <= 3, qPrintable(QStringLiteral("differs by %1 on average").arg(d.mean)));
    else
        QVERIFY2(d.largest == 0, qPrintable(QStringLiteral("differs by %1").arg(d.largest)));
}

void TestStillDecode::stopsWhenAsked_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("answers"); // `going` says yes this many times, then no
    const QImage picture = noisepicture::noise({900, 700}, 5);
    const QMap<QString, QByteArray> kinds{
        {"PNG", saved(picture, "PNG")},
        {"JPEG", noisepicture::jpeg(picture)},
        {"progressive JPEG", noisepicture::jpeg(picture, true)},
        {"GIF", gifbytes::ordinary({900, 700}, 1, 10)},
    };
    for (auto k = kinds.cbegin(); k != kinds.cend(); ++k) {
        for (int answers : {0, 1, 5, 40})
            QTest::addRow("%s, after %d", qPrintable(k.key()), answers) << k.key() << k.value() << answers;
    }
}

// Once `going` says no the decode stops there: it asks no more, and gives
// no picture.
void TestStillDecode::stopsWhenAsked()
{
    QFETCH(QString, kind);
    QFETCH(QByteArray, bytes);
    QFETCH(int, answers);
    int asked = 0;
    const stilldecode::Going going = [&asked, answers] { return ++asked <= answers; };
    QImage image;
    QCOMPARE(decodeAs(kind, bytes, going, image), Outcome::Stopped);
    QCOMPARE(asked, answers + 1);
    QVERIFY(image.isNull());
}

void TestStillDecode::asksOftenAsItGoes_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QRect>("clip"); // of a JPEG: empty, the whole
    QTest::addColumn<QSize>("size"); // of a JPEG: empty, the clip's own
    // Smooth, so that a progressive JPEG's last scans are a few bytes each
    // for the whole picture's blocks.
    const QImage picture = scene({4000, 4000});
    const QByteArray progressive = noisepicture::jpeg(picture, true);
    QTest::newRow("JPEG") << "JPEG" << noisepicture::jpeg(picture) << QRect() << QSize();
    QTest::newRow("progressive JPEG") << "JPEG" << progressive << QRect() << QSize();
    // Its scans go through the whole picture's blocks before the one row
    // of the part comes.
    QTest::newRow("progressive JPEG, its top row at an eighth")
        << "JPEG" << progressive << QRect(0, 0, 4000, 8) << QSize(500, 1);
    QTest::newRow("PNG") << "PNG" << saved(picture, "PNG") << QRect() << QSize();
    // 48 MB of rows inflated from 50 KB: asked only as it takes input, the
    // decode would go a thousand rows between two asks.
    QTest::newRow("PNG, black") << "PNG" << pngbytes::blackPng(4000, 4000) << QRect() << QSize();
    QTest::newRow("GIF") << "GIF" << gifbytes::gif({4000, 4000}, gifbytes::frames(1, {0, 0, 4000, 4000}), true, -1)
                         << QRect() << QSize();
}

// Whatever the decoder is doing, it asks whether it is still wanted every
// few rows, so that a decode let go of stops within a few milliseconds.
// The work between two asks is counted, not timed (a virtual machine's
// thread clock counts time the host takes away, tens of milliseconds at
// once): the pictures' 4000 rows all cost alike, and a decode goes through
// each of them at least once (a progressive JPEG's scans, a GIF's canvas, a
// PNG's inflating), asking at least once for every 16. Asked only as it
// took input, a progressive JPEG went 0.3 s between two asks.
void TestStillDecode::asksOftenAsItGoes()
{
    QFETCH(QString, kind);
    QFETCH(QByteArray, bytes);
    QFETCH(QRect, clip);
    QFETCH(QSize, size);
    int asks = 0;
    const stilldecode::Going going = [&asks] {
        ++asks;
        return true;
    };
    QImage image;
    const Outcome outcome = kind == QLatin1String("JPEG") ? stilldecode::jpeg(bytes, clip, size, going, image)
                                                          : decodeAs(kind, bytes, going, image);
    QCOMPARE(outcome, Outcome::Decoded);
    constexpr int rows = 4000;
    QVERIFY2(asks >= rows / 16, qPrintable(QStringLiteral("%1 asks for %2 rows").arg(asks).arg(rows)));
}

void TestStillDecode::cutOrDamaged_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<Outcome>("outcome");
    const QImage picture = noisepicture::noise({120, 90}, 9);
    const QByteArray png = saved(picture, "PNG");
    const QByteArray jpeg = noisepicture::jpeg(picture);
    const QByteArray gif = gifbytes::ordinary({120, 90}, 1, 10);
    QTest::newRow("PNG cut") << "PNG" << png.left(png.size() / 2) << Outcome::Cut;
    QTest::newRow("JPEG cut") << "JPEG" << jpeg.left(jpeg.size() / 2) << Outcome::Cut;
    QTest::newRow("GIF cut") << "GIF" << gif.left(gif.size() / 2) << Outcome::Cut;
    QByteArray damaged = png;
    damaged[damaged.size() / 2] = char(~damaged.at(damaged.size() / 2));
    QTest::newRow("PNG damaged") << "PNG" << damaged << Outcome::Damaged;
    QTest::newRow("a PNG as a JPEG") << "JPEG" << png << Outcome::Damaged;
    QTest::newRow("a JPEG as a PNG") << "PNG" << jpeg << Outcome::Damaged;
    QTest::newRow("a GIF without a frame") << "GIF" << gifbytes::gif({4, 4}, {}, true, -1) << Outcome::Damaged;
    // A GIF's blocks behind another signature: no GIF, whatever follows.
    const QByteArray small = gifbytes::gif({40, 40}, gifbytes::frames(1, {5, 5, 10, 10}), true, -1);
    const QVector<QPair<const char *, const char *>> signatures{
        {"GIF88a", "GIF88a"}, {"gif89a", "gif89a"}, {"a PNG's", "\x89PNG\r\n"}};
    for (const auto &signature : signatures)
        QTest::addRow("a GIF signed %s", signature.first)
            << "GIF" << QByteArray(small).replace(0, 6, signature.second) << Outcome::Damaged;
    // Bytes that are no GIF, whose header would read as a canvas of
    // 24832 x 14662.
    const QByteArray noGif = QByteArray(small).replace(0, 10, QByteArray("NOTGIF\0aF9", 10));
    QTest::newRow("no GIF, as a huge canvas") << "GIF" << noGif << Outcome::Damaged;
    QTest::newRow("a PNG as a GIF") << "GIF" << png << Outcome::Damaged;
    QTest::newRow("GIF cut in its signature") << "GIF" << QByteArray("GIF8") << Outcome::Cut;
}

void TestStillDecode::cutOrDamaged()
{
    QFETCH(QString, kind);
    QFETCH(QByteArray, bytes);
    QFETCH(Outcome, outcome);
    QImage image;
    QCOMPARE(decodeAs(kind, bytes, always, image), outcome);
    QVERIFY(image.isNull());
}

void TestStillDecode::framePastItsCanvas_data()
{
    QTest::addColumn<QSize>("canvas");
    QTest::addColumn<QRect>("frame");
    QTest::addColumn<bool>("interlaced");
    // Past the right edge, a pixel drawn on would land at the start of the
    // canvas's next row; past the bottom, after the canvas's memory (far
    // after it in the wide one: 8 MB).
    QTest::newRow("past the right edge") << QSize(20, 10) << QRect(15, 2, 10, 4) << false;
    QTest::newRow("right of the canvas") << QSize(20, 10) << QRect(25, 2, 4, 4) << false;
    QTest::newRow("past the bottom edge") << QSize(20, 10) << QRect(2, 7, 6, 6) << false;
    QTest::newRow("below the canvas") << QSize(20, 10) << QRect(2, 12, 4, 4) << false;
    QTest::newRow("past the right bottom corner") << QSize(20, 10) << QRect(12, 6, 15, 9) << false;
    QTest::newRow("right of and below the canvas") << QSize(20, 10) << QRect(30, 20, 5, 5) << false;
    // Its rows come in the order of the frame's whole height.
    QTest::newRow("interlaced, past the bottom edge") << QSize(20, 10) << QRect(0, 3, 20, 17) << true;
    QTest::newRow("interlaced, past the right edge") << QSize(20, 10) << QRect(8, 1, 20, 9) << true;
    QTest::newRow("far past the bottom edge") << QSize(1000, 10) << QRect(0, 5, 1000, 2000) << false;
}

// A GIF's frame that does not fit its canvas is drawn only where it
// overlaps it: the same frame on a canvas that holds it, as the toolkit
// decodes that, cut to the canvas. (The toolkit's own reader is no
// reference for the file itself: it interlaces a frame by the part of it
// that fits.)
void TestStillDecode::framePastItsCanvas()
{
    QFETCH(QSize, canvas);
    QFETCH(QRect, frame);
    QFETCH(bool, interlaced);
    const QSize holding = canvas.expandedTo(QSize(frame.right() + 1, frame.bottom() + 1));
    const QImage whole = toolkit(codedGif(holding, frame, interlaced));
    QCOMPARE(whole.size(), holding);
    const QImage expected = whole.copy(QRect(QPoint(), canvas));
    QImage image;
    QCOMPARE(stilldecode::gif(codedGif(canvas, frame, interlaced), always, image), Outcome::Decoded);
    QCOMPARE(image.size(), canvas);
    const int largest = difference(image, expected).largest;
    QVERIFY2(largest == 0, qPrintable(QStringLiteral("differs by %1").arg(largest)));
}

void TestStillDecode::jpegAtTheScaleThatHolds_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QRect>("clip");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("eighths"); // the smallest scale that holds `size`
    // Noise: a picture decoded at another scale, then scaled, differs from
    // it everywhere.
    const QImage wide = noisepicture::noise({640, 160}, 21);
    const QByteArray colour = noisepicture::jpeg(wide);
    const QByteArray tall = noisepicture::jpeg(noisepicture::noise({160, 640}, 22));
    const QByteArray grey = noisepicture::jpeg(wide.convertToFormat(QImage::Format_Grayscale8));
    const QByteArray progressive = noisepicture::jpeg(wide, true);
    QTest::newRow("wide: its width needs 4/8") << colour << QRect() << QSize(320, 40) << 4;
    QTest::newRow("tall: its height needs 4/8") << tall << QRect() << QSize(40, 320) << 4;
    QTest::newRow("wide, stretched: its height needs 6/8") << colour << QRect() << QSize(100, 120) << 6;
    QTest::newRow("tall, stretched: its width needs 6/8") << tall << QRect() << QSize(120, 100) << 6;
    QTest::newRow("a pixel under 3/8") << colour << QRect() << QSize(239, 59) << 3;
    QTest::newRow("a pixel over 3/8") << colour << QRect() << QSize(241, 60) << 4;
    QTest::newRow("an eighth") << colour << QRect() << QSize(80, 20) << 1;
    QTest::newRow("larger than stored") << colour << QRect() << QSize(700, 170) << 8;
    QTest::newRow("a part: its width needs 6/8") << colour << QRect(64, 32, 256, 64) << QSize(192, 24) << 6;
    QTest::newRow("a part: its height needs 5/8") << tall << QRect(32, 64, 64, 256) << QSize(8, 160) << 5;
    QTest::newRow("grey, wide") << grey << QRect() << QSize(320, 40) << 4;
    QTest::newRow("progressive, wide") << progressive << QRect() << QSize(320, 40) << 4;
}

// A JPEG is decoded at the smallest of its scales that holds the size asked
// for, then scaled smoothly: the very pixels libjpeg gives at that scale,
// cut to the part and scaled as the decoder scales. A scale too small
// loses the noise's detail, one too large gives other pixels and costs more.
void TestStillDecode::jpegAtTheScaleThatHolds()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QRect, clip);
    QFETCH(QSize, size);
    QFETCH(int, eighths);
    const QImage atScale = libjpegAt(bytes, eighths);
    QVERIFY(!atScale.isNull());
    QImage expected = atScale;
    if (!clip.isEmpty()) {
        // The part at that scale, rounded outwards.
        const auto scaled = [eighths](int at, bool up) { return up ? (at * eighths + 7) / 8 : at * eighths / 8; };
        expected = atScale.copy(QRect(QPoint(scaled(clip.left(), false), scaled(clip.top(), false)),
                                      QPoint(scaled(clip.right() + 1, true) - 1, scaled(clip.bottom() + 1, true) - 1)));
    }
    if (expected.size() != size)
        expected = expected.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    QImage image;
    QCOMPARE(stilldecode::jpeg(bytes, clip, size, always, image), Outcome::Decoded);
    QCOMPARE(image.size(), size);
    const Difference d = difference(image, expected);
    QVERIFY2(d.largest == 0, qPrintable(QStringLiteral("differs by %1 (%2 on average)").arg(d.largest).arg(d.mean)));
}

BRILLORN_TEST_MAIN(TestStillDecode)
#include "tst_stilldecode.moc"
