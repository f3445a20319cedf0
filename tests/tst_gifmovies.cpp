// What a chosen GIF's movie holds: only what playing needs (frames, their
// control blocks' four bytes, the loop count), in a form the toolkit's
// decoder reads to exactly the frames, delays and loop count it reads from
// the file up to its trailer. The crafted cases are the decoder's own
// readings, found by trying it: control blocks of 1, 2 and 3 bytes (a delay
// only from 3, the transparent index left from whatever block wrote its
// place last), control blocks carrying more sub-blocks, several before one
// frame, looping extensions of odd forms. Also the files the tests and
// benchmarks make, read as they say.
#include "testsupport.h"

#include "gifbytes.h"
#include "mediacheck.h"

#include <QBuffer>
#include <QImageReader>

using namespace gifbytes;

namespace {

// What the toolkit reads from GIF bytes: every frame with the delay after
// it, the frame count and the loop count.
struct Decoded
{
    QVector<QImage> frames;
    QVector<int> delays;
    int count = 0;
    int loops = 0;
};

Decoded decode(QByteArray bytes)
{
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "gif");
    Decoded d;
    d.count = reader.imageCount();
    d.loops = reader.loopCount();
    for (QImage frame = reader.read(); !frame.isNull(); frame = reader.read()) {
        d.frames.append(frame.convertToFormat(QImage::Format_ARGB32));
        d.delays.append(reader.nextImageDelay());
    }
    return d;
}

// A 256-colour GIF of 8 x 2 with `blocks` after its screen: every index
// differs, so a transparent index shows whichever it is.
QByteArray colours256(const QByteArray &blocks)
{
    QByteArray table;
    for (int i = 0; i < 256; ++i)
        table += char(i) + QByteArray(1, char(255 - i)) + char(i * 7);
    return "GIF89a" + littleendian::le16(8) + littleendian::le16(2) + QByteArray("\xF7\x00\x00", 3) + table + blocks
           + ';';
}

// A frame of 8 x 1 at `top` in colours `first` to `first` + 7 of 256: LZW
// codes of 9 bits, one a pixel.
QByteArray frame256(int top, int first)
{
    constexpr int clear = 256, end = 257;
    QByteArray codes;
    quint32 bits = 0;
    int held = 0;
    for (int code : {clear, first, first + 1, first + 2, first + 3, first + 4, first + 5, first + 6, first + 7, end}) {
        bits |= quint32(code) << held;
        for (held += 9; held >= 8; held -= 8, bits >>= 8)
            codes.append(char(bits & 0xFF));
    }
    codes.append(char(bits));
    return '\x2C' + littleendian::le16(0) + littleendian::le16(top) + littleendian::le16(8) + littleendian::le16(1)
           + '\0' + char(8) + char(codes.size()) + codes + '\0';
}

} // namespace

class TestGifMovies : public QObject
{
    Q_OBJECT

private slots:
    void playsAsTheFile_data();
    void playsAsTheFile();
    void keepsNoMoreThanPlayingNeeds_data();
    void keepsNoMoreThanPlayingNeeds();
    void fixtures_data();
    void fixtures();
};

