// Crafted pictures through the whole read, as the window runs it: files
// that other programs can write, or that are made to cost far more than
// their size, each read in a child process of its own so that its verdict,
// the processor time the read took (every thread of the process) and the
// memory it added at its peak are its own, and a read that crashes or
// runs away fails its row instead of the test.
//
// Each file is read twice, over memory filled with two different patterns
// (glibc's MALLOC_PERTURB_, AddressSanitizer's malloc_fill_byte), and the
// two reads must give the same pixels: a pixel that no byte of the file
// sets never shows what memory held before. The patterns also make a value
// that a failed library call left unset a different wrong value each time.
#include "testsupport.h"

#include "childrun.h"
#include "gifbytes.h"
#include "littleendian.h"
#include "mediacheck.h"
#include "peakmemory.h"
#include "picturereader.h"
#include "pngbytes.h"
#include "stillfiles.h"
#include "threadclock.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QApplication>
#include <QImageWriter>
#include <QProcess>

#include <sys/resource.h>

using mediacheck::Verdict;
using picturereader::View;
Q_DECLARE_METATYPE(mediacheck::Verdict)

namespace {

using littleendian::le16;
using littleendian::le32;

constexpr char childArgument[] = "--read-crafted";
constexpr char rowVariable[] = "BRILLORN_CRAFTED_ROW";

// --- the files

// A picture with something in every pixel.
QImage gradient(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgb(x * 255 / width, y * 255 / height, (x * y) & 255));
    }
    return image;
}

QByteArray written(const QImage &image, const char *format)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    return writer.write(image) ? buffer.data() : QByteArray();
}

// A baseline JPEG as the toolkit writes it, told as 12 bits a sample.
QByteArray twelveBitJpeg()
{
    QByteArray bytes = written(gradient(16, 16), "jpeg");
    const int sof = bytes.indexOf("\xff\xc0");
    if (sof < 0)
        return QByteArray();
    bytes[sof + 4] = char(12);
    return bytes;
}

// An SVG of `count` circles, each drawn with a blur.
QByteArray circlesSvg(int count)
{
    QByteArray svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"2000\" height=\"2000\">";
    for (int i = 0; i < count; ++i)
        svg += QByteArray("<circle cx=\"") + QByteArray::number(i % 2000) + "\" cy=\""
               + QByteArray::number((i * 7) % 2000) + "\" r=\"" + QByteArray::number(50 + i % 400)
               + "\" fill=\"#" + QByteArray::number(0x100000 + i * 37 % 0xeffff, 16) + "\" opacity=\"0.5\"/>";
    return svg + "</svg>";
}

// An icon as the toolkit writes it, or a cursor: the same with the kind
// field of its directory set to 2.
QByteArray icon(bool cursor)
{
    QByteArray bytes = written(gradient(16, 16), "ico");
    if (cursor && bytes.size() > 4)
        bytes[2] = char(2);
    return bytes;
}

// A still GIF whose one frame lies far below its tall canvas: the picture
// is the canvas, in its background colour. The toolkit's reader gives the
// size of canvas and frame together, and decodes the canvas alone.
QByteArray frameBelowCanvas()
{
    gifbytes::Frame frame;
    frame.rect = QRect(0, 32768, 24, 16);
    frame.delay = -1;
    return gifbytes::gif(QSize(24, 16385), {frame}, true, -1);
}

// A BMP of 8 bits a pixel with a palette of four colours, its pixels run-
// length coded as `codes`.
QByteArray rle8Bmp(int width, int height, const QByteArray &codes)
{
    const QByteArray palette("\x00\x00\xff\x00\x00\xff\x00\x00\xff\x00\x00\x00\x80\x80\x80\x00", 16);
    const int offset = 14 + 40 + palette.size();
    return QByteArray("BM") + le32(offset + codes.size()) + le32(0) + le32(offset) + le32(40) + le32(width)
           + le32(height) + le16(1) + le16(8) + le32(1) + le32(codes.size()) + le32(2835) + le32(2835) + le32(4)
           + le32(0) + palette + codes;
}

// Run-length data that ends early: two rows of runs, then the end of the
// picture, with most of its rows never set.
QByteArray rleEndsEarly()
{
    QByteArray codes;
    for (int row = 0; row < 2; ++row)
        codes += QByteArray("\x46\x01\x00\x00", 4); // 70 pixels of colour 1, end of the row
    return rle8Bmp(70, 70, codes + QByteArray("\x00\x01", 2));
}

// Valid run-length data that skips pixels: on every row a run, a move
// right by 20 (a delta), a run, then the end of the row before its last
// pixels.
QByteArray rleSkips()
{
    QByteArray codes;
    for (int row = 0; row < 70; ++row)
        codes += QByteArray("\x0a\x02\x00\x02\x14\x00\x0a\x03\x00\x00", 10);
    return rle8Bmp(70, 70, codes + QByteArray("\x00\x01", 2));
}

