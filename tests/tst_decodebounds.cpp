// The program's own decoders hold to the bound called alone, on any
// bytes: what a file declares (a canvas, a frame, a chunk's length, a
// progressive JPEG's coefficients) is refused before it takes memory, each
// refusal run in a child process whose memory is bounded and measured, and
// an everyday progressive photo is still taken, a large one in every view
// (holding its coefficients and the rows shown, not the whole picture). A
// GIF's frame ends at its end code, and what follows its last pixel is
// skipped, not decoded.
#include "testsupport.h"

#include "gifbytes.h"
#include "mediacheck.h"
#include "memorylimit.h"
#include "peakmemory.h"
#include "picturereader.h"
#include "stillfiles.h"
#include "threadclock.h"

#include <QDataStream>
#include <QFile>

using namespace stillfiles;
using picturereader::View;
Q_DECLARE_METATYPE(View)

namespace {

// The child of neverHoldsWhatItDeclares(): one decode of what its standard
// input holds, its memory bounded (memorylimit.h). It says the outcome,
// how much more the process mapped and held resident at its peak (-1
// where that cannot be told) and whether a picture came.
const char decodeWithinTheBoundArgument[] = "--decode-within-the-bound";

int decodeWithinTheBound(int, char **)
{
    QFile input;
    if (!input.open(stdin, QIODevice::ReadOnly))
        return 2;
    QDataStream request(input.readAll());
    QString kind;
    QByteArray bytes;
    QRect clip;
    QSize size;
    request >> kind >> bytes >> clip >> size;
    if (request.status() != QDataStream::Ok || !memorylimit::limitChild()) {
        std::fputs("no request, or no limit\n", stderr);
        return 3;
    }
    QImage image(4, 4, QImage::Format_RGB32);
    const memorylimit::Peak peak;
    const Outcome outcome = kind == QLatin1String("JPEG") ? stilldecode::jpeg(bytes, clip, size, always, image)
                                                          : decodeAs(kind, bytes, always, image);
    std::printf("%d %lld %lld %s\n", int(outcome), static_cast<long long>(peak.mapped()),
                static_cast<long long>(peak.resident()), image.isNull() ? "none" : "picture");
    return 0;
}

// The colour of a large photo's pixel at (x, y): red grows to the right,
// green down.
QRgb photoColour(const QSize &size, int x, int y)
{
    return qRgb(x * 255 / size.width(), y * 255 / size.height(), 128);
}

} // namespace

class TestDecodeBounds : public QObject
{
    Q_OBJECT

private slots:
    void neverHoldsWhatItDeclares_data();
    void neverHoldsWhatItDeclares();
    void everydayProgressivePhoto();
    void largeProgressivePhotoInEveryView_data();
    void largeProgressivePhotoInEveryView();
    void gifSkipsDataPastItsPixels();
    void gifEndsAtItsEndCode_data();
    void gifEndsAtItsEndCode();
};

