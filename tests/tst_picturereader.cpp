// The reading of a chosen picture: what part of it a label shows, where
// that part lies in a file that stores the picture turned, and the read
// itself: upright, decoded only as far as the views ask, refused with the
// reason when it cannot be shown; and the reads of a window, where a newer
// one wins.
#include "testsupport.h"

#include "gifbytes.h"
#include "littleendian.h"
#include "noisepicture.h"
#include "peakmemory.h"
#include "picturefiles.h"
#include "picturereader.h"

#include <QElapsedTimer>
#include <QMovie>
#include <QPainter>
#include <QTemporaryDir>
#include <QTransform>
#include <QtEndian>

#include <memory>

using picturereader::View;
using Transformations = QImageIOHandler::Transformations;
Q_DECLARE_METATYPE(Qt::Alignment)
Q_DECLARE_METATYPE(View::Kind)
Q_DECLARE_METATYPE(mediacheck::Verdict)

namespace {

using peakmemory::peakResident;
using picturefiles::bmpHeader;
using picturefiles::sparseFile;

constexpr qint64 mb = 1 << 20;

// What the toolkit does to make a stored picture upright.
QImage turned(const QImage &stored, Transformations turn)
{
    QImage image = stored.mirrored(turn & QImageIOHandler::TransformationMirror,
                                   turn & QImageIOHandler::TransformationFlip);
    if (turn & QImageIOHandler::TransformationRotate90)
        image = image.transformed(QTransform().rotate(90));
    return image;
}

} // namespace

class TestPictureReader : public QObject
{
    Q_OBJECT

    QTemporaryDir dir;

private slots:
    void shownPart_data();
    void shownPart();
    void piece_data();
    void piece();
    void storedRect_data();
    void storedRect();
    void readsUpright_data();
    void readsUpright();
    void refusals_data();
    void refusals();
    void sizedBeforeRead_data();
    void sizedBeforeRead();
    void moreThanItNeeds_data();
    void moreThanItNeeds();
    void readStopsWhenNoLongerWanted();
    void tallPictureFitted_data();
    void tallPictureFitted();
    void animationPlaysWhatWasChecked();
    void tileKeepsTransparency();
    void newerReadWins();
    void staleResultsNotTaken();
    void supersededTileRemoved();
};

void TestPictureReader::shownPart_data()
{
    QTest::addColumn<QSize>("picture");
    QTest::addColumn<QSize>("box");
    QTest::addColumn<Qt::Alignment>("alignment");
    QTest::addColumn<QRect>("part");
    const QSize big(4000, 3000);
    const QSize window(1211, 695);
    QTest::newRow("left top") << big << window << Qt::Alignment(Qt::AlignLeft | Qt::AlignTop)
                              << QRect(0, 0, 1211, 695);
    QTest::newRow("left only: the top") << big << window << Qt::Alignment(Qt::AlignLeft) << QRect(0, 0, 1211, 695);
    QTest::newRow("right bottom") << big << window << Qt::Alignment(Qt::AlignRight | Qt::AlignBottom)
                                  << QRect(2789, 2305, 1211, 695);
    // Halves taken apart, as the label does: 4000/2 - 1211/2 = 1395.
    QTest::newRow("centre") << big << window << Qt::Alignment(Qt::AlignCenter) << QRect(1395, 1153, 1211, 695);
    QTest::newRow("middle of the left side")
        << big << window << Qt::Alignment(Qt::AlignLeft | Qt::AlignVCenter) << QRect(0, 1153, 1211, 695);
    QTest::newRow("smaller than the box: whole")
        << QSize(300, 200) << window << Qt::Alignment(Qt::AlignCenter) << QRect(0, 0, 300, 200);
    QTest::newRow("wider only") << QSize(2000, 100) << window << Qt::Alignment(Qt::AlignRight | Qt::AlignBottom)
                                << QRect(789, 0, 1211, 100);
    QTest::newRow("odd sizes, centred") << QSize(7, 7) << QSize(4, 4) << Qt::Alignment(Qt::AlignCenter)
                                        << QRect(1, 1, 4, 4);
    QTest::newRow("no picture") << QSize() << window << Qt::Alignment(Qt::AlignCenter) << QRect();
}

