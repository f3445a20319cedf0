// The read takes only the kinds the chooser offers, known by their bytes,
// and judges them before any library sees them: other kinds, whatever the
// file's name, and JPEGs of 12 or 16 bits are "Not a picture." at once and
// without a word from a decoder; a PNG chunk that declares a gigabyte is
// cut short without memory taken for it. What it takes reads as before:
// upright as a JPEG's EXIF says, a PNG with every kind of chunk, and an
// animation's first frame as the toolkit draws it.
#include "testsupport.h"

#include "gifbytes.h"
#include "littleendian.h"
#include "peakmemory.h"
#include "picturefiles.h"
#include "picturereader.h"
#include "pngbytes.h"
#include "threadclock.h"

#include <QBuffer>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>
#include <QTemporaryDir>
#include <QtEndian>

using mediacheck::Verdict;
using picturereader::View;
Q_DECLARE_METATYPE(Verdict)

namespace {

constexpr qint64 mb = 1 << 20;

QByteArray be32(quint32 v)
{
    char b[4];
    qToBigEndian(v, b);
    return QByteArray(b, 4);
}

QByteArray saved(const QImage &picture, const char *format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter(&buffer, format).write(picture);
    return bytes;
}

// The messages printed while it lives.
class Said
{
public:
    Said()
    {
        current = this;
        previous = qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &text) {
            current->lines.append(text);
        });
    }
    ~Said()
    {
        qInstallMessageHandler(previous);
        current = nullptr;
    }
    QStringList lines;

private:
    static inline Said *current = nullptr;
    QtMessageHandler previous = nullptr;
};

// What one read of a file, or of bytes an earlier read took, costs the
// calling thread, on which it runs.
struct Read
{
    picturereader::Result result;
    qint64 peakMb = 0;  // the most memory the process held more meanwhile, where it can be told
    qint64 cpuMs = 0;
    QStringList said;
};

Read readOf(const picturereader::Request &request)
{
    Read read;
    const qint64 before = peakmemory::peakResident(true);
    const qint64 cpu = threadclock::nowNs();
    {
        Said said;
        read.result = picturereader::read(request);
        read.said = said.lines;
    }
    read.cpuMs = (threadclock::nowNs() - cpu) / 1'000'000;
    const qint64 peak = peakmemory::peakResident(false);
    read.peakMb = before > 0 && peakmemory::exact ? (peak - before) / mb : 0;
    return read;
}

// A view of the whole picture at its own size, within a box of 200 x 200.
picturereader::Request wholeView(const QString &path)
{
    picturereader::Request request;
    request.path = path;
    request.views = {View{View::Part, 0, QSize(200, 200), Qt::AlignLeft | Qt::AlignTop}};
    return request;
}

} // namespace

class TestReadKinds : public QObject
{
    Q_OBJECT

    QTemporaryDir dir;

    QString written(const QString &name, const QByteArray &bytes)
    {
        const QString path = dir.filePath(name);
        return picturefiles::write(path, bytes) ? path : QString();
    }

private slots:
    void refusedUnread_data();
    void refusedUnread();
    void orientationAsTheToolkitTurns_data();
    void orientationAsTheToolkitTurns();
    void everyChunkKindTaken();
    void firstFrameAsTheToolkitDraws();
};