void TestGifMovies::playsAsTheFile_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<int>("frames");
    const QSize canvas(6, 3);
    const auto frame = [](const QRect &rect, int delay, int disposal = 0, int transparent = -1, int size = 4) {
        Frame f;
        f.rect = rect;
        f.delay = delay;
        f.disposal = disposal;
        f.transparent = transparent;
        f.controlSize = size;
        return f;
    };
    const QRect whole(0, 0, 6, 3), corner(1, 1, 3, 2);

    QTest::newRow("plain frames") << gif(canvas, {frame(whole, 5), frame(whole, 7)}) << 2;
    QTest::newRow("disposals") << gif(canvas, {frame(whole, 5, 1), frame(corner, 6, 2, 1), frame(corner, 7, 3, 2),
                                               frame(corner, 8, 1, 3), frame(whole, 9)})
                               << 5;
    Frame local = frame(corner, 4, 2, 0);
    local.localTable = true;
    QTest::newRow("own colour tables") << gif(canvas, {frame(whole, 5), local, local}) << 3;
    QTest::newRow("frames without control blocks") << gif(canvas, {frame(whole, 20), frame(corner, -1),
                                                                   frame(whole, 3), frame(corner, -1)})
                                                   << 4;
    QTest::newRow("no control block at all") << gif(canvas, {frame(whole, -1), frame(corner, -1)}) << 2;
    // Short control blocks: a delay only from 3 bytes, 100 ms from fewer,
    // the flags from 1.
    for (int size : {1, 2, 3, 5, 255}) {
        QTest::addRow("control blocks of %d bytes", size)
            << gif(canvas, {frame(whole, 50, 1, -1), frame(corner, 7, 3, 1, size), frame(corner, 2, 2, 2, size),
                            frame(whole, 9, 1, 1)})
            << 4;
    }
    Frame chained = frame(corner, 4, 2, 1);
    chained.controlChain = 3000;
    QTest::newRow("control blocks with sub-blocks more") << gif(canvas, {frame(whole, 5), chained, chained}) << 3;
    // Several control blocks before one frame: the last counts.
    QTest::newRow("two control blocks before a frame")
        << gif(canvas, {}, false) + control(frame({}, 30, 3, 1)) + gifbytes::frame(frame(whole, 8, 2, 2))
               + control(frame({}, 40, 1, 2, 3)) + control(frame({}, 2, 2, 3)) + gifbytes::frame(frame(corner, -1))
               + ';'
        << 2;
    QTest::newRow("a control block after the last frame")
        << gif(canvas, {frame(whole, 5), frame(corner, 6, 2, 1)}, false) + control(frame({}, 3, 3, 2)) + ';' << 2;
    // A control block of no sub-block: the decoder loses its place, and
    // shows what came before.
    QTest::newRow("a control block of no bytes")
        << gif(canvas, {frame(whole, 5), frame(corner, 6, 0, -1, 0), frame(whole, 7)}) << 1;
    QTest::newRow("comments and other extensions")
        << gif(canvas, {frame(whole, 5)}, false) + extension('\xFE', 300) + extension('\x01', 20, QByteArray(12, '!'))
               + extension('\xFF', 40, "XMP DataXMP") + gifbytes::frame(frame(corner, 6, 2, 1)) + ';'
        << 2;

    // The transparent index of a short control block is what the decoder's
    // buffer held: the screen's packed field (0xF7) before anything else,
    // the fourth byte of an application's name, a frame's top (high byte),
    // or the index of the last control block of 4 bytes or more.
    const auto shortTransparent = [](int size) {
        return QByteArray("\x21\xF9", 2) + char(size) + QByteArray("\x05\x03\x00", 3).left(size) + '\0';
    };
    const QByteArray first = frame256(0, 0);
    QTest::newRow("short block, index from the screen") << colours256(shortTransparent(3) + frame256(0, 244)) << 1;
    QTest::newRow("short block, index from a name")
        << colours256(extension('\xFF', 3, "XMP DataXMP") + shortTransparent(2) + frame256(0, 28)) << 1;
    QTest::newRow("short block, index from a frame's top")
        << colours256(first + '\x2C' + littleendian::le16(0) + littleendian::le16(0x0201)
                      + frame256(0, 0).mid(5) + shortTransparent(1) + frame256(1, 0))
        << 3;
    QTest::newRow("short block, index from a long block")
        << colours256(first + QByteArray("\x21\xF9\x04\x00\x02\x00\x03\x00", 8) + shortTransparent(3)
                      + frame256(1, 0))
        << 2;
    QTest::newRow("short block, index from the loop extension")
        << colours256(looping(2) + shortTransparent(3) + frame256(0, 80) + frame256(1, 80)) << 2;

    // Loop counts: the last NETSCAPE extension's first sub-block, whatever
    // its id; ANIMEXTS1.0 is not read.
    const QVector<Frame> two{frame(whole, 5), frame(corner, 6)};
    const QByteArray head = gif(canvas, {}, false, -1);
    const QByteArray body = gif(canvas, two).mid(head.size() + looping(0).size());
    const auto application = [](const QByteArray &name, const QByteArray &blocks) {
        return QByteArray("\x21\xFF", 2) + char(name.size()) + name + blocks + '\0';
    };
    QTest::newRow("no loop count") << head + body << 2;
    QTest::newRow("looping for ever") << head + looping(0) + body << 2;
    QTest::newRow("looping 3 times") << head + looping(3) + body << 2;
    QTest::newRow("the last loop count counts") << head + looping(3) + gifbytes::frame(two[0]) + looping(5)
                                                       + gifbytes::frame(two[1]) + ';'
                                                << 2;
    QTest::newRow("a loop count after the frames") << head + body.chopped(1) + looping(4) + ';' << 2;
    QTest::newRow("ANIMEXTS1.0") << head + application("ANIMEXTS1.0", QByteArray("\x03\x01\x04\x00", 4)) + body << 2;
    QTest::newRow("NETSCAPE2.1") << head + application("NETSCAPE2.1", QByteArray("\x03\x01\x04\x00", 4)) + body << 2;
    QTest::newRow("a loop sub-block of 5") << head + application("NETSCAPE2.0", QByteArray("\x05\x01\x04\x00\x07\x07", 6))
                                                  + body
                                           << 2;
    QTest::newRow("a loop sub-block of 2") << head + application("NETSCAPE2.0", QByteArray("\x02\x01\x04", 3)) + body
                                           << 2;
    QTest::newRow("a loop sub-block of 1") << head + application("NETSCAPE2.0", QByteArray("\x01\x01", 2)) + body
                                           << 2;
    QTest::newRow("a buffering sub-block first")
        << head + application("NETSCAPE2.0", QByteArray("\x05\x02\x00\x10\x00\x00\x03\x01\x04\x00", 10)) + body << 2;
    QTest::newRow("no loop sub-block") << head + looping(3) + application("NETSCAPE2.0", QByteArray()) + body << 2;

    // The files the benchmarks play, made small.
    QTest::newRow("long strings") << longStrings(7'000) << 2;
    QTest::newRow("3-byte control blocks") << gif({100, 100}, shortControl(6, {0, 0, 100, 100}, 2, 3)) << 6;
    QTest::newRow("control chains") << controlChains(10'000) << 2;
    QTest::newRow("an ordinary animation") << ordinary({60, 30}, 5, 4) << 5;
}

void TestGifMovies::playsAsTheFile()
{
    QFETCH(QByteArray, file);
    QFETCH(int, frames);
    const Decoded fromFile = decode(file);
    QCOMPARE(fromFile.frames.size(), frames); // the row shows what it means to
    QCOMPARE(mediacheck::contents(file), mediacheck::Verdict::Usable);
    const QByteArray movie = mediacheck::gifMovie(file);
    const Decoded fromMovie = decode(movie);
    QCOMPARE(fromMovie.delays, fromFile.delays);
    QCOMPARE(fromMovie.loops, fromFile.loops);
    QCOMPARE(fromMovie.frames.size(), fromFile.frames.size());
    for (int n = 0; n < frames; ++n)
        QVERIFY2(fromMovie.frames.at(n) == fromFile.frames.at(n), qPrintable(QStringLiteral("frame %1").arg(n)));
    QCOMPARE(fromMovie.count, frames);
}

void TestGifMovies::keepsNoMoreThanPlayingNeeds_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QByteArray>("movie");
    const QVector<Frame> two = frames(2, {0, 0, 10, 10}, 5);
    const QByteArray plain = gif({10, 10}, two);
    const QByteArray shortBlocks = QByteArray("\x21\xF9\x01\x05\x00", 5).repeated(100'000);
    QTest::newRow("control blocks carrying 1 MB each") << controlChains(1'000'000) << controlChains(0);
    QTest::newRow("100,000 control blocks before a frame")
        << gif({10, 10}, {}, false) + shortBlocks
               + frame(two[0]) + frame(two[1]) + ';'
        << plain;
    QTest::newRow("100,000 control blocks after the frames")
        << plain.chopped(1) + shortBlocks + ';'
        << plain;
    QTest::newRow("100 KB of comments") << gif({10, 10}, {}, false) + extension('\xFE', 100'000) + frame(two[0])
                                               + frame(two[1]) + ';'
                                        << plain;
    QTest::newRow("100,000 looping blocks")
        << gif({10, 10}, {}, false, -1) + looping(0).repeated(100'000)
               + frame(two[0]) + frame(two[1]) + ';'
        << plain;
}

// The movie is the header, one looping block, each frame with one control
// block of four bytes, and the trailer, whatever the file carries besides.
void TestGifMovies::keepsNoMoreThanPlayingNeeds()
{
    QFETCH(QByteArray, file);
    QFETCH(QByteArray, movie);
    QVERIFY(file.size() > 100'000);
    QCOMPARE(mediacheck::gifMovie(file), movie);
}

void TestGifMovies::fixtures_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QSize>("canvas");
    QTest::addColumn<int>("frames");
    QTest::addColumn<int>("delayMs");
    QTest::addColumn<int>("loops");
    QTest::newRow("long strings") << longStrings(9'000) << QSize(1, 1) << 2 << 20 << -1;
    QTest::newRow("long strings, a still") << longStrings(9'000, 1) << QSize(1, 1) << 1 << 20 << -1;
    QTest::newRow("3-byte control blocks") << gif({100, 100}, shortControl(6, {0, 0, 100, 100}, 2, 3))
                                           << QSize(100, 100) << 6 << 20 << -1;
    QTest::newRow("control chains") << controlChains(100'000) << QSize(100, 100) << 2 << 100 << -1;
    QTest::newRow("1000 x 500, 8 frames") << ordinary({1000, 500}, 8, 4) << QSize(1000, 500) << 8 << 40 << -1;
    QTest::newRow("played 3 times") << gif({8, 8}, frames(2, {0, 0, 8, 8}, 5), true, 3) << QSize(8, 8) << 2 << 50
                                    << 3;
    QTest::newRow("played once") << gif({8, 8}, frames(2, {0, 0, 8, 8}, 5), true, -1) << QSize(8, 8) << 2 << 50
                                 << 0;
}

// The files tests and benchmarks make are what they say: the toolkit reads
// their frames, delays and loop counts so.
void TestGifMovies::fixtures()
{
    QFETCH(QByteArray, file);
    QFETCH(QSize, canvas);
    QFETCH(int, frames);
    QFETCH(int, delayMs);
    QFETCH(int, loops);
    QBuffer buffer(&file);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "gif");
    QCOMPARE(reader.size(), canvas);
    QCOMPARE(reader.imageCount(), frames);
    QCOMPARE(reader.loopCount(), loops);
    const Decoded read = decode(file);
    QCOMPARE(read.frames.size(), frames);
    QCOMPARE(read.delays, QVector<int>(frames, delayMs));
}

BRILLORN_TEST_MAIN(TestGifMovies)
#include "tst_gifmovies.moc"