void TestPictureReader::shownPart()
{
    QFETCH(QSize, picture);
    QFETCH(QSize, box);
    QFETCH(Qt::Alignment, alignment);
    QFETCH(QRect, part);
    QCOMPARE(picturereader::shownPart(picture, box, alignment), part);
}

void TestPictureReader::piece_data()
{
    QTest::addColumn<QSize>("picture");
    QTest::addColumn<View::Kind>("kind");
    QTest::addColumn<int>("width");
    QTest::addColumn<QSize>("box");
    QTest::addColumn<QRect>("source");
    QTest::addColumn<QSize>("size");
    const QSize key(54, 54);
    QTest::newRow("a photo fitted to a key") << QSize(4000, 3000) << View::Fitted << 54 << key
                                             << QRect(0, 0, 4000, 3000) << QSize(54, 41);
    // 54 x 5,400,000 once fitted: only the rows the key shows are read.
    QTest::newRow("a strip fitted to a key") << QSize(1, 100000) << View::Fitted << 54 << key
                                             << QRect(0, 49999, 1, 2) << QSize(54, 54);
    QTest::newRow("a small picture fitted") << QSize(8, 4) << View::Fitted << 54 << key << QRect(0, 0, 8, 4)
                                            << QSize(54, 27);
    QTest::newRow("a photo at its own size on a key")
        << QSize(8000, 6000) << View::Part << 0 << QSize(400, 54) << QRect(3800, 2973, 400, 54)
        << QSize(400, 54);
    QTest::newRow("a photo stretched over the window")
        << QSize(8000, 6000) << View::Stretched << 0 << QSize(1211, 695) << QRect(0, 0, 8000, 6000)
        << QSize(1211, 695);
    QTest::newRow("nothing to show") << QSize() << View::Stretched << 0 << key << QRect() << QSize();
}

// Nothing larger than a view's box is asked for, however large the picture
// or its fitted size.
void TestPictureReader::piece()
{
    QFETCH(QSize, picture);
    QFETCH(View::Kind, kind);
    QFETCH(int, width);
    QFETCH(QSize, box);
    QFETCH(QRect, source);
    QFETCH(QSize, size);
    const picturereader::Piece p = picturereader::piece(picture, View{kind, width, box, Qt::AlignCenter});
    QCOMPARE(p.source, source);
    QCOMPARE(p.size, size);
}

void TestPictureReader::storedRect_data()
{
    QTest::addColumn<int>("turn");
    for (int t = 0; t < 8; ++t)
        QTest::addRow("turn %d", t) << t;
}

// For every way a file can store a picture turned or mirrored, the part of
// the upright picture asked for is the part of the stored one that turns
// into it.
void TestPictureReader::storedRect()
{
    QFETCH(int, turn);
    const Transformations t(turn);
    QImage stored(7, 5, QImage::Format_RGB32);
    for (int y = 0; y < stored.height(); ++y)
        for (int x = 0; x < stored.width(); ++x)
            stored.setPixel(x, y, qRgb(x * 30, y * 40, 0));
    const QImage upright = turned(stored, t);
    QCOMPARE(picturereader::storedSize(upright.size(), t), stored.size());
    for (const QRect &part : {QRect(0, 0, 2, 3), QRect(1, 2, 3, 1), upright.rect(), QRect(upright.width() - 1, 0, 1, 2)}) {
        const QRect inStored = picturereader::storedRect(part, upright.size(), t);
        QCOMPARE(turned(stored.copy(inStored), t), upright.copy(part));
    }
}

void TestPictureReader::readsUpright_data()
{
    QTest::addColumn<QString>("format");
    QTest::newRow("a phone's JPEG on its side") << "exif6";
    QTest::newRow("a BMP stored top-down") << "topdown";
}

