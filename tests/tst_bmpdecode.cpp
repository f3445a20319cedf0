// The program's own BMP decoder gives the toolkit's pixels for every valid
// BMP, of every header, depth and coding, in 32 bits a pixel. A pixel that
// no byte of the file sets is the same whatever memory held before, read
// alone or through the whole read: clear where run-length codes skip it,
// black for an index past a short palette. What is no BMP, is cut short or
// declares more than the program holds is refused, and a decode stops when
// asked, asking often whatever its picture's shape.
#include "childrun.h"
#include "testsupport.h"

#include "bmpbytes.h"
#include "bmplayout.h"
#include "peakmemory.h"
#include "picturereader.h"
#include "stilldecode.h"

#include <QBuffer>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <tuple>

using bmpbytes::Header;
using stilldecode::Outcome;
Q_DECLARE_METATYPE(stilldecode::Outcome)

namespace {

constexpr char childArgument[] = "--read-over-filled-memory";

bool always()
{
    return true;
}

Header header(int infoSize, int bits, int compression = 0, int colours = 0)
{
    Header h;
    h.infoSize = infoSize;
    h.bits = bits;
    h.compression = compression;
    h.colours = colours;
    return h;
}

Header withMasks(Header h, quint32 red, quint32 green, quint32 blue, quint32 alpha = 0)
{
    h.masks[0] = red;
    h.masks[1] = green;
    h.masks[2] = blue;
    h.masks[3] = alpha;
    h.masksAfter = h.infoSize == 40 && h.compression == 3;
    return h;
}

// An index picture in `colours` colours: runs of one index on its left
// third, each pixel unlike the next on the rest.
QImage indexScene(const QSize &size, int colours)
{
    QImage picture(size, QImage::Format_Indexed8);
    QVector<QRgb> table;
    for (int i = 0; i < colours; ++i)
        table.append(qRgb(i * 37 % 256, i * 91 % 256, 255 - i * 13 % 256));
    picture.setColorTable(table);
    for (int y = 0; y < size.height(); ++y) {
        for (int x = 0; x < size.width(); ++x)
            picture.setPixel(x, y, uint(x < size.width() / 3 ? y % colours : (x * 7 + y * 3) % colours));
    }
    return picture;
}

// A picture whose every channel changes across it, alpha too where asked.
QImage colourScene(const QSize &size, bool alpha)
{
    QImage picture(size, QImage::Format_ARGB32);
    for (int y = 0; y < size.height(); ++y) {
        for (int x = 0; x < size.width(); ++x)
            picture.setPixel(x, y, qRgba(x * 255 / qMax(1, size.width() - 1), y * 255 / qMax(1, size.height() - 1),
                                         (x * y * 29 + 7) % 256, alpha ? (x * 40 + y * 13) % 256 : 255));
    }
    return picture;
}

// `picture`, an index picture, stored as `h` says: its rows or its runs.
QByteArray indexed(Header h, const QImage &picture, bool topDown = false, int gap = 0)
{
    h.width = picture.width();
    h.height = topDown ? -picture.height() : picture.height();
    if (h.colours == 0 && picture.colorCount() < 1 << h.bits)
        h.colours = picture.colorCount();
    const quint32 none[4] = {};
    const QByteArray pixels = h.compression == 0 ? bmpbytes::rows(picture, h.bits, none, topDown)
                                                 : bmpbytes::runs(picture, h.compression == 2, topDown);
    return bmpbytes::file(h, bmpbytes::palette(picture.colorTable(), h.infoSize == 12 ? 3 : 4), pixels, gap);
}

// `picture` stored as `h` says, its channels in `stored` (its masks where
// it has bit fields).
QByteArray coloured(Header h, const QImage &picture, const quint32 (&stored)[4], bool topDown = false)
{
    h.width = picture.width();
    h.height = topDown ? -picture.height() : picture.height();
    return bmpbytes::file(h, QByteArray(), bmpbytes::rows(picture, h.bits, stored, topDown));
}

QByteArray coloured(const Header &h, const QImage &picture, bool topDown = false)
{
    return coloured(h, picture, h.masks, topDown);
}

// `file` with its pixels' offset set to `offset`.
QByteArray offsetAt(QByteArray file, quint32 offset)
{
    return file.replace(10, 4, littleendian::le32(offset));
}

QByteArray saved(const QImage &picture)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "BMP");
    return bytes;
}

// A BMP of `width` x `height` of 8 bits (4 where `nibbles`) as `codes`
// run-length code it, its palette red and blue (indexes 0 and 1), then as
// many other colours as `colours` says.
QByteArray coded(int width, int height, const QByteArray &codes, bool nibbles = false, int colours = 2)
{
    Header h = header(40, nibbles ? 4 : 8, nibbles ? 2 : 1, colours);
    h.width = width;
    h.height = height;
    QVector<QRgb> palette = {qRgb(255, 0, 0), qRgb(0, 0, 255)};
    for (int i = 2; i < colours; ++i)
        palette.append(qRgb(i, 255 - i, i * 7 % 256));
    return bmpbytes::file(h, bmpbytes::palette(palette), codes);
}

// An uncompressed BMP of `width` x 1 whose palette holds red and blue only,
// its pixels' bytes `pixels`: OS/2's oldest header, or the information
// header that declares `colours`.
QByteArray shortPalette(int infoSize, int bits, int colours, int width, const QByteArray &pixels)
{
    Header h = header(infoSize, bits, 0, colours);
    h.width = width;
    h.height = 1;
    return bmpbytes::file(h, bmpbytes::palette({qRgb(255, 0, 0), qRgb(0, 0, 255)}, infoSize == 12 ? 3 : 4),
                          pixels);
}

