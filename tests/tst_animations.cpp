// Animations played on a measured budget: movies show the frames a worker
// decoded and scaled off the window's thread, movies of the same bytes share
// one decode, a costly animation slows down instead of taking the machine,
// a large one keeps only a few frames and decodes them once a loop for
// every movie, a movie waiting for a frame asks again soon, a loop that
// took longer is shown whole, and letting go of one returns at once. Then
// the window: what its targets play comes made at the size they show.
#include "testsupport.h"
#include "zorimel.h"

#include "animationtesting.h"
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
#include <QProcess>
#include <QThread>
#include <QRunnable>
#include <QThreadPool>

#include <cstdio>

#include <climits>
#include <memory>
#include <condition_variable>
#include <mutex>
#include <thread>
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
        frame =
            frame.convertToFormat(frame.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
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

    animationtesting::Folder folder;

    QString file(const QString &name, const QByteArray &bytes) { return folder.file(name, bytes); }

private slots:
    void cleanup()
    {
        close();
        QTRY_COMPARE(frames::liveAnimations(), 0);
        QTRY_COMPARE(frames::liveWorkers(), 0);
    }

    void moviesShowTheDecodedFrames_data();
    void moviesShowTheDecodedFrames();
    void moviesOfTheSameBytesShareOneDecode();
    void costlyAnimationKeepsToItsShare();
    void largeFramesAreKeptAFewAtATime();
    void onePassServesEveryMovie();
    void largeAnimationPlaysAgainWhenRestarted();
    void keptWholeAgainAfterASizeChange();
    void pendingFrameIsAskedForAgainSoon();
    void loopHeldLongerIsShownWhole_data();
    void loopHeldLongerIsShownWhole();
    void sizesChangingWhileFramesAreStored();
    void busyWindowHoldsFramesLonger();
    void lettingGoStopsADecodeAtOnce();
    void lettingGoNeverWaitsForAFrameBeingMade();
    void targetsGetFramesMadeAtTheirSize();
    void keptFramesStayWithinOneBudget();
    void endingTheProgramWaitsForItsWorkers();
    void newSizeIsKeptWholeWithoutAnotherPass();
    void moviesBehindTheWorkerDriveNoPassOfTheirOwn();
    void movieGoingBackAfterThePassEndedPlaysOn();
    void largeSizeAfterAKeptOnePlaysOn();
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
    const qint64 processBefore = animationtesting::processCpuNs();
    const qint64 windowBefore = threadclock::nowNs();
    wall.start();
    while (wall.elapsed() < 3000)
        QTest::qWait(50);
    const double seconds = double(wall.nsecsElapsed());
    const double window = double(threadclock::nowNs() - windowBefore);
    const double workers = double(animationtesting::processCpuNs() - processBefore) - window;
    QVERIFY2(workers < 0.6 * seconds,
             qPrintable(QStringLiteral("the workers took %1 % of a core").arg(100 * workers / seconds, 0, 'f', 0)));
    QVERIFY2(
        window < 0.2 * seconds,
        qPrintable(QStringLiteral("the window's thread took %1 % of a core").arg(100 * window / seconds, 0, 'f', 0)));
    // It plays, slowly: its frames come.
    QTRY_VERIFY_WITH_TIMEOUT(frames::counts().decoded > 0 && played.movie.currentFrameNumber() > 0, 30000);
}

