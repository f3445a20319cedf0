// Big and everyday pictures chosen as key pictures, wallpaper or end-of-key
// animation. Every still picture up to 50 megapixels is taken on every
// target, read off the window's thread and kept only as far as the target
// shows it; one beyond the limit is refused from its header, and the
// previous choice stays. Photos stored on their side show upright. A newer
// choice wins over a read still under way; a cleared or replaced picture
// gives its memory back.
//
// The pictures are written at run time: a black 10,000 x 10,000 PNG (about
// 2 MB on disk, 400 MB once decoded), a GIF whose few bytes ask for a still
// picture of the same size, a PNG of 1 x 100,000 (54 x 5,400,000 fitted to a
// key), a GIF of 50 one-pixel frames on a 7,000 x 7,000 canvas, a 4K
// screenshot, photos of 12 and 48 megapixels, a phone photo stored on its
// side and a BMP stored top-down.
#include "testsupport.h"
#include "zorimel.h"

#include "bytesread.h"
#include "filechooser.h"
#include "keyanimations.h"
#include "mediacheck.h"
#include "picturefiles.h"
#include "pngbytes.h"
#include "threadclock.h"
#include "windowtesting.h"

#include <QFile>
#include <QImage>
#include <QLabel>
#include <QMovie>
#include <QDeadlineTimer>
#include <QTemporaryDir>
#include <QTimer>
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
    using zorimelState::finishedPreviewFitMovie;
    using zorimelState::finishedUpload;
    using zorimelState::pictureReads;
};

// --- pictures written byte by byte

using pngbytes::writeBlackPng;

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
    return picturefiles::write(path, gif);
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

// The longest stretch of processor time that the window's thread spends
// without delivering an event: while it lasts, no click, key or repaint
// can reach the window. Counted between one event delivered and the next
// (events sent inside the handling of another count too), on the thread's
// own clock, so that neither a wait nor the other programs of a loaded
// machine count, nor how many of the events a loaded machine lets pile up
// one turn of the event loop takes together.
class LongestStretch : public QObject
{
public:
    LongestStretch() { qApp->installEventFilter(this); }
    ~LongestStretch() override { qApp->removeEventFilter(this); }
    // In milliseconds.
    qint64 ms() const { return qMax(longest, threadclock::nowNs() - last) / 1'000'000; }

protected:
    bool eventFilter(QObject *, QEvent *) override
    {
        const qint64 now = threadclock::nowNs();
        longest = qMax(longest, now - last);
        last = now;
        return false;
    }

private:
    qint64 last = threadclock::nowNs();
    qint64 longest = 0;
};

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
    {"animation", "openImageFinished", "frameBrillornKeyboard"},
};

// What a read may take on a loaded machine: a 50-megapixel PNG decodes in
// about a second on an idle one.
constexpr int readBound = 60000;

} // namespace

class TestBigPictures : public QObject, windowtesting::GameWindowFixture<GameWindow>
{
    Q_OBJECT

    QTemporaryDir dir;
    QMap<QString, QString> files; // by the names the rows use
    QString smallPng;
    QStringList answer;