// A picture spelt a character a pixel, top row first: red, blue, black,
// magenta, and '.' for clear.
QImage spelt(const QStringList &rows)
{
    QImage picture(rows.first().size(), rows.size(), QImage::Format_ARGB32);
    for (int y = 0; y < rows.size(); ++y) {
        for (int x = 0; x < rows.at(y).size(); ++x) {
            const char c = rows.at(y).at(x).toLatin1();
            picture.setPixel(x, y, c == 'R' ? qRgb(255, 0, 0) : c == 'B' ? qRgb(0, 0, 255) : c == 'K' ? qRgb(0, 0, 0)
                                   : c == 'M' ? qRgb(255, 0, 255) : qRgba(0, 0, 0, 0));
        }
    }
    return picture;
}

// A run-length BMP of `width` x `height` (8 bits, 4 where `nibbles`, red
// and blue) whose stored row `s` is coded by `row(s)`, then the picture's
// end.
QByteArray codedRows(int width, int height, const std::function<QByteArray(int)> &row, bool nibbles = false)
{
    QByteArray codes;
    for (int s = 0; s < height; ++s)
        codes += row(s);
    return coded(width, height, codes + QByteArray("\0\1", 2), nibbles);
}

// A picture of `size`, red where `red` says, blue where `blue` says, clear
// elsewhere.
QImage painted(const QSize &size, const std::function<bool(int, int)> &red,
               const std::function<bool(int, int)> &blue = [](int, int) { return false; })
{
    QImage picture(size, QImage::Format_ARGB32);
    for (int y = 0; y < size.height(); ++y) {
        for (int x = 0; x < size.width(); ++x)
            picture.setPixel(x, y, red(x, y) ? qRgb(255, 0, 0) : blue(x, y) ? qRgb(0, 0, 255) : qRgba(0, 0, 0, 0));
    }
    return picture;
}

// `file` through the whole read of a chosen file (its checks, its header,
// the bytes it reads of the file, the decoder), or of its bytes given as
// they are where `fromAFile` is false: `size` of it from its top left. The
// file goes on past `file` with `tail` zero bytes (on disk, none written).
picturereader::Result readWhole(const QByteArray &file, bool fromAFile, const QSize &size, qint64 tail = 0)
{
    QTemporaryDir dir;
    picturereader::Request request;
    if (fromAFile) {
        QFile chosen(dir.filePath(QStringLiteral("chosen.bmp")));
        if (!chosen.open(QIODevice::WriteOnly) || chosen.write(file) != file.size()
            || !chosen.resize(file.size() + tail))
            qFatal("the file could not be written");
        request.path = chosen.fileName();
    } else {
        request.bytes = file;
    }
    request.views = {{picturereader::View::Part, 0, size, Qt::AlignLeft | Qt::AlignTop}};
    return picturereader::read(request);
}

// Where two pictures of one size first differ, or empty where they do not.
QString firstDifference(const QImage &a, const QImage &b)
{
    const QImage x = a.convertToFormat(QImage::Format_ARGB32);
    const QImage y = b.convertToFormat(QImage::Format_ARGB32);
    for (int row = 0; row < x.height(); ++row) {
        for (int column = 0; column < x.width(); ++column) {
            if (x.pixel(column, row) != y.pixel(column, row))
                return QStringLiteral("at %1,%2: %3, not %4")
                    .arg(column)
                    .arg(row)
                    .arg(x.pixel(column, row), 8, 16, QLatin1Char('0'))
                    .arg(y.pixel(column, row), 8, 16, QLatin1Char('0'));
        }
    }
    return QString();
}

// The three files whose pixels the toolkit's reader left as memory held
// them: run-length codes that end the picture early, codes that move and
// end rows early, and an OS/2 BMP whose palette is shorter than its bits
// allow. With the pixels each leaves unset: clear, or black.
struct Unset
{
    QByteArray file;
    int clear = 0;
    int black = 0;
};

QMap<QByteArray, Unset> unsetFiles()
{
    constexpr int side = 70;
    const auto run = [](int count, int index) { return QByteArray(1, char(count)) + char(index); };
    const QByteArray rowEnd("\0\0", 2), end("\0\1", 2);
    QByteArray early;
    for (int r = 0; r < 10; ++r)
        early += run(35, 0) + run(35, 1) + rowEnd;
    QByteArray moves;
    for (int r = 0; r < 60; ++r)
        moves += r % 2 ? QByteArray("\0\2\12\0", 4) + run(30, 1) + rowEnd : run(20, 0) + rowEnd;
    moves += QByteArray("\0\2\3\5", 4) + run(10, 0) + rowEnd; // to the 4th pixel of row 65
    for (int r = 66; r < side; ++r)
        moves += run(side, 1) + rowEnd;
    // Indexes 0 to 3 in turn; 2 and 3 are past the palette.
    QByteArray indexes;
    int pastPalette = 0;
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side + 2; ++x) { // rows padded to 72 bytes
            indexes += char((x + y) % 4);
            pastPalette += x < side && (x + y) % 4 >= 2;
        }
    }
    Header os2 = header(12, 8);
    os2.width = side;
    os2.height = side;
    // Past the row ends and moves: 50 pixels of each even row, 10 and 30 of
    // each odd one, then 5 rows, 3 pixels and the 57 after the run.
    const int movedPast = 30 * 50 + 30 * 40 + 5 * side + 3 + 57;
    return {
        {"runs that end the picture early", {coded(side, side, early + end, false, 256), (side - 10) * side, 0}},
        {"runs that move and end rows early", {coded(side, side, moves + end, false, 256), movedPast, 0}},
        {"an OS/2 palette of two colours at 8 bits",
         {bmpbytes::file(os2, bmpbytes::palette({qRgb(255, 0, 0), qRgb(0, 0, 255)}, 3), indexes), 0, pastPalette}},
    };
}

