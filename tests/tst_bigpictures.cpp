// Pictures far larger than anything the window shows, chosen as key
// pictures, wallpaper or end-of-key animation: a picture beyond the limit,
// itself or at the size its target fits it to, is refused from its header at
// once, without the window decoding it; one within the limit is read at the
// size its target shows; a cleared or replaced picture gives its memory back.
//
// The pictures are written at run time: a black 10,000 x 10,000 PNG (about
// 2 MB on disk, 400 MB once decoded), a GIF whose few bytes ask for a canvas
// of the same size, a PNG of 1 x 100,000 (54 x 5,400,000 on a key) and a GIF
// of 50 one-pixel frames on a 7,000 x 7,000 canvas; pictures just over the
// limits of what is decoded whole (a PNG of 4,000 x 2,001, a JPEG of
// 4,000 x 4,001) and a 4,000 x 3,000 JPEG photo within every limit.
#include "testsupport.h"
#include "zorimel.h"

#include "filechooser.h"
#include "keyanimations.h"
#include "mediacheck.h"
#include "windowtesting.h"

#include <QFile>
#include <QImage>
#include <QLabel>
#include <QMovie>
#include <QTemporaryDir>
#include <QtEndian>

#include <array>
#include <memory>

#ifdef Q_OS_LINUX
#include <unistd.h>
#endif