void TestReadKinds::refusedUnread_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<Verdict>("verdict");
    const QImage small = picturefiles::quarters(QSize(16, 12));
    // Kinds the toolkit reads, each named as a picture the chooser offers.
    for (const char *format : {"xpm", "ppm", "pgm", "pbm", "xbm", "ico", "cur"})
        QTest::addRow("%s", format) << saved(small, format) << Verdict::WrongKind;
    // Headers that would have the toolkit take 200 MB for a picture, and
    // an SVG that would hold a processor for seconds where it is read.
    QTest::newRow("a PPM of 7000 x 7000") << QByteArray("P6\n7000 7000\n255\n") + QByteArray(3000, '\x40')
                                          << Verdict::WrongKind;
    QTest::newRow("an XPM of 7000 x 7000")
        << QByteArray("/* XPM */\nstatic const char *p[] = {\n\"7000 7000 1 1\",\n\"a c #ff0000\",\n")
               + QByteArray(3000, 'a')
        << Verdict::WrongKind;
    QByteArray circles("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"4000\" height=\"4000\">");
    for (int i = 0; i < 2000; ++i)
        circles += QByteArray("<circle cx=\"") + QByteArray::number(i) + "\" cy=\"9\" r=\"3000\"/>";
    QTest::newRow("an SVG of many circles") << circles + "</svg>" << Verdict::WrongKind;
    QTest::newRow("a TGA") << QByteArray("\0\0\x02\0\0\0\0\0\0\0\0\0\x10\0\x0c\0\x20\x08", 18)
                                  + QByteArray(16 * 12 * 4, '\x7f')
                           << Verdict::WrongKind;
    QTest::newRow("a WebP") << QByteArray("RIFF\x1a\0\0\0WEBPVP8L\x0d\0\0\0\x2f\0\0\0\x10\x07\x10\x11\x11\x88\x88"
                                          "\xfe\x07\0", 34)
                            << Verdict::WrongKind;

    // JPEGs whose frame the decoder cannot take: the toolkit's reader fails
    // on them inside its header read, and leaves what it did not set.
    QByteArray jpeg = saved(small, "jpeg");
    const int sof = jpeg.indexOf("\xFF\xC0");
    for (const int precision : {12, 16}) {
        QByteArray deep = jpeg;
        deep[sof + 4] = char(precision);
        QTest::addRow("a JPEG of %d bits", precision) << deep << Verdict::WrongKind;
    }
    QByteArray lossless = jpeg;
    lossless[sof + 1] = '\xC3';
    QTest::newRow("a lossless JPEG") << lossless << Verdict::WrongKind;

    // 57 bytes: a PNG of 1 x 1 whose ancillary chunk declares a gigabyte.
    const QByteArray head = QByteArray("\x89PNG\r\n\x1a\n", 8)
                            + pngbytes::pngChunk("IHDR", be32(1) + be32(1) + QByteArray("\x08\x02\0\0\0", 5));
    for (const char *type : {"sPLT", "tEXt", "zTXt", "iTXt", "pCAL", "sCAL"}) {
        const QByteArray huge = head + be32(0x3FFFFFFF) + type + QByteArray(4, '\0')
                                + pngbytes::pngChunk("IEND", QByteArray());
        QTest::addRow("a PNG whose %s declares 0x3FFFFFFF bytes", type) << huge << Verdict::Cut;
    }
}

// Read from a file named as a PNG, and again from its bytes: refused with
// the same verdict every time, before any decoder has printed a word,
// taken memory for what the bytes declare, or spent more than a moment.
void TestReadKinds::refusedUnread()
{
    QFETCH(QByteArray, bytes);
    QFETCH(Verdict, verdict);
    picturereader::Request request = wholeView(written(QStringLiteral("chosen.png"), bytes));
    for (int round = 0; round < 3; ++round) {
        const Read read = readOf(request);
        QCOMPARE(read.result.verdict, verdict);
        QVERIFY2(read.said.isEmpty(), qPrintable(read.said.join('\n')));
        QVERIFY2(read.peakMb < 16, qPrintable(QStringLiteral("%1 MB more held").arg(read.peakMb)));
        QVERIFY2(read.cpuMs < 200 * testsupport::slowdown, qPrintable(QStringLiteral("%1 ms").arg(read.cpuMs)));
        request.bytes = bytes;
    }
}

void TestReadKinds::orientationAsTheToolkitTurns_data()
{
    QTest::addColumn<int>("orientation");
    for (int orientation = 1; orientation <= 8; ++orientation)
        QTest::addRow("%d", orientation) << orientation;
}

// A JPEG stored turned or mirrored comes out as the toolkit's own reader
// turns it, for every orientation EXIF gives.
void TestReadKinds::orientationAsTheToolkitTurns()
{
    QFETCH(int, orientation);
    // Four colours in unequal quarters, wider than high: any turn or
    // mirror moves them.
    QImage stored(QSize(64, 32), QImage::Format_RGB32);
    stored.fill(Qt::red);
    QPainter paint(&stored);
    paint.fillRect(40, 0, 24, 12, Qt::green);
    paint.fillRect(0, 12, 40, 20, Qt::blue);
    paint.fillRect(40, 12, 24, 20, Qt::yellow);
    paint.end();
    const QByteArray jpeg = picturefiles::jpegWithOrientation(stored, orientation);
    QBuffer buffer(const_cast<QByteArray *>(&jpeg));
    QImageReader toolkit(&buffer);
    toolkit.setAutoTransform(true);
    const QImage expected = toolkit.read();
    QVERIFY(!expected.isNull());

    const picturereader::Result result = picturereader::read(wholeView(written(QStringLiteral("turned"), jpeg)));
    QCOMPARE(result.verdict, Verdict::Usable);
    QCOMPARE(result.size, expected.size());
    const QImage &image = result.images.value(0);
    QCOMPARE(image.size(), expected.size());
    for (int y = 2; y < image.height(); y += 8) {
        for (int x = 2; x < image.width(); x += 8)
            QVERIFY2(picturefiles::near(image.pixelColor(x, y), expected.pixelColor(x, y)),
                     qPrintable(QStringLiteral("at %1, %2").arg(x).arg(y)));
    }
}