// The child: reads the file its environment names through the whole read,
// over memory that holds the pattern its environment gives (checked on a
// block of the heap and one the system maps), and prints the verdict, then
// each view's pixels in hexadecimal, a line each.
int readOverFilledMemory(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const int fill = qEnvironmentVariableIntValue("BRILLORN_FILL");
    for (const size_t size : {size_t(4096), size_t(64) << 20}) {
        auto *block = static_cast<volatile uchar *>(std::malloc(size));
        const bool filled = block && block[0] == fill && block[size / 2] == fill && block[size - 1] == fill;
        std::free(const_cast<uchar *>(block));
        if (!filled) {
            std::fprintf(stderr, "a new block of %zu bytes does not hold %d\n", size, fill);
            return 3;
        }
    }
    const Unset unset = unsetFiles().value(qgetenv("BRILLORN_BMP"));
    picturereader::Request request;
    request.bytes = unset.file;
    const QSize size(70, 70);
    request.views = {{picturereader::View::Part, 0, size, Qt::AlignLeft | Qt::AlignTop},
                     {picturereader::View::Stretched, 0, size * 3 / 2}};
    const picturereader::Result result = picturereader::read(request);
    std::printf("%d\n", int(result.verdict));
    for (const QImage &image : result.images) {
        const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
        for (int y = 0; y < argb.height(); ++y) {
            for (int x = 0; x < argb.width(); ++x)
                std::printf("%08x ", argb.pixel(x, y));
        }
        std::printf("\n");
    }
    return 0;
}

// What the child prints of `name` read over memory filled by `pattern`:
// glibc's allocator fills what it hands out with the pattern's complement,
// and AddressSanitizer's, in the sanitizer build, is told the same.
QList<QByteArray> readInChild(const QByteArray &name, int pattern)
{
    const int fill = ~pattern & 0xFF;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("BRILLORN_BMP"), QString::fromLatin1(name));
    environment.insert(QStringLiteral("BRILLORN_FILL"), QString::number(fill));
    environment.insert(QStringLiteral("MALLOC_PERTURB_"), QString::number(pattern));
    environment.insert(QStringLiteral("ASAN_OPTIONS"),
                       environment.value(QStringLiteral("ASAN_OPTIONS"))
                           + QStringLiteral(":malloc_fill_byte=%1:max_malloc_fill_size=%2").arg(fill).arg(1 << 30));
    QProcess child;
    child.setProcessEnvironment(environment);
    child.start(QCoreApplication::applicationFilePath(), {QLatin1String(childArgument)});
    if (!child.waitForFinished(300000) || child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0) {
        qWarning("the child ended badly: %s", child.readAllStandardError().constData());
        return {};
    }
    return child.readAllStandardOutput().trimmed().split('\n');
}

} // namespace

class TestBmpDecode : public QObject
{
    Q_OBJECT

private slots:
    void sameAsToolkit_data();
    void sameAsToolkit();
    void penMovesReadFromAFile_data();
    void penMovesReadFromAFile();
    void runsReadToTheirEnd_data();
    void runsReadToTheirEnd();
    void runsWalkedInPieces_data();
    void runsWalkedInPieces();
    void pixelsNoByteSets_data();
    void pixelsNoByteSets();
    void sameWhateverMemoryHeld_data();
    void sameWhateverMemoryHeld();
    void refused_data();
    void refused();
    void stopsWhenAsked_data();
    void stopsWhenAsked();
};

