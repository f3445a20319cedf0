// Animations played on a measured budget: movies show the frames a worker
// decoded and scaled off the window's thread, movies of the same bytes share
// one decode, a costly animation slows down instead of taking the machine,
// a large one keeps only a few frames, and letting go of one stops its
// decode at once. Then the window: what its targets play comes made at the
// size they show.
#include "testsupport.h"
#include "zorimel.h"

#include "frames.h"
#include "gifbytes.h"
#include "threadclock.h"
#include "windowtesting.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QImageReader>
#include <QLabel>
#include <QMovie>
#include <QRadioButton>
#include <QTemporaryDir>

#include <climits>
#include <ctime>
#include <memory>
#include <vector>

namespace {

class GameWindow : public zorimel
{
public:
    using zorimelState::explosionMovie;
    using zorimelState::pictures;
};

// The frames of `bytes` as the toolkit's own reader decodes them, made as
// a movie of `size` shows them (its own size where `size` is invalid).
QVector<QImage> decodedFrames(const QByteArray &bytes, const QSize &size)
{
    QBuffer buffer(const_cast<QByteArray *>(&bytes));
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    QVector<QImage> frames;
    QImage frame;
    while (reader.read(&frame)) {
        frame = frame.convertToFormat(frame.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied
                                                             : QImage::Format_RGB32);
        if (size.isValid() && size != frame.size())
            frame = frame.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        frames.append(frame);
    }
    return frames;
}

// A movie playing bytes through a feed, as the window plays them.
struct Played
{
    Played(const QByteArray &bytes, const QSize &size = QSize())
    {
        feed.play(movie, bytes);
        movie.setScaledSize(size);
    }
    frames::Feed feed;
    QMovie movie;
};

// CPU time of the whole process, all its threads.
qint64 processCpuNs()
{
    timespec t;
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return qint64(t.tv_sec) * 1'000'000'000 + t.tv_nsec;
}

// The frame `movie` shows once it has the frame `n` ready: it is asked
// again until the worker has made it.
QImage frameShown(QMovie &movie, int n, const QImage &expected)
{
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < 20000) {
        // Another frame first: a movie asked for the frame it shows reads
        // nothing.
        movie.jumpToFrame(n == 0 ? 1 : 0);
        movie.jumpToFrame(n);
        if (movie.currentImage() == expected)
            break;
        QTest::qWait(5);
    }
    return movie.currentImage();
}

} // namespace

class TestAnimations : public QObject, windowtesting::GameWindowFixture<GameWindow>
{
    Q_OBJECT

    QTemporaryDir folder;

    QString file(const QString &name, const QByteArray &bytes)
    {
        const QString path = folder.filePath(name);
        QFile out(path);
        if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size())
            qFatal("cannot write %s", qPrintable(path));
        return path;
    }

private slots:
    void cleanup()
    {
        close();
        QTRY_COMPARE(frames::liveAnimations(), 0);
    }

    void moviesShowTheDecodedFrames_data();
    void moviesShowTheDecodedFrames();
    void moviesOfTheSameBytesShareOneDecode();
    void costlyAnimationKeepsToItsShare();
    void largeFramesAreKeptAFewAtATime();
    void lettingGoStopsADecodeAtOnce();
    void targetsGetFramesMadeAtTheirSize();
};

void TestAnimations::moviesShowTheDecodedFrames_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QSize>("size");
    const QByteArray moving = gifbytes::ordinary(QSize(60, 40), 4, 5);
    QTest::newRow("own size") << moving << QSize();
    QTest::newRow("scaled down") << moving << QSize(37, 23);
    QTest::newRow("scaled up") << moving << QSize(200, 90);
    QImage still(30, 20, QImage::Format_ARGB32);
    still.fill(QColor(10, 200, 30, 128));
    QByteArray png;
    QBuffer out(&png);
    out.open(QIODevice::WriteOnly);
    still.save(&out, "PNG");
    QTest::newRow("still picture") << png << QSize(15, 10);
}

void TestAnimations::moviesShowTheDecodedFrames()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QSize, size);
    const QVector<QImage> expected = decodedFrames(bytes, size);
    QVERIFY(!expected.isEmpty());
    Played played(bytes, size);
    played.movie.start();
    for (int n = 0; n < expected.size(); ++n)
        QCOMPARE(frameShown(played.movie, n, expected.at(n)), expected.at(n));
    QCOMPARE(played.movie.frameCount(), expected.size());
}

void TestAnimations::moviesOfTheSameBytesShareOneDecode()
{
    const QByteArray bytes = gifbytes::ordinary(QSize(40, 30), 6, 2);
    const qint64 before = frames::counts().decoded;
    // The 94 key movies of the end-of-key animation, each with a copy of
    // the bytes, all started.
    std::vector<std::unique_ptr<Played>> keys;
    for (int k = 0; k < 94; ++k)
        keys.push_back(std::make_unique<Played>(QByteArray(bytes), QSize(20, 15)));
    // Every movie goes round the loop at least once: its frame number goes
    // back.
    int looped = 0;
    for (auto &k : keys) {
        QMovie *movie = &k->movie;
        auto last = std::make_shared<int>(-1);
        connect(movie, &QMovie::frameChanged, this, [&looped, last](int n) {
            if (n < *last && *last != INT_MAX) {
                ++looped;
                n = INT_MAX; // counted once
            }
            *last = n;
        });
        movie->start();
    }
    QCOMPARE(frames::liveAnimations(), 1);
    QTRY_COMPARE_WITH_TIMEOUT(looped, 94, 30000);
    QCOMPARE(frames::counts().decoded - before, 6);
    keys.clear();
    QCOMPARE(frames::liveAnimations(), 0);
}