// A picture stored on its side comes out upright, in every view; a
// top-down BMP is read as any other.
void TestPictureReader::readsUpright()
{
    QFETCH(QString, format);
    const QString path = dir.filePath(format);
    // Upright: red above, blue below (stored on its side for the JPEG:
    // red on the left).
    QSize upright(60, 120);
    if (format == QLatin1String("exif6")) {
        QVERIFY(picturefiles::write(path, picturefiles::jpegWithOrientation(
                                              picturefiles::halves(QSize(120, 60), Qt::red, Qt::blue), 6)));
    } else {
        const QImage picture = picturefiles::halves(QSize(120, 60), Qt::red, Qt::blue)
                                   .transformed(QTransform().rotate(90));
        QVERIFY(picturefiles::write(path, picturefiles::topDownBmp(picture)));
    }
    picturereader::Request request;
    request.path = path;
    request.views = {View{View::Fitted, 30, QSize(54, 54), Qt::AlignCenter},
                     View{View::Part, 0, QSize(60, 30), Qt::AlignTop | Qt::AlignLeft},
                     View{View::Stretched, 0, QSize(10, 10), Qt::AlignCenter}};
    request.tileFile = dir.filePath(format + QStringLiteral("-tile.png"));
    request.tileBox = QSize(1000, 100);
    const picturereader::Result result = picturereader::read(request);
    QCOMPARE(result.verdict, mediacheck::Verdict::Usable);
    QVERIFY(!result.animated);
    QCOMPARE(result.size, upright);
    QCOMPARE(result.images.size(), 3);
    const QImage &fitted = result.images.at(0);
    QCOMPARE(fitted.size(), QSize(30, 54)); // 30 x 60, the key's 54 rows of it
    QVERIFY(picturefiles::near(fitted.pixelColor(15, 1), Qt::red));
    QVERIFY(picturefiles::near(fitted.pixelColor(15, 52), Qt::blue));
    QCOMPARE(result.images.at(1).size(), QSize(60, 30));
    QVERIFY(picturefiles::near(result.images.at(1).pixelColor(30, 29), Qt::red));
    QVERIFY(picturefiles::near(result.images.at(2).pixelColor(5, 9), Qt::blue));
    // The tile: the top of the picture, as far as a window's worth goes.
    QCOMPARE(result.tileFile, request.tileFile);
    const QImage tile(result.tileFile);
    QCOMPARE(tile.size(), QSize(60, 100));
    QVERIFY(picturefiles::near(tile.pixelColor(30, 0), Qt::red));
    QVERIFY(picturefiles::near(tile.pixelColor(30, 99), Qt::blue));
}