    void choose(const QString &button, const QString &file)
    {
        answer = QStringList{file};
        click(button);
    }
    // The file a target took, as the saved theme and the movies see it.
    QString taken(const QString &button) const
    {
        const auto &p = game->pictures;
        const QMap<QString, const QString *> paths{
            {"openImageKeys", &p.keys.path},           {"openImageKeypress", &p.keypress.path},
            {"openImageHighlight", &p.highlight.path}, {"openImageMouseover", &p.mouseover.path},
            {"openImageMain", &p.wallpaperPath},       {"openImageFinished", &game->finishedMovieFile}};
        return *paths.value(button);
    }
    bool readsDone() const
    {
        for (int slot = 0; slot < picturereader::Loads::slotCount; ++slot) {
            if (game->pictureReads.pending(slot))
                return false;
        }
        return true;
    }
    // Chooses a file and waits until the target took it (or refused it).
    void chooseAndWait(const QString &button, const QString &file)
    {
        choose(button, file);
        QTRY_VERIFY_WITH_TIMEOUT(readsDone(), readBound);
        QCOMPARE(taken(button), file);
    }
    QLabel *message(const QString &panel) const
    {
        return widget<QWidget>(panel)->findChild<QLabel *>(QStringLiteral("mediaMessage"));
    }
    bool messageShown(const QString &panel) const { return message(panel) && !message(panel)->isHidden(); }
    // What the targets show and hold, as a user and the saved theme see it.
    QStringList chosen() const
    {
        const auto &p = game->pictures;
        QStringList s;
        for (const auto *t : {&p.keys, &p.keypress, &p.highlight, &p.mouseover})
            s << t->on << t->path << t->movie.fileName() << QString::number(t->still.cacheKey());
        return s << p.wallpaperPath << p.wallpaperMovie.fileName() << QString::number(p.wallpaperStill.cacheKey())
                 << game->finishedMovieFile;
    }
    // The largest picture a target keeps of its still picture.
    QSize keptSize(const QString &button) const
    {
        const auto &p = game->pictures;
        if (button == QLatin1String("openImageMain"))
            return p.wallpaperStill.size();
        if (button == QLatin1String("openImageFinished"))
            return game->finishedPreviewFitMovie.currentImage().size();
        const QMap<QString, const decltype(p.keys) *> keys{{"openImageKeys", &p.keys},
                                                          {"openImageKeypress", &p.keypress},
                                                          {"openImageHighlight", &p.highlight},
                                                          {"openImageMouseover", &p.mouseover}};
        const auto *t = keys.value(button);
        return t->still.size().expandedTo(t->stillStretched.size());
    }

private slots:
    void initTestCase()
    {
        QVERIFY(dir.isValid());
        const auto file = [this](const QString &key, const QString &name) {
            files.insert(key, dir.filePath(name));
            return dir.filePath(name);
        };
        QVERIFY(writeBlackPng(file("huge PNG", "huge.png"), 10000, 10000));
        QVERIFY(writeEmptyGif(file("huge GIF", "huge.gif"), 10000, 10000));
        QVERIFY(writeBlackPng(file("tall PNG", "tall.png"), 1, 100000));
        QVERIFY(writeEmptyGif(file("canvas GIF", "canvas.gif"), 7000, 7000, 50, true));
        QVERIFY(writeBlackPng(file("narrow PNG", "narrow.png"), 2, 2000));
        QVERIFY(writeBlackPng(file("4K PNG", "screenshot.png"), 3840, 2160));
        QVERIFY(writeBlackPng(file("50 MP PNG", "fifty.png"), 10000, 5000));
        QVERIFY(writeBlackJpeg(file("photo", "photo.jpg"), {4000, 3000}, QImage::Format_RGB32));
        QVERIFY(writeBlackJpeg(file("phone photo", "phone.jpg"), {6000, 4000}, QImage::Format_Grayscale8));
        QVERIFY(writeBlackJpeg(file("48 MP photo", "big.jpg"), {8000, 6000}, QImage::Format_Grayscale8));
        QVERIFY(picturefiles::write(file("top-down BMP", "topdown.bmp"),
                                    picturefiles::topDownBmp(picturefiles::quarters({64, 48}))));
        // Stored on its side: red on the left, blue on the right; upright,
        // red above blue.
        QVERIFY(picturefiles::write(file("on its side", "side.jpg"),
                                    picturefiles::jpegWithOrientation(
                                        picturefiles::halves({400, 200}, Qt::red, Qt::blue), 6)));
        smallPng = dir.filePath(QStringLiteral("small.png"));
        QVERIFY(writeBlackPng(smallPng, 8, 4));
        filechooser::setChooser([this](const filechooser::Request &) { return answer; });
    }
    void init() { open(); }
    void cleanup()
    {
        // Reads still under way end with the window.
        game.reset();
    }

    void sizeChecks_data();
    void sizeChecks();
    void hugePictureRefused_data();
    void hugePictureRefused();
    void everydayPicturesTaken_data();
    void everydayPicturesTaken();
    void windowAnswersWhilePictureIsRead_data();
    void windowAnswersWhilePictureIsRead();
    void wallpaperTakenInAMoment_data();
    void wallpaperTakenInAMoment();
    void uprightOnEveryTarget_data();
    void uprightOnEveryTarget();
    void newerChoiceWins();
    void animationMeasuredWithoutDecoding();
    void shownSizeKeptReplacedFreed_data();
    void shownSizeKeptReplacedFreed();
    void clearedTargetDropsItsPicture();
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
    QTest::newRow("a tall strip") << QSize(1, 100000) << usable;
    QTest::newRow("50 megapixels") << QSize(10000, 5000) << usable;
    QTest::newRow("one row more") << QSize(10000, 5001) << tooLarge;
    QTest::newRow("10000 x 10000") << QSize(10000, 10000) << tooLarge;
    QTest::newRow("beyond int") << QSize(65535, 65535) << tooLarge;
    QTest::newRow("no rows") << QSize(5, 0) << wrongKind;
    QTest::newRow("unknown") << QSize() << wrongKind;
}