// A GIF whose data costs its decoder thousands of pixels a byte: the worker
// pauses to keep within half a core, and the window's thread spends next
// to nothing on it.
void TestAnimations::costlyAnimationKeepsToItsShare()
{
    Played played(gifbytes::longStrings(2'000'000));
    played.movie.start();
    QElapsedTimer wall;
    const qint64 processBefore = processCpuNs();
    const qint64 windowBefore = threadclock::nowNs();
    wall.start();
    while (wall.elapsed() < 3000)
        QTest::qWait(50);
    const double seconds = double(wall.nsecsElapsed());
    const double window = double(threadclock::nowNs() - windowBefore);
    const double workers = double(processCpuNs() - processBefore) - window;
    QVERIFY2(workers < 0.6 * seconds, qPrintable(QStringLiteral("the workers took %1 % of a core")
                                                     .arg(100 * workers / seconds, 0, 'f', 0)));
    QVERIFY2(window < 0.2 * seconds, qPrintable(QStringLiteral("the window's thread took %1 % of a core")
                                                    .arg(100 * window / seconds, 0, 'f', 0)));
    // It plays, slowly: its frames come.
    QTRY_VERIFY_WITH_TIMEOUT(frames::counts().decoded > 0 && played.movie.currentFrameNumber() > 0, 30000);
}

// Frames that take more than the budget at the size shown: only those
// around the one shown are kept, decoded again as the movie loops, and the
// movie still shows them in order.
void TestAnimations::largeFramesAreKeptAFewAtATime()
{
    const QByteArray bytes = gifbytes::ordinary(QSize(50, 50), 6, 2);
    const QSize size(2000, 2000); // 16 MB a frame, 96 MB in all
    const QVector<QImage> expected = decodedFrames(bytes, size);
    QCOMPARE(expected.size(), 6);
    const qint64 decodedBefore = frames::counts().decoded;
    Played played(bytes, size);
    qint64 mostKept = 0;
    QVector<int> shown;
    connect(&played.movie, &QMovie::frameChanged, this, [&] {
        mostKept = qMax(mostKept, frames::counts().keptBytes);
        const int n = int(std::find(expected.begin(), expected.end(), played.movie.currentImage()) - expected.begin());
        if (n < expected.size() && (shown.isEmpty() || shown.last() != n))
            shown.append(n);
    });
    played.movie.start();
    QTRY_VERIFY_WITH_TIMEOUT(shown.size() >= 14, 60000);
    played.movie.stop();
    for (int i = 0; i < shown.size(); ++i)
        QCOMPARE(shown.at(i), (shown.first() + i) % 6);
    QVERIFY2(mostKept <= frames::keptFrameBytes, qPrintable(QString::number(mostKept)));
    QVERIFY(frames::counts().decoded - decodedBefore > 6);
}

// Letting go of an animation in the middle of a frame that takes its
// decoder many seconds returns at once.
void TestAnimations::lettingGoStopsADecodeAtOnce()
{
    auto played = std::make_unique<Played>(gifbytes::longStrings(3'000'000, 1));
    played->movie.start();
    const qint64 before = processCpuNs();
    // The worker is well into the frame.
    QTRY_VERIFY_WITH_TIMEOUT(processCpuNs() - before > 200'000'000, 30000);
    QElapsedTimer closing;
    closing.start();
    played.reset();
    QVERIFY2(closing.elapsed() < 1000, qPrintable(QString::number(closing.elapsed())));
    QCOMPARE(frames::liveAnimations(), 0);
}

// The key target fitted to the keys, the stretched wallpaper and the
// end-of-key movies get frames of the size they show: nothing is scaled
// on the window's thread.
void TestAnimations::targetsGetFramesMadeAtTheirSize()
{
    open();
    windowtesting::FileAnswers answers;
    const QString gif = file(QStringLiteral("bands.gif"), gifbytes::ordinary(QSize(1000, 500), 8, 4));
    answers.click(game.get(), QStringLiteral("openImageKeys"), gif);
    QLabel *wallpaper = widget<QLabel>(QStringLiteral("wallpaper"));
    widget<QRadioButton>(QStringLiteral("stretchYes"))->click();
    answers.click(game.get(), QStringLiteral("openImageMain"), gif);
    QMovie &keys = game->pictures.keys.movie;
    QMovie &wall = game->pictures.wallpaperMovie;
    QTRY_COMPARE_WITH_TIMEOUT(keys.currentPixmap().size(), QSize(54, 27), 20000);
    QTRY_COMPARE_WITH_TIMEOUT(wall.currentPixmap().size(), wallpaper->contentsRect().size(), 20000);
    // Frames, not the clear stand-in of a frame not made yet.
    QTRY_VERIFY_WITH_TIMEOUT(wall.currentImage().pixelColor(500, 300).alpha() == 255, 20000);
    widget<QRadioButton>(QStringLiteral("stretchNo"))->click();
    QTRY_COMPARE_WITH_TIMEOUT(wall.currentPixmap().size(), QSize(1000, 500), 20000);
}

BRILLORN_TEST_MAIN(TestAnimations)
#include "tst_animations.moc"