// Frames that take more than the budget at the size shown: only those
// around the one shown are held, decoded again as the movie loops, and the
// movie still shows them in order.
void TestAnimations::largeFramesAreKeptAFewAtATime()
{
    // Twelve frames: the bands come back to where they began after them.
    const QByteArray bytes = gifbytes::ordinary(QSize(50, 50), 12, 2);
    const QSize size(2400, 2400); // 23 MB a frame, 276 MB in all
    const QVector<QImage> expected = decodedFrames(bytes, size);
    QCOMPARE(expected.size(), 12);
    const qint64 decodedBefore = frames::counts().decoded;
    Played played(bytes, size);
    qint64 mostKept = 0;
    QVector<int> shown;
    connect(&played.movie, &QMovie::frameChanged, this, [&] {
        mostKept = qMax(mostKept, frames::counts().keptBytes);
        const QImage image = played.movie.currentImage();
        const int n = int(std::find(expected.begin(), expected.end(), image) - expected.begin());
        if (n < expected.size() && (shown.isEmpty() || shown.last() != n))
            shown.append(n);
    });
    played.movie.start();
    QTRY_VERIFY_WITH_TIMEOUT(shown.size() >= 20, 90000);
    played.movie.stop();
    for (int i = 0; i < shown.size(); ++i)
        QCOMPARE(shown.at(i), (shown.first() + i) % 12);
    // At most the eight frames ahead and the one shown.
    QVERIFY2(mostKept <= 9 * expected.first().sizeInBytes(), qPrintable(QString::number(mostKept)));
    QVERIFY(frames::counts().decoded - decodedBefore > 12);
}

// Two movies of one large animation, at two sizes and a loop apart: one
// pass of the decoder serves both, the one behind skipping ahead to it,
// instead of each driving a pass of its own.
void TestAnimations::onePassServesEveryMovie()
{
    const int count = 12;
    const QByteArray bytes = gifbytes::ordinary(QSize(40, 40), count, 2);
    // 23 and 21 MB a frame: neither size can keep its frames.
    Played first(bytes, QSize(2400, 2400));
    Played second(bytes, QSize(2300, 2300));
    int loopsFirst = 0;
    int loopsSecond = 0;
    connect(&first.movie, &QMovie::frameChanged, this, [&](int n) { loopsFirst += n == 0; });
    connect(&second.movie, &QMovie::frameChanged, this, [&](int n) { loopsSecond += n == 0; });
    first.movie.start();
    QTRY_VERIFY_WITH_TIMEOUT(first.movie.currentFrameNumber() >= count / 2, 60000);
    second.movie.start();
    QTRY_VERIFY_WITH_TIMEOUT(loopsFirst >= 2 && loopsSecond >= 1, 60000);
    const int firstBefore = loopsFirst;
    const int secondBefore = loopsSecond;
    const qint64 decodedBefore = frames::counts().decoded;
    QTRY_VERIFY_WITH_TIMEOUT(loopsFirst - firstBefore >= 4 && loopsSecond - secondBefore >= 4, 90000);
    const qint64 decoded = frames::counts().decoded - decodedBefore;
    const int loops = qMax(loopsFirst - firstBefore, loopsSecond - secondBefore);
    // About a pass a loop: on a loaded machine a movie lapped at the end of
    // a pass makes the next one begin early, up to half as much again.
    // Each movie driving passes of its own decodes three a loop.
    QVERIFY2(decoded <= 2 * loops * count,
             qPrintable(QStringLiteral("%1 frames decoded in %2 loops").arg(decoded).arg(loops)));
}

// A movie of a large animation stopped in the middle and started again
// asks for its first frame while the worker is further on: it plays on.
void TestAnimations::largeAnimationPlaysAgainWhenRestarted()
{
    Played played(gifbytes::ordinary(QSize(40, 40), 12, 2), QSize(2400, 2400));
    played.movie.start();
    QTRY_VERIFY_WITH_TIMEOUT(played.movie.currentFrameNumber() >= 6, 60000);
    played.movie.stop();
    played.movie.start();
    const qint64 shown = frames::counts().shown;
    QTRY_VERIFY_WITH_TIMEOUT(frames::counts().shown >= shown + 4, 60000);
}

// An animation kept whole at one size, shown at another: the room the
// first size held is given back, and the new size is kept whole too.
void TestAnimations::keptWholeAgainAfterASizeChange()
{
    const int count = 40;
    Played played(gifbytes::ordinary(QSize(80, 60), count, 2), QSize(1211, 695)); // 135 MB in all
    int loops = 0;
    connect(&played.movie, &QMovie::frameChanged, this, [&loops](int n) { loops += n == 0; });
    played.movie.start();
    QTRY_VERIFY_WITH_TIMEOUT(loops >= 2, 60000);
    played.movie.setScaledSize(QSize(1210, 695));
    QTRY_VERIFY_WITH_TIMEOUT(loops >= 5, 60000);
    const qint64 decoded = frames::counts().decoded;
    QTRY_VERIFY_WITH_TIMEOUT(loops >= 7, 60000);
    QCOMPARE(frames::counts().decoded, decoded);
}