// An OS/2 BMP (the 12-byte core header) of 8 bits a pixel whose palette
// holds 4 colours, and pixels that use every index.
QByteArray os2ShortPalette()
{
    const int width = 70, height = 70;
    QByteArray palette("\x00\x00\xff\x00\xff\x00\xff\x00\x00\x80\x80\x80", 12);
    QByteArray pixels;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            pixels.append(char((x * 3 + y * 70) & 0xFF));
        pixels.append(QByteArray(2, '\0')); // rows are padded to 4 bytes
    }
    const int offset = 14 + 12 + palette.size();
    return QByteArray("BM") + le32(offset + pixels.size()) + le32(0) + le32(offset) + le32(12) + le16(width)
           + le16(height) + le16(1) + le16(8) + palette + pixels;
}

// --- the rows

struct Row
{
    const char *name;
    QByteArray (*bytes)();
    Verdict verdict;
    qint64 cpuMs;     // the most processor time its read may take
    qint64 peakBytes; // the most memory its read may add at its peak
};

// A read refused at once holds next to nothing, however much its file
// declares, and so does the read of a small picture; each fault here holds
// hundreds of megabytes.
constexpr qint64 little = 64 << 20;
// A few milliseconds' work, counted generously: a busy machine and the
// sanitizers slow it many times, and each fault takes seconds.
constexpr qint64 atOnce = 2000;

const QVector<Row> &rows()
{
    static const QVector<Row> table{
        {"12-bit JPEG", twelveBitJpeg, Verdict::WrongKind, atOnce, little},
        {"PNG, huge sPLT", [] { return stillfiles::hugeChunkPng("sPLT"); }, Verdict::Cut, atOnce, little},
        {"PNG, huge tEXt", [] { return stillfiles::hugeChunkPng("tEXt"); }, Verdict::Cut, atOnce, little},
        {"PNG, huge zTXt", [] { return stillfiles::hugeChunkPng("zTXt"); }, Verdict::Cut, atOnce, little},
        {"PNG, huge iTXt", [] { return stillfiles::hugeChunkPng("iTXt"); }, Verdict::Cut, atOnce, little},
        {"PNG, huge pCAL", [] { return stillfiles::hugeChunkPng("pCAL"); }, Verdict::Cut, atOnce, little},
        {"PNG, huge sCAL", [] { return stillfiles::hugeChunkPng("sCAL"); }, Verdict::Cut, atOnce, little},
        {"progressive JPEG 4:4:4 told 7071 x 7071", [] { return stillfiles::progressiveDeclaring(7071, 3); },
         Verdict::TooLargeDecoded, atOnce, little},
        {"progressive CMYK JPEG told 7071 x 7071", [] { return stillfiles::progressiveDeclaring(7071, 4); },
         Verdict::TooLargeDecoded, atOnce, little},
        {"SVG of 20,000 circles", [] { return circlesSvg(20000); }, Verdict::WrongKind, atOnce, little},
        {"XPM", [] { return written(gradient(16, 16), "xpm"); }, Verdict::WrongKind, atOnce, little},
        {"PPM", [] { return written(gradient(16, 16), "ppm"); }, Verdict::WrongKind, atOnce, little},
        {"XBM", [] { return written(gradient(16, 16), "xbm"); }, Verdict::WrongKind, atOnce, little},
        {"ICO", [] { return icon(false); }, Verdict::WrongKind, atOnce, little},
        {"CUR", [] { return icon(true); }, Verdict::WrongKind, atOnce, little},
        {"BMP, run-length data that ends early", rleEndsEarly, Verdict::Usable, atOnce, little},
        {"BMP, run-length deltas and ends of rows", rleSkips, Verdict::Usable, atOnce, little},
        {"OS/2 BMP, short palette", os2ShortPalette, Verdict::Usable, atOnce, little},
        {"GIF, its frame below its canvas", frameBelowCanvas, Verdict::Usable, atOnce, little},
        {"GIF, 1 x 1, code 4095 repeated", [] { return gifbytes::slowStill(2'000'000); }, Verdict::Usable, atOnce, little},
    };
    return table;
}

// What a child prints of its read, and the parent reads back.
struct Outcome
{
    int verdict = -1;
    qint64 cpuMs = -1;
    qint64 peakBytes = -1;
    QByteArray pixels; // a hash of the pictures' pixels
};

// The whole picture at its own size, as a key's part of it, and a
// wallpaper's stretched view.
QVector<View> views()
{
    return {View{View::Part, 0, QSize(256, 256), Qt::AlignLeft | Qt::AlignTop},
            View{View::Stretched, 0, QSize(40, 30), Qt::AlignCenter}};
}