// The limit of a still picture on a key, and the fit size of the key
// pictures: read from the header, it is the size the toolkit gives the
// picture scaled to the keys' width.
void TestBigPictures::sizeChecks()
{
    QFETCH(QSize, size);
    QFETCH(int, verdict);
    QCOMPARE(int(mediacheck::shownSize(size, 54, false)), verdict);
    if (verdict != int(mediacheck::Verdict::Usable) || qint64(size.width()) * size.height() > 20'000'000
        || size.height() > 10 * size.width())
        return;
    const QImage scaled = QImage(size, QImage::Format_Mono).scaledToWidth(54, Qt::FastTransformation);
    QCOMPARE(mediacheck::fittedToWidth(size, 54), scaled.isNull() ? QSize(0, 0) : scaled.size());
}

void TestBigPictures::hugePictureRefused_data()
{
    QTest::addColumn<QString>("open");
    QTest::addColumn<QString>("panel");
    QTest::addColumn<QString>("picture");
    QTest::addColumn<int>("verdict");
    const int tooLarge = int(mediacheck::Verdict::TooLarge);
    const int toPlay = int(mediacheck::Verdict::TooLargeToPlay);
    for (const Target &t : targets) {
        QTest::addRow("%s: PNG", t.name) << t.open << t.panel << "huge PNG" << tooLarge;
        QTest::addRow("%s: GIF", t.name) << t.open << t.panel << "huge GIF" << tooLarge;
        // Every frame decodes the whole canvas, whatever the frames' size.
        QTest::addRow("%s: GIF canvas", t.name) << t.open << t.panel << "canvas GIF" << toPlay;
    }
}

// Each target holds a small picture of the user's; one too large to show or
// to play is refused from its header with the panel's message, which names
// it, and what each target shows stays.
void TestBigPictures::hugePictureRefused()
{
    QFETCH(QString, open);
    QFETCH(QString, panel);
    QFETCH(QString, picture);
    QFETCH(int, verdict);
    for (const Target &t : targets)
        chooseAndWait(QLatin1String(t.open), smallPng);
    const QStringList before = chosen();
    const qint64 held = residentBytes();

    const QString file = files.value(picture);
    choose(open, file);
    QTRY_VERIFY_WITH_TIMEOUT(messageShown(panel), readBound);
    QTRY_VERIFY_WITH_TIMEOUT(readsDone(), readBound);
    const qint64 grown = residentBytes() - held;

    QCOMPARE(message(panel)->text(), QFileInfo(file).fileName() + QStringLiteral(": ")
                                         + mediacheck::refusal(mediacheck::Verdict(verdict), mediacheck::Kind::Picture));
    QCOMPARE(chosen(), before);
    // Refused on its header: decoding any of these pictures would hold more
    // than the slack (the smallest is 196 MB decoded).
    if (held > 0)
        QVERIFY2(grown < memorySlack, qPrintable(QStringLiteral("%1 MB more held").arg(grown / mb)));
}

void TestBigPictures::everydayPicturesTaken_data()
{
    QTest::addColumn<QString>("open");
    QTest::addColumn<QString>("panel");
    QTest::addColumn<QString>("picture");
    for (const Target &t : targets) {
        for (const char *picture : {"4K PNG", "phone photo", "top-down BMP", "tall PNG"})
            QTest::addRow("%s: %s", t.name, picture) << t.open << t.panel << picture;
    }
    QTest::newRow("keys: 50 MP PNG") << "openImageKeys" << "framePhotos" << "50 MP PNG";
    QTest::newRow("wallpaper: 50 MP PNG") << "openImageMain" << "framePhotosMain" << "50 MP PNG";
}