namespace {

class GameWindow : public zorimel
{
public:
    using zorimelState::finishedMovieFile;
    using zorimelState::pictures;
    using zorimelState::finishedPreviewMovie;
    using zorimelState::finishedPreviewFitWidth;
    using zorimelState::finishedPreviewFitHeight;
    using zorimelState::explosionMovieFitWidth;
    using zorimelState::explosionMovieFitHeight;
};

// --- pictures written byte by byte

// Bits in the order deflate packs them: from the lowest bit of each byte.
class BitWriter
{
public:
    void bits(quint32 value, int count)
    {
        for (int i = 0; i < count; ++i) {
            if (value & (1u << i))
                current |= quint8(1u << filled);
            if (++filled == 8)
                flush();
        }
    }
    // A Huffman code goes out from its highest bit.
    void code(quint32 value, int length)
    {
        for (int i = length - 1; i >= 0; --i)
            bits((value >> i) & 1u, 1);
    }
    QByteArray finish()
    {
        if (filled > 0)
            flush();
        return out;
    }

private:
    void flush()
    {
        out.append(char(current));
        current = 0;
        filled = 0;
    }
    QByteArray out;
    quint8 current = 0;
    int filled = 0;
};

// A zlib stream of `count` zero bytes: one fixed-Huffman block of a literal
// zero and copies of 258 bytes from one byte back.
QByteArray zlibZeros(qint64 count)
{
    QByteArray stream("\x78\x01", 2);
    BitWriter w;
    w.bits(1, 1); // the last block
    w.bits(1, 2); // fixed codes
    const auto literalZero = [&w] { w.code(0x30, 8); };
    literalZero();
    qint64 left = count - 1;
    for (; left >= 258; left -= 258) {
        w.code(0xC5, 8); // length 258
        w.code(0, 5);    // distance 1
    }
    for (; left > 0; --left)
        literalZero();
    w.code(0, 7); // end of block
    stream += w.finish();
    // Adler-32 of zeros: the first sum stays 1, the second adds it per byte.
    const quint32 adler = (quint32(count % 65521) << 16) | 1u;
    char tail[4];
    qToBigEndian(adler, tail);
    return stream + QByteArray(tail, 4);
}

quint32 crc32(const QByteArray &data)
{
    quint32 crc = 0xFFFFFFFFu;
    for (const char c : data) {
        crc ^= quint8(c);
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

QByteArray pngChunk(const char *type, const QByteArray &data)
{
    char number[4];
    qToBigEndian(quint32(data.size()), number);
    const QByteArray body = QByteArray(type, 4) + data;
    QByteArray chunk = QByteArray(number, 4) + body;
    qToBigEndian(crc32(body), number);
    return chunk + QByteArray(number, 4);
}

// A black RGB PNG; Qt decodes it to 4 bytes per pixel.
bool writeBlackPng(const QString &path, int width, int height)
{
    char header[13] = {};
    qToBigEndian(quint32(width), header);
    qToBigEndian(quint32(height), header + 4);
    header[8] = 8; // bits per sample
    header[9] = 2; // RGB
    const qint64 rows = qint64(height) * (1 + 3 * qint64(width));
    QFile file(path);
    return file.open(QIODevice::WriteOnly)
        && file.write(QByteArray("\x89PNG\r\n\x1a\n", 8) + pngChunk("IHDR", QByteArray(header, 13))
                      + pngChunk("IDAT", zlibZeros(rows)) + pngChunk("IEND", QByteArray()))
        > 0;
}

// A GIF whose frames have no pixels in them, on a canvas of the given size:
// a reader that decodes a frame fills the whole canvas. The frames are as
// large as the canvas, or one pixel each, which the header's own size then
// gives.
bool writeEmptyGif(const QString &path, int width, int height, int frames = 1, bool tinyFrames = false)
{
    QByteArray gif("GIF89a");
    const auto word = [&gif](int v) {
        gif.append(char(v & 0xFF));
        gif.append(char(v >> 8));
    };
    word(width);
    word(height);
    gif.append("\x80\x00\x00", 3);          // two colours, no aspect
    gif.append("\x00\x00\x00\xFF\xFF\xFF", 6); // black, white
    for (int f = 0; f < frames; ++f) {
        gif.append("\x21\xF9\x04\x04\x0A\x00\x00\x00", 8); // 100 ms a frame
        gif.append(',');
        word(0);
        word(0);
        word(tinyFrames ? 1 : width);
        word(tinyFrames ? 1 : height);
        gif.append('\0');
        gif.append("\x02\x01\x2C\x00", 4); // code size 2; clear and end
    }
    gif.append(';');
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(gif) == gif.size();
}

// A JPEG of one colour: a few kilobytes whatever its size.
bool writeBlackJpeg(const QString &path, const QSize &size, QImage::Format format)
{
    QImage picture(size, format);
    picture.fill(Qt::black);
    return picture.save(path, "JPG");
}

// AddressSanitizer's allocator keeps freed blocks aside before it reuses
// them, so what the process holds there says nothing of what it frees.
#if defined(__SANITIZE_ADDRESS__)
#define BRILLORN_HELD_MEMORY_UNREADABLE
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define BRILLORN_HELD_MEMORY_UNREADABLE
#endif
#endif

// What the process holds in memory now; -1 where that cannot be read.
qint64 residentBytes()
{
#if defined(Q_OS_LINUX) && !defined(BRILLORN_HELD_MEMORY_UNREADABLE)
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return -1;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields.at(1).toLongLong() * sysconf(_SC_PAGESIZE) : -1;
#else
    return -1;
#endif
}

constexpr qint64 mb = 1024 * 1024;

// What one picture may leave held once shown at a key's size, or once gone.
constexpr qint64 memorySlack = 20 * mb;

// Every target with its open button and the panel of its messages.
struct Target
{
    const char *name;
    const char *open;
    const char *panel;
};

const Target targets[] = {
    {"keys", "openImageKeys", "framePhotos"},
    {"keypress", "openImageKeypress", "framePhotos"},
    {"highlight", "openImageHighlight", "framePhotos"},
    {"mouseover", "openImageMouseover", "framePhotos"},
    {"wallpaper", "openImageMain", "framePhotosMain"},
    {"animation", "openImageFinished", "frameFinishedImages"},
};

} // namespace

class TestBigPictures : public QObject, windowtesting::GameWindowFixture<GameWindow>
{
    Q_OBJECT

    QTemporaryDir dir;
    QString hugePng;
    QString hugeGif;
    QString tallPng;   // 1 x 100,000: 54 x 5,400,000 once fitted to a key
    QString canvasGif; // 50 frames of one pixel on a 7,000 x 7,000 canvas
    QString narrowPng; // 2 x 2,000: 54 x 54,000 on a key
    QString photo;     // a JPEG within every limit: 4,000 x 3,000, 48 MB decoded
    QString overWholePng; // 4,000 x 2,001: one row over what a PNG may have
    QString bigPhoto;  // a JPEG of 4,000 x 4,001: one row over what the wallpaper decodes whole
    QString smallPng;
    QStringList answer;

    void choose(const QString &button, const QString &file)
    {
        answer = QStringList{file};
        click(button);
    }
    QLabel *message(const QString &panel) const
    {
        return widget<QWidget>(panel)->findChild<QLabel *>(QStringLiteral("mediaMessage"));
    }
    // What the targets show and hold, as a user and the saved theme see it.
    QStringList chosen() const
    {
        const auto &p = game->pictures;
        QStringList s;
        for (const auto *t : {&p.keys, &p.keypress, &p.highlight, &p.mouseover})
            s << t->on << t->path << t->movie.fileName();
        return s << p.wallpaperPath << p.wallpaperMovie.fileName() << game->finishedMovieFile;
    }

    bool stillPicturesEnded() const
    {
        const auto &p = game->pictures;
        for (const QMovie *movie : {&p.keys.movie, &p.keypress.movie, &p.highlight.movie, &p.mouseover.movie,
                                    &p.wallpaperMovie}) {
            if (movie->state() == QMovie::Running)
                return false;
        }
        return true;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(dir.isValid());
        hugePng = dir.filePath(QStringLiteral("huge.png"));
        hugeGif = dir.filePath(QStringLiteral("huge.gif"));
        photo = dir.filePath(QStringLiteral("photo.jpg"));
        overWholePng = dir.filePath(QStringLiteral("overwhole.png"));
        bigPhoto = dir.filePath(QStringLiteral("bigphoto.jpg"));
        smallPng = dir.filePath(QStringLiteral("small.png"));
        QVERIFY(writeBlackPng(hugePng, 10000, 10000));
        QVERIFY(writeEmptyGif(hugeGif, 10000, 10000));
        tallPng = dir.filePath(QStringLiteral("tall.png"));
        canvasGif = dir.filePath(QStringLiteral("canvas.gif"));
        narrowPng = dir.filePath(QStringLiteral("narrow.png"));
        QVERIFY(writeBlackPng(tallPng, 1, 100000));
        QVERIFY(writeEmptyGif(canvasGif, 7000, 7000, 50, true));
        QVERIFY(writeBlackPng(narrowPng, 2, 2000));
        QVERIFY(writeBlackJpeg(photo, {4000, 3000}, QImage::Format_RGB32));
        QVERIFY(writeBlackPng(overWholePng, 4000, 2001));
        QVERIFY(writeBlackJpeg(bigPhoto, {4000, 4001}, QImage::Format_Grayscale8));
        QVERIFY(writeBlackPng(smallPng, 8, 4));
        filechooser::setChooser([this](const filechooser::Request &) { return answer; });
    }
    void init() { open(); }
    void cleanup() { game.reset(); }

    void sizeChecks_data();
    void sizeChecks();
    void hugePictureRefusedAtOnce_data();
    void hugePictureRefusedAtOnce();
    void keyPictureReadAtKeySize_data();
    void keyPictureReadAtKeySize();
    void animationMeasuredWithoutDecoding();
    void goneOrReplacedPictureFreesItsMemory_data();
    void goneOrReplacedPictureFreesItsMemory();
    void clearedTargetDropsItsFrame_data();
    void clearedTargetDropsItsFrame();
};

void TestBigPictures::sizeChecks_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("verdict");
    const int usable = int(mediacheck::Verdict::Usable);
    const int tooLarge = int(mediacheck::Verdict::TooLarge);
    const int wrongKind = int(mediacheck::Verdict::WrongKind);
    QTest::newRow("8 x 4") << QSize(8, 4) << usable;
    QTest::newRow("1 x 1") << QSize(1, 1) << usable;
    QTest::newRow("7 x 3") << QSize(7, 3) << usable;
    QTest::newRow("3 x 7") << QSize(3, 7) << usable;
    QTest::newRow("4000 x 3000") << QSize(4000, 3000) << usable;
    QTest::newRow("100 x 333") << QSize(100, 333) << usable;
    QTest::newRow("324 x 3, half a row") << QSize(324, 3) << usable;
    QTest::newRow("a long strip") << QSize(200000, 1) << usable;
    QTest::newRow("50 megapixels") << QSize(10000, 5000) << usable;
    QTest::newRow("one row more") << QSize(10000, 5001) << tooLarge;
    QTest::newRow("10000 x 10000") << QSize(10000, 10000) << tooLarge;
    QTest::newRow("beyond int") << QSize(65535, 65535) << tooLarge;
    QTest::newRow("no rows") << QSize(5, 0) << wrongKind;
    QTest::newRow("unknown") << QSize() << wrongKind;
}

// The limit of a JPEG on the keys, and the fit size of the key pictures:
// read from the header, it is the size the toolkit gives the picture scaled
// to the keys' width.
void TestBigPictures::sizeChecks()
{
    QFETCH(QSize, size);
    QFETCH(int, verdict);
    QCOMPARE(int(mediacheck::shownSize(size, 54, false, true)), verdict);
    if (verdict != int(mediacheck::Verdict::Usable) || qint64(size.width()) * size.height() > 20'000'000)
        return;
    const QImage scaled = QImage(size, QImage::Format_Mono).scaledToWidth(54, Qt::FastTransformation);
    QCOMPARE(mediacheck::fittedToWidth(size, 54), scaled.isNull() ? QSize(0, 0) : scaled.size());
}

void TestBigPictures::hugePictureRefusedAtOnce_data()
{
    QTest::addColumn<QString>("open");
    QTest::addColumn<QString>("panel");
    QTest::addColumn<QString>("picture");
    QTest::addColumn<int>("verdict");
    const int tooLarge = int(mediacheck::Verdict::TooLarge);
    const int toPlay = int(mediacheck::Verdict::TooLargeToPlay);
    const int overWhole = int(mediacheck::Verdict::TooLargeWhole);
    // A JPEG shown at its own size is decoded whole; fitted, it is not.
    QTest::newRow("wallpaper: big JPEG") << "openImageMain" << "framePhotosMain" << "big JPEG"
                                         << int(mediacheck::Verdict::TooLargePhotoWhole);
    for (const Target &t : targets) {
        // Decoded whole at every target, so that it opens at once.
        QTest::addRow("%s: PNG over 8 MP", t.name) << t.open << t.panel << "PNG over 8 MP" << overWhole;
        QTest::addRow("%s: PNG", t.name) << t.open << t.panel << "huge PNG" << overWhole;
        QTest::addRow("%s: GIF", t.name) << t.open << t.panel << "huge GIF" << overWhole;
        // Every frame decodes the whole canvas, whatever the frames' size.
        QTest::addRow("%s: GIF canvas", t.name) << t.open << t.panel << "canvas GIF" << toPlay;
        // The wallpaper shows a narrow picture at its own size.
        if (QLatin1String(t.open) != QLatin1String("openImageMain"))
            QTest::addRow("%s: narrow PNG", t.name) << t.open << t.panel << "tall PNG" << tooLarge;
    }
}

// Each target holds a small picture of the user's; one too large to show,
// itself or fitted to its target, or too large to play, is refused with the
// panel's message, and what each target shows stays.
void TestBigPictures::hugePictureRefusedAtOnce()
{
    QFETCH(QString, open);
    QFETCH(QString, panel);
    QFETCH(QString, picture);
    QFETCH(int, verdict);
    const QMap<QString, QString> pictures{
        {"huge PNG", hugePng},       {"huge GIF", hugeGif},         {"tall PNG", tallPng},
        {"canvas GIF", canvasGif},   {"PNG over 8 MP", overWholePng}, {"big JPEG", bigPhoto}};
    for (const Target &t : targets)
        choose(QLatin1String(t.open), smallPng);
    const QStringList before = chosen();
    const qint64 held = residentBytes();

    choose(open, pictures.value(picture));
    QCoreApplication::processEvents();
    const qint64 grown = residentBytes() - held;

    QVERIFY(message(panel));
    QCOMPARE(message(panel)->text(), mediacheck::refusal(mediacheck::Verdict(verdict), mediacheck::Kind::Picture));
    QVERIFY(!message(panel)->isHidden());
    QCOMPARE(chosen(), before);
    // Refused on its header: decoding any of these pictures would hold more
    // than the slack (the smallest is 32 MB decoded).
    if (held > 0)
        QVERIFY2(grown < memorySlack, qPrintable(QStringLiteral("%1 MB more held").arg(grown / mb)));
}

void TestBigPictures::keyPictureReadAtKeySize_data()
{
    QTest::addColumn<QString>("picture");
    QTest::addColumn<QSize>("fit");
    QTest::newRow("a photo") << "photo" << QSize(54, 41);
    // Too large as the wallpaper; its reader decodes it small for a key.
    QTest::newRow("a 16-megapixel photo") << "big photo" << QSize(54, 54);
}

// A big photo on the keys is read at the keys' width: no frame larger than
// that is kept, by the target or by measuring it.
void TestBigPictures::keyPictureReadAtKeySize()
{
    QFETCH(QString, picture);
    QFETCH(QSize, fit);
    const QString file = picture == QLatin1String("photo") ? photo : bigPhoto;
    const qint64 held = residentBytes();
    choose(QStringLiteral("openImageKeys"), file);
    QMovie &movie = game->pictures.keys.movie;
    QCOMPARE(game->pictures.keys.path, file);
    QCOMPARE(QSize(game->pictures.keys.fitWidth, game->pictures.keys.fitHeight), fit);
    QCOMPARE(movie.scaledSize(), fit);
    QCOMPARE(movie.currentPixmap().size(), fit);
    QVERIFY(!message(QStringLiteral("framePhotos")) || message(QStringLiteral("framePhotos"))->isHidden());
    const qint64 grown = residentBytes() - held;
    if (held > 0)
        QVERIFY2(grown < memorySlack, qPrintable(QStringLiteral("%1 MB more held").arg(grown / mb)));
}

// A big picture as the end-of-key animation is measured from its header: the
// preview and the 94 key movies take their fitted sizes, and no frame is read
// at the picture's own size until "Normal Size" asks for one.
void TestBigPictures::animationMeasuredWithoutDecoding()
{
    const qint64 held = residentBytes();
    choose(QStringLiteral("openImageFinished"), photo);
    QCOMPARE(game->finishedMovieFile, photo);
    const QSize preview = mediacheck::fittedToWidth(QSize(4000, 3000), keyanimations::previewWidth);
    QCOMPARE(QSize(game->finishedPreviewFitWidth, game->finishedPreviewFitHeight), preview);
    QCOMPARE(QSize(game->explosionMovieFitWidth, game->explosionMovieFitHeight),
             mediacheck::fittedToWidth(preview, keyanimations::pulseWidth));
    QCOMPARE(game->finishedPreviewMovie.state(), QMovie::NotRunning);
    QCoreApplication::processEvents();
    const qint64 grown = residentBytes() - held;
    if (held > 0)
        QVERIFY2(grown < memorySlack, qPrintable(QStringLiteral("%1 MB more held").arg(grown / mb)));
}

void TestBigPictures::goneOrReplacedPictureFreesItsMemory_data()
{
    QTest::addColumn<QString>("open");
    QTest::addColumn<QString>("size");  // radio clicked before the pick; empty for none
    QTest::addColumn<QString>("clear"); // button that takes it away; empty: replaced by a small one
    QTest::newRow("wallpaper cleared") << "openImageMain" << "" << "clearMainImage";
    QTest::newRow("wallpaper tiled, cleared") << "openImageMain" << "repeatYes" << "clearMainImage";
    QTest::newRow("wallpaper replaced") << "openImageMain" << "" << "";
    QTest::newRow("keys at full size, cleared") << "openImageKeys" << "normalSize" << "clearKeysImage";
    QTest::newRow("mouseover at full size, replaced") << "openImageMouseover" << "normalSize" << "";
}

// A photo shown at its full size holds its 48 MB while shown; once it is
// cleared or replaced, the memory goes back.
void TestBigPictures::goneOrReplacedPictureFreesItsMemory()
{
    QFETCH(QString, open);
    QFETCH(QString, size);
    QFETCH(QString, clear);

    choose(open, smallPng);
    const qint64 held = residentBytes();
    if (held < 0)
        QSKIP("the memory a process holds is read on Linux only, and not under AddressSanitizer");
    choose(open, photo);
    // A still picture's movie ends after its one frame; a size chosen then
    // reads it again at that size.
    QTRY_VERIFY(stillPicturesEnded());
    if (!size.isEmpty())
        click(size);
    QCoreApplication::processEvents();
    // Shown whole: the picture is really held (the measure sees it).
    QVERIFY2(residentBytes() - held > 40 * mb, "the photo was not decoded whole");

    if (clear.isEmpty())
        choose(open, smallPng);
    else
        click(clear);
    QCoreApplication::processEvents();
    const qint64 grown = residentBytes() - held;
    QVERIFY2(grown < memorySlack, qPrintable(QStringLiteral("%1 MB still held").arg(grown / mb)));
}

void TestBigPictures::clearedTargetDropsItsFrame_data()
{
    QTest::addColumn<QString>("open");
    QTest::addColumn<QString>("clear");
    QTest::addColumn<int>("target"); // 0 to 3: keys, keypress, highlight, mouseover
    QTest::newRow("keys") << "openImageKeys" << "clearKeysImage" << 0;
    QTest::newRow("mouseover") << "openImageMouseover" << "clearMouseoverImage" << 3;
}

// A narrow picture fitted to a key is tall (54 x 54,000 here); Clear lets go
// of its frame and reads no other at that size in its place.
void TestBigPictures::clearedTargetDropsItsFrame()
{
    QFETCH(QString, open);
    QFETCH(QString, clear);
    QFETCH(int, target);
    auto &p = game->pictures;
    const std::array<QMovie *, 4> movies{&p.keys.movie, &p.keypress.movie, &p.highlight.movie,
                                         &p.mouseover.movie};
    QMovie &movie = *movies[target];
    choose(open, narrowPng);
    QCOMPARE(movie.scaledSize(), QSize(54, 54000));
    QCOMPARE(movie.currentPixmap().size(), QSize(54, 54000));

    click(clear);
    QVERIFY(movie.fileName().isEmpty());
    QVERIFY2(qint64(movie.currentPixmap().width()) * movie.currentPixmap().height() <= 1,
             qPrintable(QStringLiteral("a %1 x %2 frame is held")
                            .arg(movie.currentPixmap().width())
                            .arg(movie.currentPixmap().height())));
}

BRILLORN_TEST_MAIN(TestBigPictures)
#include "tst_bigpictures.moc"