// The child: reads the row named in the environment and prints what came
// of it on one line.
int readRow(int argc, char *argv[])
{
    testsupport::beginToolkitStartup();
    QApplication app(argc, argv);
    testsupport::endToolkitStartup();
    const QByteArray name = qgetenv(rowVariable);
    for (const Row &row : rows()) {
        if (name != row.name)
            continue;
        picturereader::Request request;
        request.bytes = row.bytes();
        request.views = views();
        // A read that runs away is stopped long before the test's limit.
        const rlimit cpu{40, 41};
        setrlimit(RLIMIT_CPU, &cpu);
        const qint64 before = peakmemory::peakResident(true);
        const qint64 startNs = threadclock::processNs();
        const picturereader::Result result = picturereader::read(request);
        const qint64 cpuNs = threadclock::processNs() - startNs;
        const qint64 peak = peakmemory::peakResident(false);
        QCryptographicHash hash(QCryptographicHash::Sha1);
        for (const QImage &image : result.images) {
            const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
            for (int y = 0; y < argb.height(); ++y)
                hash.addData(reinterpret_cast<const char *>(argb.constScanLine(y)), argb.width() * 4);
        }
        std::printf("read %d %lld %lld %s\n", int(result.verdict), cpuNs / 1'000'000,
                    before < 0 || peak < 0 ? -1 : peak - before, hash.result().toHex().constData());
        return 0;
    }
    std::printf("no row named %s\n", name.constData());
    return 1;
}

// What a verdict says, for a failure's message.
QString said(int verdict)
{
    const Verdict v = Verdict(verdict);
    return v == Verdict::Usable ? QStringLiteral("usable")
                                : v == Verdict::Abandoned ? QStringLiteral("abandoned")
                                                          : mediacheck::refusal(v, mediacheck::Kind::Picture);
}

// Runs the child on `row` over memory whose every fresh byte holds `fill`;
// `output` is what it printed, and how it ended where it did not end well.
Outcome readInChild(const char *row, int fill, QByteArray &output)
{
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(rowVariable), QString::fromLatin1(row));
    // glibc fills what it hands out with the complement of this byte.
    environment.insert(QStringLiteral("MALLOC_PERTURB_"), QString::number(fill ^ 0xFF));
    const QString asan = environment.value(QStringLiteral("ASAN_OPTIONS"));
    environment.insert(QStringLiteral("ASAN_OPTIONS"),
                       asan + QStringLiteral(":malloc_fill_byte=%1:max_malloc_fill_size=2147483647").arg(fill));
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(), {QLatin1String(childArgument)});
    Outcome outcome;
    if (!child.waitForFinished(600000)) {
        child.kill();
        child.waitForFinished();
    }
    output = child.readAll();
    if (child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0) {
        output += child.exitStatus() == QProcess::CrashExit
                      ? QByteArray("(killed by a signal)")
                      : "(exit status " + QByteArray::number(child.exitCode()) + ")";
        return outcome;
    }
    for (const QByteArray &line : output.split('\n')) {
        const QList<QByteArray> fields = line.split(' ');
        if (fields.size() == 5 && fields.at(0) == "read") {
            outcome.verdict = fields.at(1).toInt();
            outcome.cpuMs = fields.at(2).toLongLong();
            outcome.peakBytes = fields.at(3).toLongLong();
            outcome.pixels = fields.at(4);
        }
    }
    return outcome;
}

} // namespace

class TestCraftedPictures : public QObject
{
    Q_OBJECT

private slots:
    // Each crafted file: its verdict, the processor time and the memory
    // its read takes, and the same pixels over two patterns of memory.
    void readsAsWanted_data();
    void readsAsWanted();
};

void TestCraftedPictures::readsAsWanted_data()
{
    QTest::addColumn<Verdict>("verdict");
    QTest::addColumn<qint64>("cpuMs");
    QTest::addColumn<qint64>("peakBytes");
    for (const Row &row : rows())
        QTest::newRow(row.name) << row.verdict << row.cpuMs << row.peakBytes;
}

void TestCraftedPictures::readsAsWanted()
{
    QFETCH(Verdict, verdict);
    QFETCH(qint64, cpuMs);
    QFETCH(qint64, peakBytes);
    const char *row = QTest::currentDataTag();
    QByteArray pixels;
    // Fresh memory holds small colour indices, as a picture read before
    // may have left there: an index out of a palette's range would show
    // black whatever it was.
    for (const int fill : {0x01, 0x02}) {
        QByteArray output;
        const Outcome read = readInChild(row, fill, output);
        QVERIFY2(read.verdict >= 0, qPrintable(QStringLiteral("the read did not end: ") + output.right(2000)));
        qInfo("%s, %lld ms of processor time, %lld MB at its peak", qPrintable(said(read.verdict)), read.cpuMs,
              read.peakBytes >> 20);
        QVERIFY2(Verdict(read.verdict) == verdict,
                 qPrintable(QStringLiteral("read as \"%1\", not \"%2\"").arg(said(read.verdict), said(int(verdict)))));
        QVERIFY2(read.cpuMs <= cpuMs, qPrintable(QStringLiteral("%1 ms of processor time").arg(read.cpuMs)));
        QVERIFY2(read.peakBytes >= 0, "the peak memory cannot be read");
        QVERIFY2(read.peakBytes <= peakBytes, qPrintable(QStringLiteral("%1 MB held").arg(read.peakBytes >> 20)));
        if (pixels.isEmpty())
            pixels = read.pixels;
        QVERIFY2(read.pixels == pixels, "the pixels depend on what memory held before");
    }
}

BRILLORN_TEST_MAIN_WITH_CHILD(TestCraftedPictures, childArgument, readRow)
#include "tst_craftedpictures.moc"