// A 4K screenshot, a phone's photo, a BMP stored top-down and a narrow strip
// are taken by every target, and a 50-megapixel picture too; each target
// keeps no more of it than it shows: a key's worth, a pulse's worth or a
// window's worth.
void TestBigPictures::everydayPicturesTaken()
{
    QFETCH(QString, open);
    QFETCH(QString, panel);
    QFETCH(QString, picture);
    chooseAndWait(open, smallPng);
    const qint64 held = residentBytes();
    chooseAndWait(open, files.value(picture));
    QVERIFY(!messageShown(panel));
    const QSize window = widget(QStringLiteral("wallpaper"))->size();
    const QSize kept = keptSize(open);
    QVERIFY2(kept.width() <= window.width() && kept.height() <= window.height(),
             qPrintable(QStringLiteral("%1 x %2 kept").arg(kept.width()).arg(kept.height())));
    const qint64 grown = residentBytes() - held;
    if (held > 0)
        QVERIFY2(grown < memorySlack, qPrintable(QStringLiteral("%1 MB more held").arg(grown / mb)));
}

void TestBigPictures::windowAnswersWhilePictureIsRead_data()
{
    QTest::addColumn<QString>("open");
    QTest::addColumn<QString>("mode"); // radio clicked before the pick; empty for none
    QTest::addColumn<QString>("picture");
    QTest::newRow("4K PNG on the wallpaper") << "openImageMain" << "" << "4K PNG";
    QTest::newRow("4K PNG on the keys") << "openImageKeys" << "" << "4K PNG";
    QTest::newRow("48 MP photo on the keys, Normal Size") << "openImageKeys" << "normalSize" << "48 MP photo";
    QTest::newRow("48 MP photo on the wallpaper, Stretch") << "openImageMain" << "stretchYes" << "48 MP photo";
    QTest::newRow("48 MP photo on the wallpaper, Repeat") << "openImageMain" << "repeatYes" << "48 MP photo";
    QTest::newRow("50 MP PNG on the wallpaper") << "openImageMain" << "" << "50 MP PNG";
}