void TestDecodeBounds::neverHoldsWhatItDeclares_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QRect>("clip"); // of a JPEG
    QTest::addColumn<QSize>("size"); // of a JPEG
    QTest::addColumn<Outcome>("outcome");
    const Outcome tooLarge = Outcome::TooLarge;
    const auto oneFrame = [](const QSize &canvas, const QRect &frame) {
        return gifbytes::gif(canvas, gifbytes::frames(1, frame), true, -1);
    };
    QTest::newRow("GIF, a canvas of 60 MP") << "GIF" << oneFrame({10000, 6000}, {0, 0, 1, 1}) << QRect() << QSize()
                                            << tooLarge;
    // Without a canvas in the header, the frame's extent is the canvas.
    QTest::newRow("GIF, no canvas, a frame far out") << "GIF" << oneFrame({0, 0}, {7999, 7999, 1, 1}) << QRect()
                                                     << QSize() << tooLarge;
    QTest::newRow("GIF, no canvas, a frame of 60 MP") << "GIF" << oneFrame({0, 0}, {0, 0, 10000, 6000}) << QRect()
                                                      << QSize() << tooLarge;
    QTest::newRow("PNG, 60000 x 60000 RGB") << "PNG" << declaredPng(60000, 60000, 2) << QRect() << QSize()
                                            << tooLarge;
    QTest::newRow("PNG, 60000 x 60000 grey") << "PNG" << declaredPng(60000, 60000, 0) << QRect() << QSize()
                                             << tooLarge;
    QTest::newRow("PNG, 8000 x 8000 RGBA") << "PNG" << declaredPng(8000, 8000, 6) << QRect() << QSize() << tooLarge;
    QTest::newRow("PNG, 1000000 x 60 palette") << "PNG" << declaredPng(1'000'000, 60, 3) << QRect() << QSize()
                                               << tooLarge;
    // A chunk that says it runs far past the file's end: cut short, before
    // libpng sets aside what it says (1 GB for these kinds).
    for (const char *type : {"sPLT", "tEXt", "zTXt", "iTXt", "pCAL", "sCAL"})
        QTest::addRow("PNG, a %s chunk of 1 GB in 57 bytes", type)
            << "PNG" << hugeChunkPng(type) << QRect() << QSize() << Outcome::Cut;
    // A PNG of one pixel whose text chunks, 4 KB each, inflate to 4 MB
    // each: 400 MB of text for libpng to keep, were it to read them.
    QByteArray png = pngbytes::blackPng(1, 1);
    const QByteArray text = QByteArray("Comment\0\0", 9) + qCompress(QByteArray(4 << 20, 'a'), 9).mid(4);
    for (int n = 0; n < 100; ++n)
        png.insert(33, pngbytes::pngChunk("zTXt", text)); // after the signature and the header
    QTest::newRow("PNG, 100 text chunks of 4 MB inflated") << "PNG" << png << QRect() << QSize() << Outcome::Decoded;
    // Refused by the size the frame declares, whatever part and size are
    // asked for: decoded, the largest would take gigabytes.
    const QByteArray huge = declaring(60000, 60000);
    QTest::newRow("JPEG, 60000 x 60000") << "JPEG" << huge << QRect() << QSize() << tooLarge;
    QTest::newRow("JPEG, 60000 x 60000, a key's part") << "JPEG" << huge << QRect(0, 0, 54, 54) << QSize(54, 54)
                                                      << tooLarge;
    QTest::newRow("JPEG, 60000 x 60000, fitted to a key") << "JPEG" << huge << QRect() << QSize(54, 54)
                                                         << tooLarge;
    QTest::newRow("JPEG, 8000 x 7000") << "JPEG" << declaring(8000, 7000) << QRect() << QSize() << tooLarge;
    QTest::newRow("JPEG, grey, a row over 50 megapixels") << "JPEG" << declaring(10000, 5001, true) << QRect()
                                                          << QSize() << tooLarge;
    QTest::newRow("JPEG, 65500 x 1000") << "JPEG" << declaring(65500, 1000) << QRect() << QSize(54, 1) << tooLarge;
    // 50 MP, within the bound decoded, but progressive: the coefficients
    // of three or four components at full resolution (300 or 400 MB) are
    // held whatever the scale and the part, and are counted.
    const QByteArray progressive = progressiveDeclaring(7071, 3);
    QTest::newRow("JPEG, progressive, 7071 x 7071") << "JPEG" << progressive << QRect() << QSize() << tooLarge;
    QTest::newRow("JPEG, progressive, 7071 x 7071, a window's part at its own size")
        << "JPEG" << progressive << QRect(2575, 2995, 1920, 1080) << QSize(1920, 1080) << tooLarge;
    QTest::newRow("JPEG, progressive, 7071 x 7071, fitted to a key")
        << "JPEG" << progressive << QRect() << QSize(54, 54) << tooLarge;
    QTest::newRow("JPEG, progressive CMYK, 7071 x 7071, fitted to a key")
        << "JPEG" << progressiveDeclaring(7071, 4) << QRect() << QSize(54, 54) << tooLarge;
    // No JPEG at all: damaged, not a picture that stops short.
    const Outcome damaged = Outcome::Damaged;
    QTest::newRow("JPEG, no bytes") << "JPEG" << QByteArray() << QRect() << QSize() << damaged;
    QTest::newRow("JPEG, one byte of a marker") << "JPEG" << QByteArray("\xFF") << QRect() << QSize() << damaged;
    QTest::newRow("JPEG, text") << "JPEG" << QByteArray("JFIF, but no marker") << QRect() << QSize() << damaged;
    QTest::newRow("JPEG, a BMP") << "JPEG" << QByteArray("BM\x3A\0\0\0", 6) << QRect() << QSize(54, 54) << damaged;
    // A JPEG's start, then nothing: a JPEG cut short.
    QTest::newRow("JPEG, the start marker alone") << "JPEG" << QByteArray("\xFF\xD8") << QRect() << QSize()
                                                  << Outcome::Cut;
}