void TestBmpDecode::sameAsToolkit_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QByteArray>("reference"); // the same pixels in a form the toolkit reads
    const QSize size(13, 7);
    const QImage colours = colourScene(size, false);
    const QImage clear = colourScene(size, true);
    const auto same = [](const char *name, const QByteArray &file) { QTest::newRow(name) << file << file; };

    same("written: 24 bits", saved(colours.convertToFormat(QImage::Format_RGB32)));
    same("written: 8 bits", saved(indexScene(size, 200)));
    same("written: 1 bit", saved(indexScene(size, 2).convertToFormat(QImage::Format_Mono)));

    for (const int infoSize : {40, 64, 108, 124, 12}) {
        for (const int bits : {1, 4, 8}) {
            const QImage picture = indexScene(size, 1 << bits);
            QTest::addRow("header of %d, %d bits", infoSize, bits) << indexed(header(infoSize, bits), picture)
                                                                  << indexed(header(infoSize, bits), picture);
        }
    }
    for (const int bits : {1, 4, 8})
        same(qPrintable(QStringLiteral("%1 bits, top down").arg(bits)),
             indexed(header(40, bits), indexScene(size, 1 << bits), true));
    same("8 bits, a palette of 5", indexed(header(40, 8, 0, 5), indexScene(size, 5)));
    same("4 bits, a palette of 3", indexed(header(40, 4, 0, 3), indexScene(size, 3)));
    same("1 x 1, 1 bit", indexed(header(40, 1), indexScene(QSize(1, 1), 2)));
    same("8 bits, a gap before the pixels", indexed(header(40, 8), indexScene(size, 256), false, 10));
    same("OS/2, 24 bits", coloured(header(12, 24), colours));
    same("OS/2's larger header, 24 bits", coloured(header(64, 24), colours));

    const quint32 bgra[4] = {0xFF0000, 0xFF00, 0xFF, 0xFF000000};
    same("16 bits", coloured(withMasks(header(40, 16), 0x7C00, 0x3E0, 0x1F), colours));
    same("16 bits, top down", coloured(withMasks(header(40, 16), 0x7C00, 0x3E0, 0x1F), colours, true));
    same("16 bits, fields 5-6-5", coloured(withMasks(header(40, 16, 3), 0xF800, 0x7E0, 0x1F), colours));
    same("16 bits, fields 4-4-4-4, V4", coloured(withMasks(header(108, 16, 3), 0xF00, 0xF0, 0xF, 0xF000), clear));
    same("16 bits, fields 5-6-5, V5", coloured(withMasks(header(124, 16, 3), 0xF800, 0x7E0, 0x1F), colours));
    same("16 bits, V4, masks unused without fields",
         coloured(withMasks(header(108, 16), 0xF800, 0x7E0, 0x1F), colours, {0x7C00, 0x3E0, 0x1F, 0}));
    same("24 bits", coloured(header(40, 24), colours));
    same("24 bits, top down", coloured(header(40, 24), colours, true));
    same("24 bits, V5", coloured(header(124, 24), colours));
    same("32 bits, its fourth byte unused", coloured(header(40, 32), clear, bgra));
    same("32 bits, top down", coloured(header(40, 32), colours, bgra, true));
    same("32 bits, fields in another order", coloured(withMasks(header(40, 32, 3), 0xFF, 0xFF00, 0xFF0000), colours));
    same("32 bits, fields with alpha, V4", coloured(withMasks(header(108, 32, 3), 0xFF00, 0xFF0000, 0xFF000000, 0xFF), clear));
    same("32 bits, fields with alpha, V5, top down",
         coloured(withMasks(header(124, 32, 3), 0xFF0000, 0xFF00, 0xFF, 0xFF000000), clear, true));
    same("32 bits, V4, an alpha mask unused without fields",
         coloured(withMasks(header(108, 32), 0xFF0000, 0xFF00, 0xFF, 0xFF000000), clear));
    same("32 bits, fields, V4, no alpha mask", coloured(withMasks(header(108, 32, 3), 0xFF0000, 0xFF00, 0xFF), clear, bgra));
    // The toolkit reads no header of 52 or 56 bytes: the same fields in a V4 header give their pixels.
    QTest::newRow("32 bits, fields, V2") << coloured(withMasks(header(52, 32, 3), 0xFF, 0xFF00, 0xFF0000), clear, bgra)
                                         << coloured(withMasks(header(108, 32, 3), 0xFF, 0xFF00, 0xFF0000), clear, bgra);
    QTest::newRow("32 bits, fields with alpha, V3")
        << coloured(withMasks(header(56, 32, 3), 0xFF0000, 0xFF00, 0xFF, 0xFF000000), clear)
        << coloured(withMasks(header(108, 32, 3), 0xFF0000, 0xFF00, 0xFF, 0xFF000000), clear);
    QTest::newRow("16 bits, fields 5-6-5, V3")
        << coloured(withMasks(header(56, 16, 3), 0xF800, 0x7E0, 0x1F), colours)
        << coloured(withMasks(header(108, 16, 3), 0xF800, 0x7E0, 0x1F), colours);

    same("8-bit runs", indexed(header(40, 8, 1), indexScene(size, 200)));
    same("8-bit runs, top down", indexed(header(40, 8, 1), indexScene(size, 200), true));
    same("8-bit runs, V5", indexed(header(124, 8, 1), indexScene(QSize(300, 3), 256)));
    same("8-bit runs, OS/2's larger header", indexed(header(64, 8, 1), indexScene(size, 9)));
    same("4-bit runs", indexed(header(40, 4, 2), indexScene(size, 16)));
    same("4-bit runs, top down", indexed(header(40, 4, 2), indexScene(size, 16), true));
    // An offset at or before the palette's start leaves it out: the pixels
    // follow the whole palette, all there but for the last row's padding.
    const QByteArray palette252 = indexed(header(40, 8, 0, 252), indexScene(size, 252));
    QTest::newRow("8 bits, the offset at the palette's start") << offsetAt(palette252, 54) << palette252;
    QTest::newRow("8 bits, the offset at the palette's start, a byte short")
        << offsetAt(palette252, 54).chopped(1) << palette252;
    same("8 bits, the last row's last padding byte missing", palette252.chopped(1));
    const QByteArray runs16 = indexed(header(40, 4, 2), indexScene(size, 16));
    QTest::newRow("4-bit runs, the offset at the palette's start") << offsetAt(runs16, 54) << runs16;
    const QByteArray os2 = indexed(header(12, 4), indexScene(size, 16));
    QTest::newRow("OS/2, 4 bits, the offset at the palette's start") << offsetAt(os2, 26) << os2;
    const QByteArray v5 = indexed(header(124, 1), indexScene(size, 2));
    QTest::newRow("1 bit, V5, the offset at the end of a header of 40") << offsetAt(v5, 54) << v5;

    // Past a row's end, a run's pixels and those spelt out are dropped.
    same("runs past a row's end", coded(4, 3, QByteArray("\6\1\2\2\0\0\4\3\0\0\4\4\0\1", 14), false, 8));
    same("spelt-out pixels past a row's end",
         coded(4, 3, QByteArray("\0\6\1\2\3\4\5\6\0\0\4\3\0\0\4\4\0\1", 18), false, 8));
    // Two colours in turn in a run, an odd count spelt out.
    same("4-bit runs of two colours in turn", coded(5, 2, QByteArray("\5\x10\0\0\0\5\1\1\0\0\0\1", 12), true));
}