// The picture is read and decoded off the window's thread: from the click
// to the picture shown, the window's thread never goes long on its own
// processor time without delivering an event, however long the picture
// takes to decode (up to a second here, or several on a loaded machine):
// the click returns, the repaints and timers of the wait come, and the
// picture is handed over, each in a moment. A read on the window's thread
// is one stretch of a decode's length (the click's, or a later one's):
// 330 ms for the 4K PNG, 2.4 s for the 50 MP one on an idle machine. The
// longest stretch without it is about 50 ms idle; the bound leaves room
// for a loaded machine (106 ms at a load of 40 on 8 cores, in the event
// loop's own work between two events while the 50 MP picture is read).
void TestBigPictures::windowAnswersWhilePictureIsRead()
{
    QFETCH(QString, open);
    QFETCH(QString, mode);
    QFETCH(QString, picture);
    if (!mode.isEmpty())
        click(mode);
    QCoreApplication::processEvents();
    // A timer wakes the wait should nothing else come.
    QTimer wake;
    wake.start(20);
    QDeadlineTimer deadline(readBound);
    LongestStretch stretch;
    choose(open, files.value(picture));
    while (taken(open) != files.value(picture) && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    QCOMPARE(taken(open), files.value(picture));
    // The picture shown: its repaint.
    for (int turn = 0; turn < 3; ++turn)
        QCoreApplication::processEvents();
    QVERIFY2(stretch.ms() < 160, qPrintable(QStringLiteral("the window's thread went %1 ms without an event").arg(stretch.ms())));
    QVERIFY(!keptSize(open).isEmpty() || open == QLatin1String("openImageMain"));
}

void TestBigPictures::wallpaperTakenInAMoment_data()
{
    QTest::addColumn<QString>("mode"); // the radio clicked before the pick
    QTest::addColumn<QString>("picture");
    for (const char *mode : {"stretchNo", "stretchYes", "repeatYes"}) {
        for (const char *picture : {"48 MP photo", "4K PNG"})
            QTest::addRow("%s, %s", mode, picture) << mode << picture;
    }
}

// Once a wallpaper is read, the window's thread takes it in a moment in
// every mode: the result handed over, the picture shown and painted. It
// reads no picture file for it: Repeat read 1.7 to 5 MB more when the
// sheet had the window's thread decode a window's worth of tile, which a
// picture larger than the window hides anyway, and a window that decoded
// the photo itself would read the file whole (157 KB for the 4K PNG). Its
// processor time stays well below what decoding or scaling the photo would
// take it (140 to 260 ms here, busy): 10 to 40 ms, as the thread's own
// clock counts it, which on a virtual machine also counts moments the host
// takes the processor away (up to 15 ms at once).
void TestBigPictures::wallpaperTakenInAMoment()
{
    QFETCH(QString, mode);
    QFETCH(QString, picture);
    click(mode);
    QCoreApplication::processEvents();
    const QString file = files.value(picture);
    choose(QStringLiteral("openImageMain"), file);
    // Read off the window's thread; its result waits on the event loop.
    game->pictureReads.waitForReads();
    const qint64 readBefore = bytesread::byThisThread();
    const qint64 before = threadclock::nowNs();
    QCoreApplication::sendPostedEvents();
    for (int turn = 0; turn < 3; ++turn)
        QCoreApplication::processEvents();
    const qint64 spentMs = (threadclock::nowNs() - before) / 1'000'000;
    const qint64 readAfter = bytesread::byThisThread();
    const qint64 read = readBefore < 0 || readAfter < 0 ? -1 : readAfter - readBefore;
    qInfo("taken in %lld ms, %lld bytes read", spentMs, read);
    QCOMPARE(taken(QStringLiteral("openImageMain")), file);
    // What reading the thread's own count takes, and no more.
    QVERIFY2(read >= 0 && read < 16 * 1024,
             qPrintable(QStringLiteral("the window's thread read %1 bytes taking it").arg(read)));
    QVERIFY2(spentMs < 80 * testsupport::slowdown,
             qPrintable(QStringLiteral("the window's thread spent %1 ms taking it").arg(spentMs)));
}

void TestBigPictures::uprightOnEveryTarget_data()
{
    QTest::addColumn<QString>("open");
    QTest::newRow("keys") << "openImageKeys";
    QTest::newRow("mouseover") << "openImageMouseover";
    QTest::newRow("wallpaper") << "openImageMain";
    QTest::newRow("end-of-key animation") << "openImageFinished";
}

// A phone's portrait photo, stored on its side with an EXIF orientation,
// shows upright: red above blue, taller than wide.
void TestBigPictures::uprightOnEveryTarget()
{
    QFETCH(QString, open);
    chooseAndWait(open, files.value(QStringLiteral("on its side")));
    QImage shown;
    if (open == QLatin1String("openImageMain")) {
        shown = game->pictures.wallpaperStill.toImage();
        QCOMPARE(shown.size(), QSize(200, 400));
    } else if (open == QLatin1String("openImageFinished")) {
        QCOMPARE(QSize(game->explosionMovieFitWidth, game->explosionMovieFitHeight), QSize(96, 96));
        shown = QImage::fromData(game->finishedUpload.fitted);
    } else {
        const auto &t = open == QLatin1String("openImageKeys") ? game->pictures.keys : game->pictures.mouseover;
        QCOMPARE(QSize(t.fitWidth, t.fitHeight), QSize(54, 108));
        shown = t.still.toImage();
    }
    QVERIFY(!shown.isNull());
    QVERIFY(picturefiles::near(shown.pixelColor(shown.width() / 2, 0), Qt::red));
    QVERIFY(picturefiles::near(shown.pixelColor(shown.width() / 2, shown.height() - 1), Qt::blue));
}

// A newer choice wins over a read still under way, and the target shows what
// it had until the new picture is ready.
void TestBigPictures::newerChoiceWins()
{
    const QString photo = files.value(QStringLiteral("48 MP photo"));
    chooseAndWait(QStringLiteral("openImageKeys"), smallPng);
    const qint64 shownBefore = game->pictures.keys.still.cacheKey();
    click(QStringLiteral("normalSize")); // the whole photo decoded, for a while
    QTRY_VERIFY_WITH_TIMEOUT(game->pictures.keys.still.cacheKey() != shownBefore, readBound);
    const qint64 small = game->pictures.keys.still.cacheKey();

    choose(QStringLiteral("openImageKeys"), photo);
    QCOMPARE(game->pictures.keys.path, smallPng);
    QCOMPARE(game->pictures.keys.still.cacheKey(), small);
    choose(QStringLiteral("openImageKeys"), smallPng);
    QTRY_VERIFY_WITH_TIMEOUT(readsDone(), readBound);
    // The photo's read ended too, and its result was not taken.
    game->pictureReads.waitForReads();
    QCoreApplication::sendPostedEvents();
    QCOMPARE(game->pictures.keys.path, smallPng);
    QCOMPARE(game->pictures.keys.still.size(), QSize(8, 4));

    // A mode picked while a new picture is read applies to that picture.
    choose(QStringLiteral("openImageKeys"), photo);
    click(QStringLiteral("setToFit"));
    QTRY_VERIFY_WITH_TIMEOUT(readsDone(), readBound);
    QCOMPARE(game->pictures.keys.path, photo);
    QCOMPARE(game->pictures.keys.still.size(), QSize(54, 41));
}

// A big photo as the end-of-key animation: the preview and the 94 key movies
// take their fitted sizes, and no frame is kept larger than a pulse.
void TestBigPictures::animationMeasuredWithoutDecoding()
{
    const qint64 held = residentBytes();
    chooseAndWait(QStringLiteral("openImageFinished"), files.value(QStringLiteral("photo")));
    QCOMPARE(QSize(game->explosionMovieFitWidth, game->explosionMovieFitHeight), QSize(96, 72));
    QCOMPARE(QSize(game->finishedPreviewFitWidth, game->finishedPreviewFitHeight),
             mediacheck::fittedToWidth(QSize(96, 72), keyanimations::previewWidth));
    QCOMPARE(game->finishedPreviewMovie.state(), QMovie::NotRunning);
    QCoreApplication::processEvents();
    const qint64 grown = residentBytes() - held;
    if (held > 0)
        QVERIFY2(grown < memorySlack, qPrintable(QStringLiteral("%1 MB more held").arg(grown / mb)));
}

void TestBigPictures::shownSizeKeptReplacedFreed_data()
{
    QTest::addColumn<QString>("open");
    QTest::addColumn<QString>("size");  // radio clicked before the pick; empty for none
    QTest::addColumn<QString>("clear"); // button that takes it away; empty: replaced by a small one
    QTest::newRow("wallpaper cleared") << "openImageMain" << "" << "clearMainImage";
    QTest::newRow("wallpaper tiled, cleared") << "openImageMain" << "repeatYes" << "clearMainImage";
    QTest::newRow("wallpaper stretched, replaced") << "openImageMain" << "stretchYes" << "";
    QTest::newRow("keys at full size, cleared") << "openImageKeys" << "normalSize" << "clearKeysImage";
    QTest::newRow("mouseover at full size, replaced") << "openImageMouseover" << "normalSize" << "";
}

// A 48-megapixel photo (192 MB decoded) shown at its own size, stretched or
// tiled holds no more than what the target shows of it; cleared or
// replaced, that goes back too.
void TestBigPictures::shownSizeKeptReplacedFreed()
{
    QFETCH(QString, open);
    QFETCH(QString, size);
    QFETCH(QString, clear);

    chooseAndWait(open, smallPng);
    const qint64 held = residentBytes();
    if (held < 0)
        QSKIP("the memory a process holds is read on Linux only, and not under AddressSanitizer");
    if (!size.isEmpty())
        click(size);
    chooseAndWait(open, files.value(QStringLiteral("48 MP photo")));
    QTRY_VERIFY_WITH_TIMEOUT(readsDone(), readBound);
    qint64 grown = residentBytes() - held;
    QVERIFY2(grown < memorySlack, qPrintable(QStringLiteral("%1 MB held while shown").arg(grown / mb)));

    if (clear.isEmpty())
        chooseAndWait(open, smallPng);
    else
        click(clear);
    QTRY_VERIFY_WITH_TIMEOUT(readsDone(), readBound);
    grown = residentBytes() - held;
    QVERIFY2(grown < memorySlack, qPrintable(QStringLiteral("%1 MB still held").arg(grown / mb)));
}

// A narrow picture fitted to a key is tall (54 x 54,000): the keys keep the
// part they show. Clear lets go of it, and of the frame of any movie.
void TestBigPictures::clearedTargetDropsItsPicture()
{
    auto &keys = game->pictures.keys;
    chooseAndWait(QStringLiteral("openImageKeys"), files.value(QStringLiteral("narrow PNG")));
    QCOMPARE(QSize(keys.fitWidth, keys.fitHeight), QSize(54, 54000));
    QCOMPARE(keys.still.size(), QSize(54, 54));
    QVERIFY(!widget<QLabel>(QStringLiteral("img1"))->pixmap(Qt::ReturnByValue).isNull());

    click(QStringLiteral("clearKeysImage"));
    QVERIFY(keys.still.isNull());
    QVERIFY(keys.movie.fileName().isEmpty());
    QVERIFY(widget<QLabel>(QStringLiteral("displayKeys"))->pixmap(Qt::ReturnByValue).isNull());
    QVERIFY(widget(QStringLiteral("img1"))->isHidden());
}

BRILLORN_TEST_MAIN(TestBigPictures)
#include "tst_bigpictures.moc"