// A frame that takes long to make: the movie shows the last one meanwhile
// and asks again after 20 ms, then twice as long each time, but never
// after more than 160 ms (both held longer alike while the window is
// busy), so the frame shows soon once it is made.
void TestAnimations::pendingFrameIsAskedForAgainSoon()
{
    gifbytes::Frame quick;
    quick.rect = {0, 0, 1, 1};
    quick.delay = 2;
    gifbytes::Frame slow = quick;
    slow.data = gifbytes::longStringData(2'000'000);
    Played played(gifbytes::gif({1, 1}, {quick, slow}));
    // The delays after the first frame shows (before it, a clear stand-in
    // is shown while it is made).
    QVector<int> delays;
    connect(&played.movie, &QMovie::frameChanged, this, [&] {
        if (played.movie.currentImage().pixelColor(0, 0).alpha() == 255)
            delays.append(played.movie.nextFrameDelay());
    });
    played.movie.start();
    QTRY_VERIFY_WITH_TIMEOUT(delays.size() >= 8, 30000);
    played.movie.stop();
    // The first frame's own, then the second asked for in vain: at 20, 40,
    // 80 and 160 ms, each held longer alike when the window is busy.
    const double stretch = delays.at(1) / 20.0;
    QVERIFY(stretch >= 1.0);
    const QVector<int> waits{20, 40, 80, 160, 160, 160, 160};
    for (int i = 0; i < waits.size(); ++i)
        QVERIFY2(qAbs(delays.at(1 + i) - waits.at(i) * stretch) <= waits.at(i) / 20.0 + 1,
                 qPrintable(QStringLiteral("wait %1: %2 ms").arg(i).arg(delays.at(1 + i))));
}

void TestAnimations::loopHeldLongerIsShownWhole_data()
{
    QTest::addColumn<QSize>("second");
    QTest::addColumn<int>("loopsShown");
    QTest::addColumn<int>("timeoutMs");
    QTest::newRow("twice the size") << QSize(80, 60) << 2 << 30000;
    // Frames so large that they are surely made after the movie asks.
    QTest::newRow("frames slow to make") << QSize(2400, 1800) << 3 << 60000;
}

// After its first loop a movie ends a loop once it has been given as many
// frames as that loop took, without asking. A loop whose frames came
// later (here: the movie's size changed as its second loop began, so its
// frames were made again) takes more: its last frames are still shown, in
// order, before the next loop begins. It goes on from the frame after the
// one shown, or from the first frame the worker makes anew.
void TestAnimations::loopHeldLongerIsShownWhole()
{
    QFETCH(QSize, second);
    QFETCH(int, loopsShown);
    QFETCH(int, timeoutMs);
    const int count = 6;
    const QByteArray bytes = gifbytes::ordinary(QSize(40, 30), count, 3);
    const QSize first(40, 30);
    const QVector<QImage> expected = decodedFrames(bytes, second);
    // Every frame of the first size made before the movie starts: its first
    // loop waits for none.
    Played ready(bytes, first);
    ready.movie.start();
    QTRY_VERIFY_WITH_TIMEOUT(ready.movie.currentFrameNumber() == count - 1, 30000);
    ready.movie.stop();
    Played played(bytes, first);
    int loops = 0;
    QVector<int> shown;
    connect(&played.movie, &QMovie::frameChanged, this, [&](int n) {
        if (n == 0 && ++loops == 2)
            played.movie.setScaledSize(second);
        const int at = int(std::find(expected.begin(), expected.end(), played.movie.currentImage()) - expected.begin());
        if (at < count && (shown.isEmpty() || shown.last() != at))
            shown.append(at);
    });
    played.movie.start();
    QTRY_VERIFY_WITH_TIMEOUT(shown.size() >= loopsShown * count, timeoutMs);
    played.movie.stop();
    QVERIFY2(shown.first() <= 1, qPrintable(QString::number(shown.first())));
    for (int i = 0; i < shown.size(); ++i)
        QCOMPARE(shown.at(i), (shown.first() + i) % count);
}