void TestPictureReader::refusals_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<mediacheck::Verdict>("verdict");
    QByteArray png;
    {
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        picturefiles::quarters(QSize(200, 200)).save(&buffer, "PNG");
    }
    QTest::newRow("text") << QByteArray("not a picture at all") << mediacheck::Verdict::WrongKind;
    // Said so, whether the file's blocks tell (JPEG, GIF) or its decoder
    // runs out of bytes (PNG).
    QTest::newRow("a PNG cut short") << png.left(png.size() * 6 / 10) << mediacheck::Verdict::Cut;
    const QByteArray jpeg = noisepicture::jpeg(noisepicture::noise({64, 48}, 3));
    QTest::newRow("a JPEG cut short") << jpeg.left(jpeg.size() * 6 / 10) << mediacheck::Verdict::Cut;
    const QByteArray still = gifbytes::gif({40, 40}, gifbytes::frames(1, {0, 0, 40, 40}));
    QTest::newRow("a still GIF cut short") << still.left(still.size() - 20) << mediacheck::Verdict::Cut;
    // Damaged in its middle: no picture.
    QByteArray damaged = png;
    damaged[damaged.size() / 2] = char(~damaged.at(damaged.size() / 2));
    QTest::newRow("a PNG damaged") << damaged << mediacheck::Verdict::WrongKind;
    // A still GIF whose header asks for 10,000 x 10,000: refused before
    // any decoding.
    QByteArray huge("GIF89a\x10\x27\x10\x27\x80\0\0\0\0\0\xFF\xFF\xFF", 19);
    huge += QByteArray(",\0\0\0\0\x10\x27\x10\x27\0\x02\x01\x2C\0;", 16);
    QTest::newRow("over 50 megapixels") << huge << mediacheck::Verdict::TooLarge;
    // How fast its frames come is measured as it plays, not judged here.
    QTest::newRow("a GIF of fast frames")
        << gifbytes::gif({100, 100}, gifbytes::frames(3, {0, 0, 1000, 1000}, 2)) << mediacheck::Verdict::Usable;
    // A BMP is as large as its header says its pixels end: a damaged one of
    // exactly that size is no picture, not a file too large for one. This
    // one's header names more colours than 8 bits can tell apart.
    QByteArray damagedBmp = bmpHeader(4, 4);
    damagedBmp.replace(28, 2, littleendian::le16(8));    // bits a pixel
    damagedBmp.replace(46, 4, littleendian::le32(1000)); // colours used
    damagedBmp += QByteArray(4 * 4, '\x01');
    QTest::newRow("a damaged BMP of its own size") << damagedBmp << mediacheck::Verdict::WrongKind;
    // Some writers leave the logical screen at 0 x 0: the frames give the size.
    QTest::newRow("a GIF of no canvas") << gifbytes::gif({0, 0}, gifbytes::frames(2, {0, 0, 10, 10}))
                                        << mediacheck::Verdict::Usable;

    // A BMP that stops before its pixels end, as its header counts them: the
    // toolkit alone would show the rows it has, the rest blank.
    const QByteArray bmp = picturefiles::savedBmp(picturefiles::quarters(QSize(300, 200)));
    QCOMPARE(bmp.size(), 54 + 300 * 3 * 200);
    const mediacheck::Verdict cut = mediacheck::Verdict::Cut;
    for (const int percent : {10, 50, 90})
        QTest::addRow("a BMP cut to %d %%", percent) << bmp.left(bmp.size() * percent / 100) << cut;
    QTest::newRow("a BMP without its last 2 bytes") << bmp.left(bmp.size() - 2) << cut;
    QTest::newRow("a BMP whole") << bmp << mediacheck::Verdict::Usable;
    // Its rows padded to 4 bytes: 3 x 3 bytes a row and 3 of padding.
    const QByteArray padded = picturefiles::savedBmp(picturefiles::quarters(QSize(3, 4)));
    QTest::newRow("a padded BMP without its last pixel's byte") << padded.left(padded.size() - 4) << cut;
    QTest::newRow("a padded BMP without its last padding") << padded.left(padded.size() - 3)
                                                           << mediacheck::Verdict::Usable;
    QTest::newRow("a padded BMP whole") << padded << mediacheck::Verdict::Usable;
    const QByteArray topDown = picturefiles::topDownBmp(picturefiles::quarters(QSize(64, 48)));
    QTest::newRow("a top-down BMP cut to 90 %") << topDown.left(topDown.size() * 9 / 10) << cut;
    // Run-length coded pixels end at their end-of-picture code, or with
    // their last row.
    const QByteArray endOfPicture("\x00\x01", 2);
    QTest::newRow("a run-length coded BMP whole") << picturefiles::runLengthBmp(endOfPicture) << mediacheck::Verdict::Usable;
    QTest::newRow("a run-length coded BMP, its rows whole") << picturefiles::runLengthBmp(QByteArray())
                                                           << mediacheck::Verdict::Usable;
    QTest::newRow("a run-length coded BMP cut in its last row") << picturefiles::runLengthBmp(QByteArray()).chopped(3) << cut;
    // Three pixels spelt out one by one: a pad byte follows them, and the
    // next code, a run of 64 (read from the pad on, it would spell out 64
    // pixels), starts after it.
    const QByteArray oddRun = QByteArray("\x00\x03\x00\x01\x00\x00" "\x40\x01" "\x00\x00", 10)
                              + QByteArray("\x43\x00" "\x00\x00" "\x00\x01", 6);
    QTest::newRow("a run-length coded BMP, an odd run spelt out")
        << picturefiles::runLengthCoded(67, 2, oddRun) << mediacheck::Verdict::Usable;
    QTest::newRow("a run-length coded BMP, an odd run spelt out, its last row missing")
        << picturefiles::runLengthCoded(67, 2, oddRun.left(10)) << cut;
}