// Every pixel as the toolkit gives it, in 32 bits a pixel: ARGB32 where
// the picture has alpha, else RGB32, so that nothing converts it again.
void TestBmpDecode::sameAsToolkit()
{
    QFETCH(QByteArray, file);
    QFETCH(QByteArray, reference);
    const QImage toolkit = QImage::fromData(reference, "BMP");
    QVERIFY(!toolkit.isNull());
    QImage ours;
    QCOMPARE(stilldecode::bmp(file, always, ours), Outcome::Decoded);
    QCOMPARE(ours.size(), toolkit.size());
    QCOMPARE(ours.format(), toolkit.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    const QString difference = firstDifference(ours, toolkit);
    QVERIFY2(difference.isEmpty(), qPrintable(difference));

    // The same through the whole read of a chosen file.
    const picturereader::Result read = readWhole(file, true, toolkit.size());
    QCOMPARE(read.verdict, mediacheck::Verdict::Usable);
    QCOMPARE(read.images.size(), 1);
    const QString readDifference = firstDifference(read.images.first(), toolkit);
    QVERIFY2(readDifference.isEmpty(), qPrintable(readDifference));
}

void TestBmpDecode::penMovesReadFromAFile_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QImage>("expected"); // null where it is refused
    const QByteArray rowEnd("\0\0", 2);
    const QByteArray moveOne("\0\2\1\0", 4);
    const QByteArray runOfOne("\1\0", 2); // index 0, at 4 bits too
    // Red where x + y is even, clear elsewhere: a run of one pixel or a
    // move of one for each, as an encoder that leaves pixels unset writes
    // them (3 bytes a pixel).
    const auto board = [&](const QSize &size, bool nibbles) {
        const QByteArray file = codedRows(size.width(), size.height(), [&](int s) {
            const int y = size.height() - 1 - s;
            QByteArray row;
            for (int x = 0; x < size.width(); ++x)
                row += (x + y) % 2 == 0 ? runOfOne : moveOne;
            return row + rowEnd;
        }, nibbles);
        return std::make_pair(file, painted(size, [](int x, int y) { return (x + y) % 2 == 0; }));
    };
    for (const auto &[name, size, nibbles] : {std::make_tuple("4 x 2, runs and moves of one pixel", QSize(4, 2), false),
                                               std::make_tuple("200 x 150, runs and moves of one pixel", QSize(200, 150), false),
                                               std::make_tuple("200 x 150, 4-bit runs and moves of one pixel", QSize(200, 150), true)}) {
        const auto [file, expected] = board(size, nibbles);
        QTest::newRow(name) << file << expected;
    }
    // Every pixel passed by a move of one but the last, whose run takes
    // more than the row holds (4 bytes a pixel).
    const QSize strip(60, 40);
    const QImage lastColumnBlue =
        painted(strip, [](int, int) { return false; }, [&](int x, int) { return x == strip.width() - 1; });
    QTest::newRow("moves of one pixel, a run past each row's end")
        << codedRows(strip.width(), strip.height(), [&](int) {
               return moveOne.repeated(strip.width() - 1) + QByteArray("\xFF\1", 2) + rowEnd;
           })
        << lastColumnBlue;
    // The same, the last pixel spelt out with 254 more past the row's end:
    // the most bytes a coding that moves the pen forward takes.
    const QByteArray spelt255 = QByteArray("\0\xFF", 2) + QByteArray(255, '\1') + QByteArray(1, '\0');
    const auto farthest = [&](const QByteArray &after) {
        return codedRows(strip.width(), strip.height(),
                         [&](int) { return moveOne.repeated(strip.width() - 1) + spelt255 + after + rowEnd; });
    };
    QTest::newRow("moves of one pixel, 255 spelt out past each row's end")
        << farthest(QByteArray())
        << lastColumnBlue;
    // A move over rows and past the row's end, from the first pixel.
    QTest::newRow("a move over two rows and past the row's end")
        << coded(5, 4, QByteArray("\1\0\0\2\xFF\2\0\0\5\1\0\1", 12))
        << painted(QSize(5, 4), [](int x, int y) { return x == 0 && y == 3; }, [](int, int y) { return y == 0; });
    // Codes that do nothing: a run at each row's end, past the spelt-out
    // pixels. No coding of the picture takes as many bytes.
    QTest::newRow("padded with runs that do nothing") << farthest(QByteArray("\1\0", 2)) << QImage();
}

// Valid run-length BMPs whose codes move the pen between short runs, or set
// pixels past a row's end, are read whole from a file as from their bytes,
// with every pixel; one padded with codes that do nothing is refused as
// too large for its picture, both ways.
void TestBmpDecode::penMovesReadFromAFile()
{
    QFETCH(QByteArray, file);
    QFETCH(QImage, expected);
    const mediacheck::Verdict verdict = expected.isNull() ? mediacheck::Verdict::FileTooLarge : mediacheck::Verdict::Usable;
    for (const bool fromAFile : {true, false}) {
        const char *const how = fromAFile ? "from the file" : "from its bytes";
        const picturereader::Result read = readWhole(file, fromAFile, expected.isNull() ? QSize(60, 40) : expected.size());
        QVERIFY2(read.verdict == verdict,
                 qPrintable(QStringLiteral("%1: %2").arg(QLatin1String(how),
                                                          mediacheck::refusal(read.verdict, mediacheck::Kind::Picture))));
        if (expected.isNull())
            continue;
        QCOMPARE(read.images.size(), 1);
        const QString difference = firstDifference(read.images.first(), expected);
        QVERIFY2(difference.isEmpty(), qPrintable(QStringLiteral("%1: %2").arg(QLatin1String(how), difference)));
    }
}

void TestBmpDecode::runsReadToTheirEnd_data()
{
    QTest::addColumn<QByteArray>("file"); // its headers and codes, to the end-of-picture code
    QTest::addColumn<qint64>("tail");     // zero bytes that follow them in the file
    QTest::addColumn<QImage>("bottom");   // the picture's bottom left, 1 x 4
    constexpr qint64 mb = 1 << 20;
    constexpr int tall = 1'000'000;
    const QByteArray rowEnd("\0\0", 2);
    const QImage red = painted({1, 4}, [](int, int) { return true; });
    // Of 1 x 1,000,000, codes may take up to 260 MB; these take 4 or 8 MB,
    // or 4 KB.
    QTest::newRow("8 bits, 1 x 1,000,000, a run a row, then 300 MB")
        << codedRows(1, tall, [&](int) { return QByteArray("\1\0", 2) + rowEnd; }) << 300 * mb << red;
    QTest::newRow("4 bits, 1 x 1,000,000, a run a row, then 300 MB")
        << codedRows(1, tall, [&](int) { return QByteArray("\1\0", 2) + rowEnd; }, true) << 300 * mb << red;
    // Codes of 6 bytes (3 pixels spelt out, two past the row's end) and 2:
    // the pieces the file is read in end within codes.
    QTest::newRow("8 bits, 1 x 1,000,000, spelt out past each row's end, then 300 MB")
        << codedRows(1, tall, [&](int) { return QByteArray("\0\3\1\0\1\0", 6) + rowEnd; }) << 300 * mb
        << painted({1, 4}, [](int, int) { return false; }, [](int, int) { return true; });
    QTest::newRow("8 bits, 1 x 1,000,000, ended after 1,000 rows, then 300 MB")
        << codedRows(1, tall, [&](int s) { return s < 1000 ? QByteArray("\1\0", 2) + rowEnd : QByteArray(); })
        << 300 * mb << red;
    // Within the first piece read.
    QTest::newRow("8 bits, 20 x 10, then 1 MB")
        << codedRows(20, 10, [&](int) { return QByteArray("\x14\0", 2) + rowEnd; }) << mb << red;
}