// A valid PNG with every kind of chunk a writer may add (text,
// compressed text, a suggested palette, a colour profile, EXIF, one of its
// own) reads to its pixels.
void TestReadKinds::everyChunkKindTaken()
{
    using pngbytes::pngChunk;
    const QImage picture = picturefiles::quarters(QSize(40, 30)).convertToFormat(QImage::Format_RGB32);
    const QByteArray plain = saved(picture, "png");
    const QByteArray chunks =
        pngChunk("gAMA", be32(45455)) + pngChunk("sRGB", QByteArray(1, '\0'))
        + pngChunk("iCCP", QByteArray("icc\0\0", 5) + QByteArray(12, '\x55'))
        + pngChunk("sBIT", "\x08\x08\x08") + pngChunk("pHYs", be32(2835) + be32(2835) + '\x01')
        + pngChunk("sPLT", QByteArray("p\0\x08", 3) + QByteArray(6, '\x02'))
        + pngChunk("tIME", QByteArray("\x07\xEA\x0C\x10\x0C\x00\x00", 7))
        + pngChunk("tEXt", QByteArray("Title\0x", 7))
        + pngChunk("zTXt", QByteArray("Note\0\0\x78\x01\x03\0\0\0\0\x01", 14))
        + pngChunk("iTXt", QByteArray("Word\0\0\0\0\0x", 10)) + pngChunk("bKGD", QByteArray(6, '\0'))
        + pngChunk("eXIf", QByteArray("MM\0\x2a\0\0\0\x08\0\0\0\0\0\0", 14)) + pngChunk("prVt", QByteArray(5, 'p'));
    const int ihdrEnd = 8 + 25;
    const QByteArray file = plain.left(ihdrEnd) + chunks + plain.mid(ihdrEnd);
    const picturereader::Result result = picturereader::read(wholeView(written(QStringLiteral("chunks.png"), file)));
    QCOMPARE(result.verdict, Verdict::Usable);
    QCOMPARE(result.images.value(0).convertToFormat(QImage::Format_RGB32), picture);
}

// An animation's first frame is decoded by the program, and its tile holds
// the pixels the toolkit's reader gives: a frame smaller than the canvas,
// with a colour table of its own and a transparent colour.
void TestReadKinds::firstFrameAsTheToolkitDraws()
{
    QVector<gifbytes::Frame> frames = gifbytes::frames(2, {5, 4, 10, 8});
    frames[0].localTable = true;
    frames[0].transparent = 2;
    QByteArray gif = gifbytes::gif({30, 20}, frames);
    // The frame's own colours, none of them the file's.
    gif.replace(gif.indexOf(',') + 10, 12, QByteArray("\x10\x20\x30\x40\x50\x60\x70\x80\x90\xa0\xb0\xc0", 12));
    QBuffer buffer(const_cast<QByteArray *>(&gif));
    // Compared as shown: where a pixel is clear, its colour is not seen.
    const QImage expected = QImageReader(&buffer).read().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QVERIFY(!expected.isNull());

    picturereader::Request request = wholeView(written(QStringLiteral("animation.gif"), gif));
    request.tileFile = dir.filePath(QStringLiteral("animation-tile"));
    request.tileBox = QSize(100, 100);
    const picturereader::Result result = picturereader::read(request);
    QCOMPARE(result.verdict, Verdict::Usable);
    QVERIFY(result.animated);
    QCOMPARE(result.size, QSize(30, 20));
    QCOMPARE(result.tileFile, request.tileFile);
    QCOMPARE(QImage(result.tileFile).convertToFormat(QImage::Format_ARGB32_Premultiplied), expected);
}

BRILLORN_TEST_MAIN(TestReadKinds)
#include "tst_readkinds.moc"