void TestPictureReader::refusals()
{
    QFETCH(QByteArray, bytes);
    QFETCH(mediacheck::Verdict, verdict);
    const QString path = dir.filePath(QStringLiteral("refused"));
    QVERIFY(picturefiles::write(path, bytes));
    picturereader::Request request;
    request.path = path;
    request.views = {View{View::Part, 0, QSize(54, 54), Qt::AlignCenter}};
    QCOMPARE(picturereader::read(request).verdict, verdict);
    request.path = dir.filePath(QStringLiteral("no such file"));
    QCOMPARE(picturereader::read(request).verdict, mediacheck::Verdict::Missing);
}

void TestPictureReader::sizedBeforeRead_data()
{
    QTest::addColumn<QByteArray>("head");
    QTest::addColumn<qint64>("size");
    QTest::addColumn<mediacheck::Verdict>("verdict");
    QTest::addColumn<qint64>("kept"); // the bytes a usable read keeps
    const qint64 gib = qint64(1) << 30;
    QByteArray png;
    {
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        picturefiles::quarters(QSize(20, 20)).save(&buffer, "PNG");
    }
    const QByteArray bmp = bmpHeader(10, 10);
    // Files of 1 GiB or more are refused unread; a picture of one byte less
    // is read as far as it needs.
    QTest::newRow("1 GiB + 1 byte, no picture") << QByteArray("nothing") << gib + 1
                                                 << mediacheck::Verdict::FileTooLarge << qint64(0);
    QTest::newRow("1 GiB starting as a JPEG") << QByteArray("\xFF\xD8\xFF\xE0", 4) << gib
                                               << mediacheck::Verdict::FileTooLarge << qint64(0);
    QTest::newRow("1 GiB starting as a PNG") << png << gib << mediacheck::Verdict::FileTooLarge << qint64(0);
    QTest::newRow("1 GiB - 1 byte, a PNG") << png << gib - 1 << mediacheck::Verdict::Usable
                                            << mediacheck::neededFileBytes("png", png, QSize(20, 20));
    // 10,000 x 5,100: refused from its header, its 153 MB never read.
    QTest::newRow("a 51-megapixel BMP") << bmpHeader(10000, 5100) << qint64(54) + 30000 * 5100
                                         << mediacheck::Verdict::TooLarge << qint64(0);
    // What follows what a picture can need is not read.
    QTest::newRow("a BMP, then 500 MB") << bmp << 500 * mb << mediacheck::Verdict::Usable << qint64(54 + 320);
    QTest::newRow("a PNG, then 500 MB") << png << 500 * mb << mediacheck::Verdict::Usable
                                        << mediacheck::neededFileBytes("png", png, QSize(20, 20));
}

// A file is sized from its header before it is read: one larger than any
// picture, one that declares no picture and one that declares too many
// pixels are refused at once, without their bytes held in memory; of a
// picture, no more is read than its format and size can need.
void TestPictureReader::sizedBeforeRead()
{
    QFETCH(QByteArray, head);
    QFETCH(qint64, size);
    QFETCH(mediacheck::Verdict, verdict);
    QFETCH(qint64, kept);
    const QString path = dir.filePath(QStringLiteral("sparse"));
    QVERIFY(sparseFile(path, head, size));
    picturereader::Request request;
    request.path = path;
    request.views = {View{View::Part, 0, QSize(54, 54), Qt::AlignCenter}};
    const qint64 before = peakResident(true);
    const picturereader::Result result = picturereader::read(request);
    const qint64 peak = peakResident(false);
    QFile::remove(path);
    QCOMPARE(result.verdict, verdict);
    QCOMPARE(result.file.size(), kept);
    if (before > 0)
        QVERIFY2(peak - before < 64 * mb, qPrintable(QStringLiteral("%1 MB more held").arg((peak - before) / mb)));
}