// A run-length BMP is read from its file up to where its codes end,
// however long the file goes on and however far its codes could have gone:
// taken at its size, keeping no more of its file than its headers and
// codes, from which the window reads it again; its memory grows with its
// codes.
void TestBmpDecode::runsReadToTheirEnd()
{
    QFETCH(QByteArray, file);
    QFETCH(qint64, tail);
    QFETCH(QImage, bottom);
    constexpr qint64 mb = 1 << 20;
    const mediacheck::BmpLayout layout = mediacheck::bmpLayout(file);
    const QSize size(layout.width, layout.height);
    picturereader::Result read;
    const qint64 grown = peakmemory::grownDuring([&] { read = readWhole(file, true, size, tail); });
    QCOMPARE(read.verdict, mediacheck::Verdict::Usable);
    QCOMPARE(read.size, size);
    QVERIFY2(read.file.capacity() <= file.size(),
             qPrintable(QStringLiteral("%1 bytes kept, %2 to the codes' end")
                            .arg(read.file.capacity())
                            .arg(file.size())));
    QVERIFY(file.startsWith(read.file));
    // Where the sanitizers' allocator holds memory aside, `grown` says nothing.
    QVERIFY2(grown < 64 * mb, qPrintable(QStringLiteral("%1 MB more held at the peak").arg(grown / mb)));

    picturereader::Request again;
    again.bytes = read.file;
    again.views = {{picturereader::View::Part, 0, QSize(1, 4), Qt::AlignLeft | Qt::AlignBottom}};
    const picturereader::Result reread = picturereader::read(again);
    QCOMPARE(reread.verdict, mediacheck::Verdict::Usable);
    QCOMPARE(reread.images.size(), 1);
    const QString difference = firstDifference(reread.images.first(), bottom);
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
}

void TestBmpDecode::runsWalkedInPieces_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<int>("end"); // where its codes end
    // Runs, pixels spelt out (an odd count padded), moves along a row and
    // over one, row ends, the end-of-picture code.
    const QByteArray every = coded(6, 4, QByteArray("\2\0\0\3\1\0\1\0\0\2\1\0\0\0"
                                                   "\0\4\0\1\0\1\0\0\0\2\0\1\6\1\0\1", 30));
    QTest::newRow("8 bits, to the end-of-picture code") << every << int(every.size());
    // 3 and 5 indexes of 4 bits spelt out; the last row's end ends them.
    const QByteArray nibbles = coded(5, 2, QByteArray("\0\3\x01\0\2\x10\0\0\0\5\x10\x10\x10\0\0\0", 16), true);
    QTest::newRow("4 bits, to the last row's end, more after")
        << nibbles + QByteArray("\1\0\0\1", 4) << int(nibbles.size());
    const QByteArray over = coded(3, 3, QByteArray("\3\0\0\2\0\5", 6));
    QTest::newRow("8 bits, to a move past the last row, more after")
        << over + QByteArray("\7\7", 2) << int(over.size());
}

// The walk of run-length codes given a file's first bytes a few at a time,
// cut within every kind of code, meets the same codes as the walk of the
// whole file, each once, and ends where the codes end.
void TestBmpDecode::runsWalkedInPieces()
{
    QFETCH(QByteArray, file);
    QFETCH(int, end);
    const mediacheck::BmpLayout layout = mediacheck::bmpLayout(file);
    QCOMPARE(layout.read, mediacheck::BmpLayout::Read::Whole);
    const auto met = [](QStringList &codes) {
        return [&codes](const mediacheck::BmpRun &code) {
            QString indexes;
            for (int i = 0; i < code.count; ++i)
                indexes += QString::number(code.index(i), 16);
            codes << QStringLiteral("%1 at %2,%3: %4")
                         .arg(QLatin1String(code.moves ? "move" : "pixels"))
                         .arg(code.x)
                         .arg(code.stored)
                         .arg(indexes);
            return true;
        };
    };
    QStringList whole;
    QCOMPARE(mediacheck::bmpRuns(file, layout, met(whole)), mediacheck::RunsEnd::Ended);
    for (const int step : {1, 3, 5}) {
        QStringList pieces;
        mediacheck::BmpRunWalk walk(layout);
        int given = int(layout.pixelsAt);
        while (walk.walk(file.left(given), met(pieces)) != mediacheck::RunsEnd::Ended) {
            QVERIFY2(given < file.size(), qPrintable(QStringLiteral("in steps of %1: not ended").arg(step)));
            given += step;
        }
        QCOMPARE(pieces, whole);
        QCOMPARE(walk.at(), qint64(end));
        QCOMPARE(walk.walk(file), mediacheck::RunsEnd::Ended);
    }
}