// Movies that change size again and again while the worker makes their
// frames: views are let go of on one thread while the other stores into
// them. Every movie then shows the frames of its last size.
void TestAnimations::sizesChangingWhileFramesAreStored()
{
    const QByteArray bytes = gifbytes::ordinary(QSize(300, 200), 4, 2);
    std::vector<std::unique_ptr<Played>> movies;
    for (int m = 0; m < 8; ++m) {
        movies.push_back(std::make_unique<Played>(bytes, QSize(100 + m, 50)));
        movies.back()->movie.start();
    }
    for (int round = 0; round < 150; ++round) {
        for (size_t m = 0; m < movies.size(); ++m) {
            QMovie &movie = movies[m]->movie;
            movie.setScaledSize(QSize(100 + (round * 7 + int(m)) % 23, 50 + round % 5));
            movie.jumpToFrame(round % 4);
        }
        QCoreApplication::processEvents();
    }
    const QVector<QImage> expected = decodedFrames(bytes, QSize(120, 60));
    for (auto &played : movies)
        played->movie.setScaledSize(QSize(120, 60));
    for (auto &played : movies)
        QCOMPARE(frameShown(played->movie, 2, expected.at(2)), expected.at(2));
}

// While showing an animation's frames keeps the window's thread busier
// than that animation's share (here the test's own work at every frame,
// 30 ms at frames of 20 ms), each frame is held longer; once the window is
// idle again, frames keep their own delays.
void TestAnimations::busyWindowHoldsFramesLonger()
{
    Played played(gifbytes::ordinary(QSize(40, 30), 4, 2));
    bool busy = true;
    QVector<int> delays;
    connect(&played.movie, &QMovie::frameChanged, this, [&] {
        const qint64 until = threadclock::nowNs() + 30'000'000;
        while (busy && threadclock::nowNs() < until) {}
        delays.append(played.movie.nextFrameDelay());
    });
    played.movie.start();
    QTRY_VERIFY_WITH_TIMEOUT(frames::windowStretch() >= 2 && delays.size() >= 2 && delays.last() >= 40, 30000);
    busy = false;
    QTRY_VERIFY_WITH_TIMEOUT(frames::windowStretch() == 1.0 && delays.last() == 20, 30000);
}