void TestPictureReader::moreThanItNeeds_data()
{
    QTest::addColumn<qint64>("scanBytes");
    QTest::addColumn<mediacheck::Verdict>("verdict");
    QTest::newRow("a scan of 1 MB") << mb << mediacheck::Verdict::Usable;
    QTest::newRow("a scan of 40 MB") << 40 * mb << mediacheck::Verdict::FileTooLarge;
}

// A JPEG of 100 x 100 whose scan runs on far beyond what a picture of that
// size can need is refused for its file's size: what follows the bound is
// never read, and the end of the picture is not in what is.
void TestPictureReader::moreThanItNeeds()
{
    QFETCH(qint64, scanBytes);
    QFETCH(mediacheck::Verdict, verdict);
    const QByteArray jpeg = noisepicture::jpeg(noisepicture::noise({100, 100}, 5));
    // Up to the start of its scan and the scan's header; then zeros, which
    // the decoder takes as data, and the end-of-image marker.
    const int scan = jpeg.indexOf("\xFF\xDA");
    QVERIFY(scan > 0);
    const QByteArray head = jpeg.left(scan + 2 + qFromBigEndian<quint16>(jpeg.constData() + scan + 2));
    const QString path = dir.filePath(QStringLiteral("long-scan.jpg"));
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(head), qint64(head.size()));
        QVERIFY(file.seek(head.size() + scanBytes));
        QCOMPARE(file.write("\xFF\xD9", 2), qint64(2));
    }
    picturereader::Request request;
    request.path = path;
    request.views = {View{View::Part, 0, QSize(54, 54), Qt::AlignCenter}};
    QCOMPARE(picturereader::read(request).verdict, verdict);
    QFile::remove(path);
}

// A read no longer wanted stops between the pieces of its file, holding
// no more than a few of them: a newer choice, or the window closing.
void TestPictureReader::readStopsWhenNoLongerWanted()
{
    const QString path = dir.filePath(QStringLiteral("fifty.bmp"));
    QVERIFY(sparseFile(path, bmpHeader(10000, 5000), qint64(54) + 30000 * 5000));
    picturereader::Request request;
    request.path = path;
    request.views = {View{View::Part, 0, QSize(54, 54), Qt::AlignCenter}};
    int asked = 0;
    const qint64 before = peakResident(true);
    const picturereader::Result result = picturereader::read(request, [&asked] { return ++asked < 4; });
    const qint64 peak = peakResident(false);
    QCOMPARE(result.verdict, mediacheck::Verdict::Abandoned);
    QVERIFY(result.file.isEmpty());
    if (before > 0)
        QVERIFY2(peak - before < 64 * mb, qPrintable(QStringLiteral("%1 MB more held").arg((peak - before) / mb)));

    // Through the window's reads: closing waits for no whole file.
    // Declared before the reads, which post to them: they outlive the reads.
    QObject context;
    bool taken = false;
    auto loads = std::make_unique<picturereader::Loads>();
    loads->start(0, request, &context, [&taken](const picturereader::Result &) { taken = true; });
    QElapsedTimer closing;
    closing.start();
    loads.reset();
    QVERIFY2(closing.elapsed() < 1000, qPrintable(QStringLiteral("closing took %1 ms").arg(closing.elapsed())));
    QCoreApplication::sendPostedEvents();
    QVERIFY(!taken);
    QFile::remove(path);
}

void TestPictureReader::tallPictureFitted_data()
{
    QTest::addColumn<int>("width");
    QTest::newRow("a key") << 54;
    QTest::newRow("an end-of-key pulse") << 96;
}