// What a decoder refuses it refuses from what the bytes declare, before it
// holds memory for it or decodes a row, and it gives no picture; what it
// takes, it takes without holding what the file asks for beside the
// picture. Each row is decoded in a child process whose memory is bounded
// and measured (memorylimit.h): a decoder that sets aside whatever a file
// asks for fails here at once, instead of taking the machine's memory.
void TestDecodeBounds::neverHoldsWhatItDeclares()
{
    QFETCH(QString, kind);
    QFETCH(QByteArray, bytes);
    QFETCH(QRect, clip);
    QFETCH(QSize, size);
    QFETCH(Outcome, outcome);
    QByteArray request;
    QDataStream writer(&request, QIODevice::WriteOnly);
    writer << kind << bytes << clip << size;
    QByteArray answer;
    memorylimit::run(decodeWithinTheBoundArgument, request, answer);
    if (QTest::currentTestFailed())
        return;
    const QList<QByteArray> said = answer.trimmed().split(' ');
    QCOMPARE(said.size(), 4);
    QCOMPARE(Outcome(said[0].toInt()), outcome);
    QCOMPARE(said[3], QByteArray(outcome == Outcome::Decoded ? "picture" : "none"));
    // What a refusal takes: next to nothing mapped (what the bytes declare
    // would be hundreds of megabytes, or gigabytes), less held.
    constexpr qint64 mb = 1 << 20;
    const qint64 mapped = said[1].toLongLong(), resident = said[2].toLongLong();
    QVERIFY2(mapped >= 0, "what the child mapped is not known");
    QVERIFY2(mapped < 64 * mb, qPrintable(QStringLiteral("%1 MB more mapped at the peak").arg(mapped / mb)));
    if (resident >= 0) // where what the process holds says something
        QVERIFY2(resident < 16 * mb, qPrintable(QStringLiteral("%1 MB more held at the peak").arg(resident / mb)));
}

// An everyday photo stored progressive, 24 MP with its colour halved both
// ways, is still taken whole: its coefficients (72 MB) and its picture
// (96 MB) are within the bound together.
void TestDecodeBounds::everydayProgressivePhoto()
{
    const QSize size(6000, 4000);
    const QByteArray bytes = libjpegFile(size, 3, true, false, [&size](int y, uchar *row) {
        for (int x = 0; x < size.width(); ++x) {
            row[3 * x] = uchar(x * 255 / size.width());
            row[3 * x + 1] = uchar(y * 255 / size.height());
            row[3 * x + 2] = uchar(x + y);
        }
    });
    QImage image;
    QCOMPARE(stilldecode::jpeg(bytes, QRect(), QSize(), always, image), Outcome::Decoded);
    QCOMPARE(image.size(), size);
    const QRgb corner = image.pixel(5990, 3990);
    QVERIFY2(qRed(corner) > 240 && qGreen(corner) > 240, qPrintable(QString::number(corner, 16)));
}