void TestBmpDecode::pixelsNoByteSets_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QImage>("expected");
    QTest::newRow("runs that end the picture early")
        << coded(4, 3, QByteArray("\4\0\0\1", 4)) << spelt({"....", "....", "RRRR"});
    QTest::newRow("runs that move and end a row early")
        << coded(4, 3, QByteArray("\1\0\0\2\1\1\2\1\0\0\4\0\0\1", 14)) << spelt({"RRRR", "..BB", "R..."});
    QTest::newRow("runs that move past the last row")
        << coded(4, 3, QByteArray("\2\1\0\2\0\11\4\0\0\1", 10)) << spelt({"....", "....", "BB.."});
    QTest::newRow("4-bit runs that end a row early")
        << coded(5, 2, QByteArray("\3\1\0\0\5\x10\0\1", 8), true) << spelt({"BRBRB", "RBR.."});
    QTest::newRow("runs of an index past the palette")
        << coded(4, 1, QByteArray("\2\7\1\xFF\1\1\0\1", 8)) << spelt({"KKKB"});
    // With pixels skipped the picture has alpha: black past the palette is
    // opaque there too.
    QTest::newRow("runs of an index past the palette, pixels skipped")
        << coded(4, 2, QByteArray("\2\7\0\0\1\1\0\1", 8)) << spelt({"B...", "KK.."});
    QTest::newRow("OS/2, 8 bits, a palette of two")
        << shortPalette(12, 8, 0, 4, QByteArray("\0\1\2\xFF", 4)) << spelt({"RBKK"});
    QTest::newRow("4 bits, a palette of two declared")
        << shortPalette(40, 4, 2, 4, QByteArray("\x01\x2F\0\0", 4)) << spelt({"RBKK"});
    QTest::newRow("8 bits, a palette that the pixels' offset cuts short")
        << shortPalette(40, 8, 0, 4, QByteArray("\0\1\2\xC8", 4)) << spelt({"RBKK"});
    QTest::newRow("1 bit, a palette of one declared")
        << shortPalette(40, 1, 1, 4, QByteArray("\x50\0\0\0", 4)) << spelt({"RKRK"});
    // Wider than 8 bits a channel: its top 8 bits (2 bits of alpha: 192).
    Header wide = withMasks(header(108, 32, 3), 0x3FF00000, 0xFFC00, 0x3FF, 0xC0000000);
    wide.width = 2;
    wide.height = 1;
    const QByteArray twoPixels = littleendian::le32(0xFFF003FF) + littleendian::le32(0xFFC00FFD);
    QImage magenta = spelt({"MM"});
    magenta.fill(qRgba(255, 0, 255, 192));
    QTest::newRow("channels of 10 bits") << bmpbytes::file(wide, QByteArray(), twoPixels) << magenta;
}