// Letting go of an animation in the middle of a frame that takes its
// decoder many seconds returns at once, and its worker ends on its own
// within a piece of its work.
void TestAnimations::lettingGoStopsADecodeAtOnce()
{
    auto played = std::make_unique<Played>(gifbytes::longStrings(3'000'000, 1));
    played->movie.start();
    const qint64 before = animationtesting::processCpuNs();
    // The worker is well into the frame.
    QTRY_VERIFY_WITH_TIMEOUT(animationtesting::processCpuNs() - before > 200'000'000, 30000);
    QCOMPARE(frames::liveWorkers(), 1);
    QElapsedTimer closing;
    closing.start();
    const qint64 windowBefore = threadclock::nowNs();
    played.reset();
    // No waiting on the window's thread: the little it did was its own.
    QVERIFY2(threadclock::nowNs() - windowBefore < 20'000'000, qPrintable(QString::number(closing.elapsed())));
    QCOMPARE(frames::liveAnimations(), 0);
    QTRY_COMPARE_WITH_TIMEOUT(frames::liveWorkers(), 0, 1000);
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

// Letting go of an animation while a frame of it is being made: it returns
// with the worker still at that piece, which ends on its own. Every thread
// of the toolkit's pool is held meanwhile, so that the making of the frame
// waits for one and cannot end before the test lets it, however the
// threads are scheduled.
void TestAnimations::lettingGoNeverWaitsForAFrameBeingMade()
{
    std::mutex mutex;
    std::condition_variable released;
    bool release = false;
    QThreadPool *pool = QThreadPool::globalInstance();
    for (int t = 0; t < pool->maxThreadCount(); ++t) {
        pool->start(QRunnable::create([&] {
            std::unique_lock<std::mutex> lock(mutex);
            released.wait(lock, [&] { return release; });
        }));
    }
    const auto releasePool = [&] {
        {
            std::lock_guard<std::mutex> lock(mutex);
            release = true;
        }
        released.notify_all();
    };
    // Should letting go wait for the worker, the pool is let go of after
    // 5 s all the same, and the test fails rather than hang.
    std::thread deadline([&] {
        std::unique_lock<std::mutex> lock(mutex);
        if (!released.wait_for(lock, std::chrono::seconds(5), [&] { return release; })) {
            release = true;
            released.notify_all();
        }
    });
    const qint64 decodedBefore = frames::counts().decoded;
    auto played = std::make_unique<Played>(gifbytes::ordinary(QSize(500, 500), 2, 2), QSize(800, 800));
    played->movie.start();
    // The worker decodes the first frame and hands its making to the pool.
    QTRY_VERIFY_WITH_TIMEOUT(frames::counts().decoded > decodedBefore, 30000);
    const qint64 scaledBefore = frames::counts().scaled;
    QElapsedTimer lettingGo;
    lettingGo.start();
    played.reset();
    const qint64 tookMs = lettingGo.elapsed();
    // The frame was still being made: its worker had not ended.
    const bool madeMeanwhile = frames::counts().scaled != scaledBefore;
    const int workers = frames::liveWorkers();
    releasePool();
    deadline.join();
    pool->waitForDone();
    QVERIFY(!madeMeanwhile);
    QCOMPARE(workers, 1);
    QVERIFY2(tookMs < 1000, qPrintable(QString::number(tookMs)));
    QTRY_COMPARE_WITH_TIMEOUT(frames::liveWorkers(), 0, 30000);
}

// Three animations, each of which its frames at the size shown (20 of 3 MB)
// would keep whole alone: the frames kept across them all never take more
// than the one budget, the third keeping a few at a time.
void TestAnimations::keptFramesStayWithinOneBudget()
{
    std::vector<std::unique_ptr<Played>> movies;
    QVector<int> loops(3);
    qint64 mostKept = 0;
    for (int a = 0; a < 3; ++a) {
        // Other bytes for each: three animations.
        movies.push_back(std::make_unique<Played>(gifbytes::ordinary(QSize(40 + a, 30), 20, 2), QSize(1000, 750)));
        connect(&movies.back()->movie, &QMovie::frameChanged, this, [&loops, &mostKept, a](int n) {
            mostKept = qMax(mostKept, frames::counts().keptBytes);
            loops[a] += n == 0;
        });
        movies.back()->movie.start();
    }
    QCOMPARE(frames::liveAnimations(), 3);
    QTRY_VERIFY_WITH_TIMEOUT(*std::min_element(loops.begin(), loops.end()) >= 3, 90000);
    mostKept = qMax(mostKept, frames::counts().keptBytes);
    QVERIFY2(mostKept <= frames::keptFramesBudget, qPrintable(QStringLiteral("%1 MB kept").arg(mostKept >> 20)));
}

namespace {

const char *const endingArgument = "--end-while-a-frame-is-made";

// The workers not ended yet when the program's last routines have run.
int workersLeftAtEnd = -1;

void noteWorkersLeft()
{
    workersLeftAtEnd = frames::liveWorkers();
}

// A program that lets go of an animation while its worker makes a frame
// (seconds of work for one thread) and ends at once. Its last check runs
// after every routine that the end of the application runs (one added
// while they run comes after them all), and again once it is gone: no
// worker is left. Exits 0 when none is.
int endWhileAFrameIsMade(int argc, char *argv[])
{
    {
        testsupport::beginToolkitStartup();
        QApplication app(argc, argv);
        testsupport::endToolkitStartup();
        qAddPostRoutine([] { qAddPostRoutine(noteWorkersLeft); });
        auto played = std::make_unique<Played>(gifbytes::ordinary(QSize(500, 500), 2, 2), QSize(6000, 6000));
        played->movie.start();
        QElapsedTimer waited;
        waited.start();
        while (frames::counts().decoded == 0 && waited.elapsed() < 30000)
            QThread::usleep(100);
        played.reset();
        if (frames::liveWorkers() != 1) {
            std::fprintf(stderr, "the worker was not making the frame any more\n");
            return 2;
        }
    }
    std::fprintf(stderr, "workers left: %d as the application ended, %d after\n", workersLeftAtEnd,
                 frames::liveWorkers());
    return workersLeftAtEnd == 0 && frames::liveWorkers() == 0 ? 0 : 1;
}

} // namespace

// The program ends while a worker makes a large frame: it waits for the
// worker, which ends before the toolkit is taken down.
void TestAnimations::endingTheProgramWaitsForItsWorkers()
{
    QProcess child;
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(), {QLatin1String(endingArgument)});
    QVERIFY(child.waitForFinished(120000));
    const QByteArray said = child.readAll();
    QCOMPARE(child.exitStatus(), QProcess::NormalExit);
    QVERIFY2(child.exitCode() == 0, said.constData());
}