void TestDecodeBounds::largeProgressivePhotoInEveryView_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<View>("view");
    // 48 MP stored progressive, its colour halved both ways, at quality 90,
    // as image editors save large photos: its coefficients take 144 MB at
    // any scale, the whole picture 192 MB at its own.
    const QSize size(8000, 6000);
    const QByteArray photo = libjpegFile(size, 3, true, false, [&size](int y, uchar *row) {
        for (int x = 0; x < size.width(); ++x) {
            const QRgb colour = photoColour(size, x, y);
            row[3 * x] = uchar(qRed(colour));
            row[3 * x + 1] = uchar(qGreen(colour));
            row[3 * x + 2] = uchar(qBlue(colour));
        }
    });
    const QSize window(1920, 1080);
    const struct
    {
        const char *name;
        View view;
    } views[] = {
        {"wallpaper at Normal Size, centred", {View::Part, 0, window, Qt::AlignCenter}},
        {"wallpaper at Normal Size, top left", {View::Part, 0, window, Qt::AlignTop | Qt::AlignLeft}},
        {"wallpaper at Normal Size, bottom right", {View::Part, 0, window, Qt::AlignBottom | Qt::AlignRight}},
        {"wallpaper at Normal Size, right", {View::Part, 0, window, Qt::AlignVCenter | Qt::AlignRight}},
        {"wallpaper stretched", {View::Stretched, 0, window, Qt::AlignCenter}},
        {"a key at Normal Size", {View::Part, 0, QSize(54, 54), Qt::AlignCenter}},
        {"a key fitted", {View::Fitted, 54, QSize(54, 54), Qt::AlignCenter}},
    };
    for (const auto &row : views)
        QTest::newRow(row.name) << photo << row.view;
}

// A large progressive photo is taken in every view, and its read holds what
// its decode holds (the coefficients, the rows of the part shown, the
// view), within the bound of what a decode may hold: never the whole
// picture at a scale the view does not show it at. The view's corners are
// the colours of the photo's part it shows.
void TestDecodeBounds::largeProgressivePhotoInEveryView()
{
    QFETCH(QByteArray, bytes);
    QFETCH(View, view);
    const QSize size(8000, 6000);
    picturereader::Request request;
    request.bytes = bytes;
    request.views = {view};
    picturereader::Result result;
    const qint64 grown = peakmemory::grownDuring([&] { result = picturereader::read(request); });
    QCOMPARE(result.verdict, mediacheck::Verdict::Usable);
    QCOMPARE(result.images.size(), 1);
    const picturereader::Piece piece = picturereader::piece(size, view);
    const QImage image = result.images.first();
    QCOMPARE(image.size(), piece.size);
    const QRect source = piece.source;
    const struct
    {
        QPoint shown, stored;
    } corners[] = {{{0, 0}, source.topLeft()},
                   {{image.width() - 1, image.height() - 1}, source.bottomRight()}};
    for (const auto &corner : corners) {
        const QRgb shown = image.pixel(corner.shown), stored = photoColour(size, corner.stored.x(),
                                                                            corner.stored.y());
        const int off = qMax(qAbs(qRed(shown) - qRed(stored)),
                             qMax(qAbs(qGreen(shown) - qGreen(stored)), qAbs(qBlue(shown) - qBlue(stored))));
        QVERIFY2(off <= 12, qPrintable(QStringLiteral("at (%1, %2): %3, not %4")
                                           .arg(corner.shown.x())
                                           .arg(corner.shown.y())
                                           .arg(shown, 0, 16)
                                           .arg(stored, 0, 16)));
    }
    constexpr qint64 mb = 1 << 20;
    if (grown < 0) // what the process holds says nothing here
        return;
    qInfo("%lld MB more held at the peak", static_cast<long long>(grown / mb));
    QVERIFY2(grown < mediacheck::maxPictureDecodedBytes,
             qPrintable(QStringLiteral("%1 MB more held at the peak").arg(grown / mb)));
}

