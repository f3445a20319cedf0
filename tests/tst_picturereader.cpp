// The reading of a chosen picture: what part of it a label shows, where
// that part lies in a file that stores the picture turned, and the read
// itself: upright, decoded only as far as the views ask, refused with the
// reason when it cannot be shown; and the reads of a window, where a newer
// one wins.
#include "testsupport.h"

#include "picturefiles.h"
#include "picturereader.h"

#include <QTemporaryDir>
#include <QTransform>

using picturereader::View;
using Transformations = QImageIOHandler::Transformations;
Q_DECLARE_METATYPE(Qt::Alignment)
Q_DECLARE_METATYPE(View::Kind)
Q_DECLARE_METATYPE(mediacheck::Verdict)

namespace {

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
    void newerReadWins();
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
    QTest::newRow("a PNG cut short") << png.left(png.size() * 6 / 10) << mediacheck::Verdict::WrongKind;
    // A still GIF whose header asks for 10,000 x 10,000: refused before
    // any decoding.
    QByteArray huge("GIF89a\x10\x27\x10\x27\x80\0\0\0\0\0\xFF\xFF\xFF", 19);
    huge += QByteArray(",\0\0\0\0\x10\x27\x10\x27\0\x02\x01\x2C\0;", 16);
    QTest::newRow("over 50 megapixels") << huge << mediacheck::Verdict::TooLarge;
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

// Of two reads of one slot, only the newer one's result is taken; a
// cancelled slot takes none.
void TestPictureReader::newerReadWins()
{
    const QString first = dir.filePath(QStringLiteral("first.png"));
    const QString second = dir.filePath(QStringLiteral("second.png"));
    QVERIFY(picturefiles::quarters(QSize(3000, 3000)).save(first));
    QVERIFY(picturefiles::quarters(QSize(20, 20)).save(second));
    picturereader::Loads loads;
    QObject context;
    QStringList taken;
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

BRILLORN_TEST_MAIN(TestPictureReader)
#include "tst_picturereader.moc"