// An animation kept whole at one size changes size while its worker is in
// the middle of its first pass: the new size is kept whole at once, in the
// room the old one gave back, so the worker makes the rest of this pass
// and the frames before it, and never another pass for frames it let go
// of.
void TestAnimations::newSizeIsKeptWholeWithoutAnotherPass()
{
    const int count = 40;
    // 1000 x 800: frames that take the worker a while to decode, so that
    // the movie is ahead of it. 135 MB at either size, so both never fit.
    const QByteArray bytes = gifbytes::ordinary(QSize(1000, 800), count, 2);
    const qint64 decodedBefore = frames::counts().decoded;
    Played played(bytes, QSize(1211, 695));
    int loops = 0;
    bool changed = false;
    connect(&played.movie, &QMovie::frameChanged, this, [&](int n) {
        loops += n == 0;
        if (!changed && n >= 3 && played.movie.currentImage().pixelColor(600, 300).alpha() == 255 &&
            frames::counts().decoded - decodedBefore < count / 2) {
            changed = true;
            played.movie.setScaledSize(QSize(1210, 695));
        }
    });
    played.movie.start();
    QTRY_VERIFY_WITH_TIMEOUT(changed, 60000);
    QTRY_VERIFY_WITH_TIMEOUT(loops >= 4, 90000);
    const qint64 decoded = frames::counts().decoded - decodedBefore;
    QVERIFY2(decoded <= count + count / 2,
             qPrintable(QStringLiteral("%1 frames decoded for %2 at two sizes").arg(decoded).arg(count)));
}

// Three movies of one animation too large to keep, at three sizes, started
// a third of a loop apart: the ones behind the worker skip ahead to where
// it is; none makes it begin again for frames it has passed.
void TestAnimations::moviesBehindTheWorkerDriveNoPassOfTheirOwn()
{
    const int count = 60;
    const QByteArray bytes = gifbytes::ordinary(QSize(40, 40), count, 2);
    std::vector<std::unique_ptr<Played>> movies;
    QVector<int> loops(3);
    for (int m = 0; m < 3; ++m) {
        // 3.2 MB a frame, 194 MB and more in all: none keeps them.
        movies.push_back(std::make_unique<Played>(bytes, QSize(900 + 10 * m, 900)));
        connect(&movies.back()->movie, &QMovie::frameChanged, this, [&loops, m](int n) { loops[m] += n == 0; });
    }
    // A third of a loop apart, as the worker goes (a movie's own frame
    // numbers count a frame shown again too, and end a first loop early
    // where it skipped ahead).
    const qint64 startedAt = frames::counts().decoded;
    for (int m = 0; m < 3; ++m) {
        movies[size_t(m)]->movie.start();
        QTRY_VERIFY_WITH_TIMEOUT(frames::counts().decoded - startedAt >= count / 3 * (m + 1), 60000);
    }
    QTRY_VERIFY_WITH_TIMEOUT(*std::min_element(loops.begin(), loops.end()) >= 1, 60000);
    const QVector<int> loopsBefore = loops;
    const qint64 decodedBefore = frames::counts().decoded;
    const auto fewest = [&] {
        int least = INT_MAX;
        for (int m = 0; m < 3; ++m)
            least = qMin(least, loops.at(m) - loopsBefore.at(m));
        return least;
    };
    QTRY_VERIFY_WITH_TIMEOUT(fewest() >= 4, 120000);
    int most = 0;
    for (int m = 0; m < 3; ++m)
        most = qMax(most, loops.at(m) - loopsBefore.at(m));
    const qint64 decoded = frames::counts().decoded - decodedBefore;
    // At most a pass for each loop of the movie ahead (the others skip
    // ahead, so a loop may take less); movies driving passes of their own
    // decode twice that and more.
    QVERIFY2(decoded <= most * count,
             qPrintable(QStringLiteral("%1 frames decoded in %2 loops").arg(decoded).arg(most)));
}