// A picture of 1 x 40,000,000 (40 megapixels) fitted to a key is 54 x
// 2,160,000,000, more rows than an int holds: it is taken, and the key
// shows its middle.
void TestPictureReader::tallPictureFitted()
{
    QFETCH(int, width);
    const QString path = dir.filePath(QStringLiteral("tall.bmp"));
    const int rows = 40'000'000;
    if (!QFile::exists(path))
        QVERIFY(sparseFile(path, bmpHeader(1, rows), 54 + qint64(4) * rows));
    picturereader::Request request;
    request.path = path;
    request.fitWidth = width;
    request.views = {View{View::Fitted, width, QSize(width, width), Qt::AlignCenter}};
    const picturereader::Result result = picturereader::read(request);
    QCOMPARE(int(result.verdict), int(mediacheck::Verdict::Usable));
    QCOMPARE(result.size, QSize(1, rows));
    QCOMPARE(result.images.size(), 1);
    QCOMPARE(result.images.at(0).size(), QSize(width, width));
    const picturereader::Piece p = picturereader::piece(result.size, request.views.at(0));
    QVERIFY2(qAbs(p.source.center().y() - rows / 2) <= 1, qPrintable(QString::number(p.source.y())));
}

// An animation's movie is what was checked and nothing more: frames after
// the trailer, which the toolkit would play, are not in it; the file
// changed on disk afterwards changes nothing.
void TestPictureReader::animationPlaysWhatWasChecked()
{
    const QString path = dir.filePath(QStringLiteral("animation.gif"));
    const QByteArray checked = gifbytes::gif({10, 10}, gifbytes::frames(2, {0, 0, 10, 10}, 10));
    const QByteArray after = gifbytes::gif({10, 10}, gifbytes::frames(10, {0, 0, 2000, 2000}, 2)).mid(13 + 12 + 19);
    QVERIFY(picturefiles::write(path, checked + after));
    picturereader::Request request;
    request.path = path;
    request.fitWidth = 54;
    picturereader::Result result = picturereader::read(request);
    QCOMPARE(result.verdict, mediacheck::Verdict::Usable);
    QVERIFY(result.animated);
    QCOMPARE(result.movie, checked);
    QVERIFY(picturefiles::write(path, "not a picture any more"));
    QBuffer buffer(&result.movie);
    QMovie movie(&buffer);
    QVERIFY(movie.isValid());
    QCOMPARE(movie.frameCount(), 2);
}

// A wallpaper's tile keeps the transparency of the picture it is cut from,
// as the sheet repeats it over the window's colour.
void TestPictureReader::tileKeepsTransparency()
{
    const QString path = dir.filePath(QStringLiteral("clear.png"));
    QImage picture(QSize(40, 20), QImage::Format_ARGB32);
    picture.fill(Qt::transparent);
    QPainter(&picture).fillRect(QRect(20, 0, 20, 20), Qt::red);
    QVERIFY(picture.save(path));
    picturereader::Request request;
    request.path = path;
    request.views = {View{View::Part, 0, QSize(100, 100), Qt::AlignCenter}};
    request.tileFile = dir.filePath(QStringLiteral("clear-tile"));
    request.tileBox = QSize(100, 100);
    const picturereader::Result result = picturereader::read(request);
    QCOMPARE(result.verdict, mediacheck::Verdict::Usable);
    const QImage tile(result.tileFile);
    QCOMPARE(tile.size(), QSize(40, 20));
    QCOMPARE(tile.pixelColor(5, 5).alpha(), 0);
    QCOMPARE(tile.pixelColor(35, 5), QColor(Qt::red));
}