// A frame's data past its last pixel is skipped, not decoded: a 1 x 1
// frame whose data then repeats a code of 4,091 pixels 200,000 times
// (300 KB) took 1.8 s of processor time to decode (3 MB took 44 s), and
// takes a millisecond to skip. Bounded at a quarter of a second of the
// thread's processor time: far from both, whatever time the host takes
// from the thread (tens of milliseconds at once).
void TestDecodeBounds::gifSkipsDataPastItsPixels()
{
    const QByteArray bytes = gifbytes::longStrings(300'000, 1);
    QImage image;
    const qint64 before = threadclock::nowNs();
    QCOMPARE(stilldecode::gif(bytes, always, image), Outcome::Decoded);
    const qint64 spent = threadclock::nowNs() - before;
    QCOMPARE(image.size(), QSize(1, 1));
    QCOMPARE(image.pixel(0, 0), qRgb(255, 0, 0)); // colour 1
    QVERIFY2(spent < qint64(250'000'000 * testsupport::slowdown),
             qPrintable(QStringLiteral("%1 ms of processor time").arg(spent / 1'000'000)));
}

void TestDecodeBounds::gifEndsAtItsEndCode_data()
{
    QTest::addColumn<bool>("interlaced");
    QTest::addColumn<int>("coded"); // pixels before the end code
    QTest::newRow("at once") << false << 0;
    QTest::newRow("after a row and a pixel") << false << 5;
    QTest::newRow("a pixel short") << false << 15;
    QTest::newRow("interlaced, after two rows and a pixel") << true << 9;
}

// An end code before a frame's last pixel ends the frame: the codes after
// it are not decoded, and the pixels they would have set keep the canvas's
// colour (the background's black). The frame is 4 x 4, its pixels coded one
// a code in colours 1 to 3 in turn, then the end code, then codes for
// every pixel again.
void TestDecodeBounds::gifEndsAtItsEndCode()
{
    QFETCH(bool, interlaced);
    QFETCH(int, coded);
    gifbytes::Codes codes;
    codes.put(gifbytes::Codes::clear);
    for (int p = 0; p < coded; ++p)
        codes.put(1 + p % 3);
    codes.put(gifbytes::Codes::end);
    for (int p = 0; p < 16; ++p)
        codes.put(1 + p % 3);
    gifbytes::Frame frame;
    frame.rect = {0, 0, 4, 4};
    frame.delay = -1;
    frame.data = codes.data();
    QByteArray bytes = gifbytes::gif({4, 4}, {frame}, true, -1);
    if (interlaced)
        bytes[bytes.indexOf(',', 25) + 9] = char(0x40);
    QImage image;
    QCOMPARE(stilldecode::gif(bytes, always, image), Outcome::Decoded);
    QCOMPARE(image.size(), QSize(4, 4));
    static const QRgb colours[] = {qRgb(255, 0, 0), qRgb(0, 255, 0), qRgb(0, 0, 255)};
    static const int interlacedRows[] = {0, 2, 1, 3};
    for (int p = 0; p < 16; ++p) {
        const int x = p % 4, y = interlaced ? interlacedRows[p / 4] : p / 4;
        const QRgb expected = p < coded ? colours[p % 3] : qRgb(0, 0, 0);
        QVERIFY2(image.pixel(x, y) == expected, qPrintable(QStringLiteral("(%1, %2) is %3").arg(x).arg(y).arg(
                                                    image.pixel(x, y), 0, 16)));
    }
}

BRILLORN_TEST_MAIN_WITH_CHILD(TestDecodeBounds, decodeWithinTheBoundArgument, decodeWithinTheBound)
#include "tst_decodebounds.moc"