// A movie of an animation too large to keep plays up to one of its last
// frames, for which the worker ends its pass, then goes back to its first
// frames: the worker begins again for it, and it plays on.
void TestAnimations::movieGoingBackAfterThePassEndedPlaysOn()
{
    // Twelve frames: the bands come back to where they began after them, so
    // each frame of a loop is told apart.
    const int count = 12;
    const QByteArray bytes = gifbytes::ordinary(QSize(40, 40), count, 2);
    const QSize size(2000, 2000); // 16 MB a frame, 192 MB in all
    QVector<QImage> expected = decodedFrames(bytes, size);
    QCOMPARE(expected.size(), count);
    const QVector<QImage> first = expected.mid(0, 3);
    const qint64 decodedBefore = frames::counts().decoded;
    const QImage nearEnd = expected.at(count - 2);
    expected.clear();
    Played played(bytes, size);
    // Played frame after frame, as the worker makes them, up to one of the
    // last (the movie's own numbers count a frame shown again too).
    connect(&played.movie, &QMovie::frameChanged, this, [&played, &nearEnd] {
        if (played.movie.currentImage() == nearEnd)
            played.movie.stop();
    });
    played.movie.start();
    QTRY_VERIFY_WITH_TIMEOUT(played.movie.state() == QMovie::NotRunning, 60000);
    // The worker made the last frame too, and stopped at the end of its
    // pass.
    QTRY_COMPARE_WITH_TIMEOUT(frames::counts().decoded - decodedBefore, qint64(count), 30000);
    QElapsedTimer waited;
    waited.start();
    bool shown = false;
    for (int n = 0; !shown && waited.elapsed() < 20000; n = 1 - n) {
        played.movie.jumpToFrame(n);
        shown = first.contains(played.movie.currentImage());
        QTest::qWait(5);
    }
    QVERIFY(shown);
}

// A movie kept whole at one size, its worker resting at the end of its
// pass, is shown at a size too large to keep: the worker begins a pass
// again for it, and it plays on.
void TestAnimations::largeSizeAfterAKeptOnePlaysOn()
{
    const int count = 12;
    Played played(gifbytes::ordinary(QSize(40, 40), count, 2), QSize(400, 300));
    int loops = 0;
    connect(&played.movie, &QMovie::frameChanged, this, [&loops](int n) { loops += n == 0; });
    played.movie.start();
    QTRY_VERIFY_WITH_TIMEOUT(loops >= 3, 60000);
    const qint64 shownBefore = frames::counts().shown;
    played.movie.setScaledSize(QSize(2000, 2000)); // 16 MB a frame, 192 MB in all
    QTRY_VERIFY_WITH_TIMEOUT(frames::counts().shown >= shownBefore + 2 * count, 60000);
}

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (argc == 2 && qstrcmp(argv[1], endingArgument) == 0)
        return endWhileAFrameIsMade(argc, argv);
    testsupport::installMessageHandler();
    Q_INIT_RESOURCE(resources);
    appsetup::beforeApplication();
    testsupport::beginToolkitStartup();
    QApplication app(argc, argv);
    testsupport::endToolkitStartup();
    appsetup::setUpApplication();
    TestAnimations tc;
    QTEST_SET_MAIN_SOURCE_PATH
    const int failed = QTest::qExec(&tc, argc, argv);
    return failed + testsupport::failingWarningCount();
}
#include "tst_animations.moc"