// The pixels a file's bytes do not set are clear where runs skip them and
// black for an index past the palette; the picture is ARGB32 exactly
// where it has a clear pixel.
void TestBmpDecode::pixelsNoByteSets()
{
    QFETCH(QByteArray, file);
    QFETCH(QImage, expected);
    QImage ours;
    QCOMPARE(stilldecode::bmp(file, always, ours), Outcome::Decoded);
    QCOMPARE(ours.size(), expected.size());
    const bool clear = expected.convertToFormat(QImage::Format_RGB32).convertToFormat(QImage::Format_ARGB32) != expected;
    QCOMPARE(ours.format(), clear ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    const QString difference = firstDifference(ours, expected);
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
}

void TestBmpDecode::sameWhateverMemoryHeld_data()
{
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<int>("clear");
    QTest::addColumn<int>("black");
    const QMap<QByteArray, Unset> files = unsetFiles();
    for (auto f = files.cbegin(); f != files.cend(); ++f)
        QTest::newRow(f.key().constData()) << f.key() << f.value().clear << f.value().black;
}

// Each file read twice through the whole read, in processes whose memory
// is filled with two different patterns, gives the same pixels, at the
// file's own size and scaled; the pixels it leaves unset are clear or
// black.
void TestBmpDecode::sameWhateverMemoryHeld()
{
    QFETCH(QByteArray, name);
    QFETCH(int, clear);
    QFETCH(int, black);
    const QList<QByteArray> first = readInChild(name, 0x5A);
    const QList<QByteArray> second = readInChild(name, 0xC3);
    QCOMPARE(first.size(), 3); // the verdict and two views
    QCOMPARE(first.at(0), QByteArray::number(int(mediacheck::Verdict::Usable)));
    QCOMPARE(second.size(), first.size());
    for (int view = 1; view < first.size(); ++view) {
        const QList<QByteArray> a = first.at(view).trimmed().split(' ');
        const QList<QByteArray> b = second.at(view).trimmed().split(' ');
        QCOMPARE(a.size(), b.size());
        int differ = 0;
        for (int i = 0; i < a.size(); ++i)
            differ += a.at(i) != b.at(i);
        QVERIFY2(differ == 0, qPrintable(QStringLiteral("view %1: %2 of %3 pixels differ").arg(view).arg(differ).arg(a.size())));
    }
    const QList<QByteArray> own = first.at(1).trimmed().split(' ');
    QCOMPARE(int(own.count("00000000")), clear);
    QCOMPARE(int(own.count("ff000000")), black);
}

void TestBmpDecode::refused_data()
{
    using littleendian::le32;
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<Outcome>("outcome");
    const QImage picture = indexScene(QSize(13, 7), 256);
    const QByteArray good = indexed(header(40, 8), picture);
    const QByteArray runs = indexed(header(40, 8, 1), picture);
    const auto sized = [](int infoSize, int width, int height, int bits, int compression) {
        Header h = header(infoSize, bits, compression);
        h.width = width;
        h.height = height;
        return bmpbytes::file(h, QByteArray(), QByteArray(64, '\0'));
    };
    const QByteArray fields = coloured(withMasks(header(40, 32, 3), 0xFF0000, 0xFF00, 0xFF), colourScene({5, 5}, false));

    QTest::newRow("a GIF") << QByteArray("GIF89a\1\0\1\0\0\0\0;") << Outcome::Damaged;
    QTest::newRow("empty") << QByteArray() << Outcome::Cut;
    QTest::newRow("one byte") << QByteArray("B") << Outcome::Cut;
    QTest::newRow("the file header alone") << good.left(14) << Outcome::Cut;
    QTest::newRow("the information header cut") << good.left(40) << Outcome::Cut;
    QTest::newRow("a header of 20 bytes") << good.left(14) + le32(20) + good.mid(18) << Outcome::Damaged;
    QTest::newRow("no width") << sized(40, 0, 5, 24, 0) << Outcome::Damaged;
    QTest::newRow("a negative width") << sized(40, -5, 5, 24, 0) << Outcome::Damaged;
    QTest::newRow("no height") << sized(40, 5, 0, 24, 0) << Outcome::Damaged;
    QTest::newRow("2 bits a pixel") << sized(40, 5, 5, 2, 0) << Outcome::Damaged;
    QTest::newRow("8-bit runs at 4 bits") << sized(40, 5, 5, 4, 1) << Outcome::Damaged;
    QTest::newRow("bit fields at 24 bits") << sized(40, 5, 5, 24, 3) << Outcome::Damaged;
    QTest::newRow("OS/2's third coding") << sized(64, 5, 5, 32, 3) << Outcome::Damaged;
    QTest::newRow("JPEG inside") << sized(124, 5, 5, 0, 4) << Outcome::Damaged;
    QTest::newRow("a palette of 257 colours declared")
        << shortPalette(40, 8, 257, 4, QByteArray(4, '\0')) << Outcome::Damaged;
    QTest::newRow("pixels inside the headers") << offsetAt(fields, 40) << Outcome::Damaged;
    QTest::newRow("50 MP and a row, runs of nothing") << sized(40, 10000, 5001, 8, 1) << Outcome::TooLarge;
    QTest::newRow("2^31 - 1 square") << sized(40, INT_MAX, INT_MAX, 32, 0) << Outcome::TooLarge;
    QTest::newRow("-2^31 rows") << sized(40, 1, INT_MIN, 8, 0) << Outcome::TooLarge;
    QTest::newRow("OS/2, 65535 square") << sized(12, 65535, 65535, 24, 0) << Outcome::TooLarge;
    QTest::newRow("masks cut") << fields.left(14 + 40 + 8) << Outcome::Cut;
    QTest::newRow("the palette cut") << good.left(14 + 40 + 4 * 200) << Outcome::Cut;
    QTest::newRow("the pixels' offset past the end") << good.left(14 + 40 + 4 * 256) << Outcome::Cut;
    QTest::newRow("the last row a pixel short") << good.left(good.size() - 4) << Outcome::Cut;
    QTest::newRow("50 MP of runs, cut short") << sized(40, 10000, 5000, 8, 1) << Outcome::Cut;
    QTest::newRow("runs without their last row's end") << runs.left(runs.size() - 4) << Outcome::Cut;
    QTest::newRow("a move cut short") << coded(4, 3, QByteArray("\0\2\1", 3)) << Outcome::Cut;
    QTest::newRow("spelt-out pixels cut short") << coded(8, 3, QByteArray("\0\5\1\0\1\0", 6)) << Outcome::Cut;
}

// Refused with the reason, leaving no picture, before the picture takes
// any memory: sizes as soon as the header gives them, whatever follows,
// and runs cut short before a pixel is drawn.
void TestBmpDecode::refused()
{
    QFETCH(QByteArray, file);
    QFETCH(Outcome, outcome);
    constexpr qint64 mb = 1 << 20;
    QImage image(4, 4, QImage::Format_RGB32);
    Outcome given = Outcome::Decoded;
    const qint64 grown = peakmemory::grownDuring([&] { given = stilldecode::bmp(file, always, image); });
    QCOMPARE(given, outcome);
    QVERIFY(image.isNull());
    // Where the sanitizers' allocator holds memory aside, `grown` says nothing.
    QVERIFY2(grown < 16 * mb, qPrintable(QStringLiteral("%1 MB more held at the peak").arg(grown / mb)));
}

void TestBmpDecode::stopsWhenAsked_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<qint64>("pixels");
    QTest::addColumn<qint64>("rows");
    const QByteArray rowEnd("\0\0", 2);
    const auto tall = [](int bits, int compression, const QByteArray &pixels) {
        Header h = header(40, bits, compression, 2);
        h.width = 1;
        h.height = 300'000;
        return bmpbytes::file(h, bmpbytes::palette({qRgb(255, 0, 0), qRgb(0, 0, 255)}), pixels);
    };
    QTest::newRow("8 bits, 2000 x 1500") << indexed(header(40, 8), indexScene({2000, 1500}, 256)) << qint64(3'000'000)
                                         << qint64(1500);
    QTest::newRow("24 bits, 1 x 300,000") << tall(24, 0, QByteArray(4 * 300'000, '\x40')) << qint64(300'000)
                                          << qint64(300'000);
    QTest::newRow("8-bit runs, 2000 x 1000") << indexed(header(40, 8, 1), indexScene({2000, 1000}, 256))
                                             << qint64(2'000'000) << qint64(1000);
    QTest::newRow("8-bit runs, rows ended at once, 1 x 300,000")
        << tall(8, 1, rowEnd.repeated(300'000)) << qint64(300'000) << qint64(300'000);
    // A million codes past the end of a row of one pixel.
    QTest::newRow("8-bit runs past a row's end, 1 x 1")
        << coded(1, 1, QByteArray("\xFF\0", 2).repeated(1'000'000) + rowEnd) << qint64(1) << qint64(1);
}

// A decode asks whether it is still wanted at least once every 100,000
// pixels, 4,000 rows and 256 KB of its input, and stops at the first no.
void TestBmpDecode::stopsWhenAsked()
{
    QFETCH(QByteArray, file);
    QFETCH(qint64, pixels);
    QFETCH(qint64, rows);
    qint64 asks = 0;
    QImage image;
    QCOMPARE(stilldecode::bmp(file, [&asks] { return ++asks > 0; }, image), Outcome::Decoded);
    const qint64 least = qMax(qMax(pixels / 100'000, rows / 4000), qint64(file.size()) / (256 << 10));
    QVERIFY2(asks >= least, qPrintable(QStringLiteral("%1 asks, not %2").arg(asks).arg(least)));

    for (const qint64 yes : {qint64(0), asks / 2}) {
        qint64 asked = 0;
        image = QImage(4, 4, QImage::Format_RGB32);
        QCOMPARE(stilldecode::bmp(file, [&asked, yes] { return ++asked <= yes; }, image), Outcome::Stopped);
        QCOMPARE(asked, yes + 1);
        QVERIFY(image.isNull());
    }
}

BRILLORN_TEST_MAIN_WITH_CHILD(TestBmpDecode, childArgument, readOverFilledMemory)
#include "tst_bmpdecode.moc"