// Of two reads of one slot, only the newer one's result is taken; a
// cancelled slot takes none.
void TestPictureReader::newerReadWins()
{
    const QString first = dir.filePath(QStringLiteral("first.png"));
    const QString second = dir.filePath(QStringLiteral("second.png"));
    QVERIFY(picturefiles::quarters(QSize(3000, 3000)).save(first));
    QVERIFY(picturefiles::quarters(QSize(20, 20)).save(second));
    // Declared before the reads, which post to them: they outlive the reads.
    QObject context;
    QStringList taken;
    picturereader::Loads loads;
    const auto read = [&](int slot, const QString &path) {
        picturereader::Request request;
        request.path = path;
        request.views = {View{View::Part, 0, QSize(54, 54), Qt::AlignCenter}};
        loads.start(slot, request, &context, [&taken, path](const picturereader::Result &) { taken << path; });
    };
    read(0, first);
    read(0, second);
    read(1, first);
    loads.cancel(1);
    QVERIFY(loads.pending(0));
    QVERIFY(!loads.pending(1));
    QTRY_VERIFY_WITH_TIMEOUT(!loads.pending(0), 20000);
    // Every read ended, every result handed over: the older one was not.
    loads.waitForReads();
    QCoreApplication::sendPostedEvents();
    QCOMPARE(taken, QStringList{second});
}

// A result already on its way to the window's thread is dropped when a
// newer read of its slot starts or the slot is cancelled before the window
// takes it.
void TestPictureReader::staleResultsNotTaken()
{
    const QString path = dir.filePath(QStringLiteral("stale.png"));
    QVERIFY(picturefiles::quarters(QSize(20, 20)).save(path));
    // Declared before the reads, which post to them: they outlive the reads.
    QObject context;
    QVector<int> taken;
    picturereader::Loads loads;
    const auto read = [&](int slot, int id) {
        picturereader::Request request;
        request.path = path;
        request.views = {View{View::Part, 0, QSize(54, 54), Qt::AlignCenter}};
        loads.start(slot, request, &context, [&taken, id](const picturereader::Result &) { taken << id; });
    };
    read(0, 1);
    read(1, 2);
    loads.waitForReads();
    // Both results wait on the event loop; then slot 0 is cancelled and a
    // newer read of slot 1 starts.
    loads.cancel(0);
    read(1, 3);
    loads.waitForReads();
    QCoreApplication::sendPostedEvents();
    QCOMPARE(taken, QVector<int>{3});
    QVERIFY(!loads.pending(0));
    QVERIFY(!loads.pending(1));
}

// A wallpaper read superseded before its result is taken leaves no tile
// behind; nor does one stopped before it was done.
void TestPictureReader::supersededTileRemoved()
{
    const QString path = dir.filePath(QStringLiteral("wallpaper.png"));
    QVERIFY(picturefiles::quarters(QSize(200, 100)).save(path));
    picturereader::Request request;
    request.path = path;
    request.views = {View{View::Part, 0, QSize(300, 300), Qt::AlignCenter}};
    request.tileBox = QSize(300, 300);
    {
        // Declared before the reads, which post to them: they outlive the reads.
        QObject context;
        int taken = 0;
        picturereader::Loads loads;
        request.tileFile = dir.filePath(QStringLiteral("tile-superseded"));
        loads.start(0, request, &context, [&taken](const picturereader::Result &) { ++taken; });
        loads.waitForReads();
        QVERIFY(QFile::exists(request.tileFile));
        request.tileFile = dir.filePath(QStringLiteral("tile-newer"));
        loads.start(0, request, &context, [&taken](const picturereader::Result &) { ++taken; });
        loads.waitForReads();
        QCoreApplication::sendPostedEvents();
        QCOMPARE(taken, 1);
        QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("tile-superseded"))));
        QVERIFY(QFile::exists(request.tileFile));
    }
    // Stopped once the tile is written: the read is abandoned, its tile gone.
    request.tileFile = dir.filePath(QStringLiteral("tile-stopped"));
    bool written = false;
    const picturereader::Result result = picturereader::read(request, [&] {
        written = written || QFile::exists(request.tileFile);
        return !written;
    });
    QVERIFY(written);
    QCOMPARE(result.verdict, mediacheck::Verdict::Abandoned);
    QVERIFY(!QFile::exists(request.tileFile));
}

BRILLORN_TEST_MAIN(TestPictureReader)
#include "tst_picturereader.moc"
