// The window's thread never waits on a worker's pause. In Qt 5 every image
// reader's set-up (the format plugins peek at the device's first bytes)
// holds one lock of the toolkit's: a worker that paused for its share
// inside its reader's set-up would hold every reader the window sets up
// meanwhile (a movie at the end of a loop, a thumbnail of the pictures
// panel) for the whole pause. A worker held in its pause, and the game
// window with its pictures panel shown while the wallpaper switches size.
#include "testsupport.h"
#include "zorimel.h"

#include "frames.h"
#include "framesanimation.h"
#include "framesmeter.h"
#include "framespace.h"
#include "gifbytes.h"
#include "judging.h"
#include "threadtimes.h"
#include "windowtesting.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QImageReader>
#include <QLabel>
#include <QMovie>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

namespace {

// A picture's bytes, as another movie's or a thumbnail's reader reads them.
QByteArray pngBytes()
{
    QImage picture(30, 20, QImage::Format_ARGB32);
    picture.fill(QColor(10, 200, 30, 128));
    QByteArray bytes;
    QBuffer out(&bytes);
    out.open(QIODevice::WriteOnly);
    picture.save(&out, "PNG");
    return bytes;
}

// A reader set up for `bytes`, the format found from their first bytes.
bool setUp(const QByteArray &bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    return QImageReader(&buffer).canRead();
}

// Whether every frame of `view` is made.
bool allMade(frames::Animation &animation, frames::View &view)
{
    const int count = animation.frameCount();
    for (int n = 0; n < count; ++n) {
        if (animation.frame(view, n).state != frames::Animation::State::Ready)
            return false;
    }
    return count > 0;
}

// Whether the worker `thread` has waited for work for a while: asleep now,
// and not run for longer than any piece of a pause (a worker pausing wakes
// to weigh its share again every 50 ms at most).
bool waitsForWork(int thread)
{
    constexpr qint64 quietNs = 200'000'000;
    qint64 ran = threadtimes::of(thread).runNs;
    qint64 quietFrom = threadtimes::wallNs();
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < 30000) {
        const qint64 now = threadtimes::of(thread).runNs;
        if (now != ran) {
            ran = now;
            quietFrom = threadtimes::wallNs();
        } else if (threadtimes::state(thread) == 'S' && threadtimes::wallNs() - quietFrom >= quietNs) {
            return true;
        }
        QTest::qWait(5);
    }
    return false;
}

// The time the window's thread spends off the processor by its own doing
// (asleep, or blocked on a lock) in each turn, noted at every turn of a
// timer of 5 ms: the time other programs take from it (waiting in a run
// queue) does not count. An idle event loop sleeps a few milliseconds of
// each turn.
class BlockedTurns
{
public:
    BlockedTurns() : m_thread(threadtimes::thisThread()), m_last(threadtimes::of(m_thread))
    {
        m_timer.setTimerType(Qt::PreciseTimer);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { note(); });
        m_timer.start(5);
    }
    void note()
    {
        const threadtimes::Times now = threadtimes::of(m_thread);
        const qint64 blocked = now.blockedSince(m_last);
        if (blocked > m_longest) {
            m_longest = blocked;
            m_longestWall = now.wallNs - m_last.wallNs;
        }
        m_last = now;
    }
    double longestMs() const { return double(m_longest) / 1e6; }
    double longestWallMs() const { return double(m_longestWall) / 1e6; }

private:
    QTimer m_timer;
    const int m_thread;
    threadtimes::Times m_last;
    qint64 m_longest = 0;
    qint64 m_longestWall = 0;
};

// The new frames of `size` a movie shows (not the stand-in of a frame not
// made yet, nor a frame shown again), counted from the last restart().
class NewFramesOfSize : public QObject
{
public:
    explicit NewFramesOfSize(QMovie *movie)
    {
        connect(movie, &QMovie::frameChanged, this, [this, movie] {
            const QImage image = movie->currentImage();
            if (image.size() == m_size && image != m_last)
                ++m_count;
            m_last = image;
        });
    }
    void restart(const QSize &size)
    {
        m_size = size;
        m_count = 0;
    }
    int count() const { return m_count; }

private:
    QSize m_size;
    QImage m_last;
    int m_count = 0;
};

} // namespace

class TestReaderSetUp : public QObject, windowtesting::GameWindowFixture<zorimel>
{
    Q_OBJECT

    QTemporaryDir folder;

private slots:
    void cleanup()
    {
        close();
        QTRY_COMPARE(frames::liveAnimations(), 0);
        QTRY_COMPARE(frames::liveWorkers(), 0);
    }

    void windowNeverWaitsOnAWorkersPause();
    void wallpaperSwitchedBesideThePicturesPanel();
};

// A worker held in a long pause as its next pass begins. It made its first
// pass at a tenth of a core (a share it keeps to on a loaded machine too,
// so that the whole pass stays on its account), went idle, and is now
// given the least share, half that: the pause it still owes for the pass,
// seconds, is due at the first read of the next, its reader's set-up
// included. A reader set up on the window's thread while the worker pauses
// is set up at once: the window's thread is off the processor by its own
// doing (blocked) for next to nothing. That holds only if the worker was
// held at that moment, and long: it goes on pausing, without a frame made,
// for at least half a second after the window's set-up began.
void TestReaderSetUp::windowNeverWaitsOnAWorkersPause()
{
    const QByteArray picture = pngBytes();
    // The format plugins loaded before anything is timed.
    QVERIFY(setUp(picture));
    // Frames of one pixel that cost their decoder tens of milliseconds each.
    const int count = 4;
    QMovie movie;
    frames::Feed feed;
    feed.play(movie, gifbytes::longStrings(count * 8'000, count));
    const std::shared_ptr<frames::Animation> animation = feed.animation();
    animationtesting::Judging judging(animation->cost(), 2 * frames::leastShare);
    std::shared_ptr<frames::View> own = animation->view(frames::Shape{QSize(), QSize(), {}});
    const qint64 spentBefore = frames::counts().spentNs;
    QTRY_VERIFY_WITH_TIMEOUT(allMade(*animation, *own), 60000);
    const QVector<int> workers = threadtimes::named("brillorn frames");
    QCOMPARE(workers.size(), 1);
    QVERIFY(waitsForWork(workers.first()));
    const double firstPassMs = double(frames::counts().spentNs - spentBefore) / 1e6;

    judging.setShare(frames::leastShare);
    const qint64 pausedBefore = frames::counts().pausedNs;
    const qint64 decodedBefore = frames::counts().decoded;
    std::shared_ptr<frames::View> other = animation->view(frames::Shape{QSize(2, 2), QSize(), {}});
    QTRY_VERIFY_WITH_TIMEOUT(frames::counts().pausedNs - pausedBefore >= 100'000'000, 30000);

    const int window = threadtimes::thisThread();
    const qint64 pausedAtSetUp = frames::counts().pausedNs;
    const threadtimes::Times before = threadtimes::of(window);
    QVERIFY(setUp(picture));
    const threadtimes::Times after = threadtimes::of(window);
    // How long the worker went on pausing, up to half a second, before it
    // made a frame of its new pass.
    constexpr qint64 heldNs = 500'000'000;
    frames::Counts now;
    QTRY_VERIFY_WITH_TIMEOUT((now = frames::counts()).decoded != decodedBefore || now.pausedNs - pausedAtSetUp >= heldNs,
                             30000);
    const qint64 pausedOn = now.pausedNs - pausedAtSetUp;
    const QString figures = QStringLiteral("first pass %1 ms of CPU; the window's set-up took %2 ms, %3 ms of it "
                                           "blocked; the worker paused %4 ms before it and %5 ms from it on")
                                .arg(firstPassMs, 0, 'f', 0)
                                .arg(double(after.wallNs - before.wallNs) / 1e6, 0, 'f', 1)
                                .arg(double(after.blockedSince(before)) / 1e6, 0, 'f', 1)
                                .arg(double(pausedAtSetUp - pausedBefore) / 1e6, 0, 'f', 0)
                                .arg(double(pausedOn) / 1e6, 0, 'f', 0);
    qInfo("%s", qPrintable(figures));
    QVERIFY2(pausedOn >= heldNs, qPrintable(QStringLiteral("the worker was not held in a long pause: ") + figures));
    QVERIFY2(after.blockedSince(before) < 100'000'000, qPrintable(figures));
    animation->letGo(std::move(other));
    animation->letGo(std::move(own));
}

// A GIF of 1000 x 500 at 8 frames of 40 ms as the wallpaper, with the
// options and their pictures panel shown (the thumbnails' movies set up a
// reader at every loop), switched between Stretch and Normal Size ten
// times beside busy loops on every core but two: after every switch the
// new size plays, and in no turn is the window's thread blocked for more
// than 300 ms (its other turns take a few milliseconds).
void TestReaderSetUp::wallpaperSwitchedBesideThePicturesPanel()
{
    const QString gif = folder.filePath(QStringLiteral("wallpaper.gif"));
    {
        QFile out(gif);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(gifbytes::ordinary(QSize(1000, 500), 8, 4));
    }
    open();
    click(QStringLiteral("options"));
    click(QStringLiteral("menuPhotos"));
    auto *thumbnail = widget<QLabel>(QStringLiteral("tnKittyWalk"));
    QTRY_VERIFY_WITH_TIMEOUT(thumbnail->movie() && thumbnail->movie()->state() == QMovie::Running, 20000);
    widget<QRadioButton>(QStringLiteral("stretchNo"))->click();
    windowtesting::FileAnswers answers;
    answers.click(game.get(), QStringLiteral("openImageMain"), gif);
    auto *wallpaper = widget<QLabel>(QStringLiteral("wallpaper"));
    QTRY_VERIFY_WITH_TIMEOUT(wallpaper->movie() && wallpaper->movie()->currentImage().size() == QSize(1000, 500), 60000);
    NewFramesOfSize shown(wallpaper->movie());

    const threadtimes::BusyLoops loaded(qMax(0, QThread::idealThreadCount() - 2));
    BlockedTurns turns;
    bool stretched = false;
    for (int s = 1; s <= 10; ++s) {
        stretched = !stretched;
        shown.restart(stretched ? wallpaper->contentsRect().size() : QSize(1000, 500));
        widget<QRadioButton>(stretched ? QStringLiteral("stretchYes") : QStringLiteral("stretchNo"))->click();
        turns.note();
        QTRY_VERIFY_WITH_TIMEOUT(shown.count() >= 8, 60000);
    }
    const QString figures = QStringLiteral("the window's thread blocked %1 ms in a turn of %2 ms")
                                .arg(turns.longestMs(), 0, 'f', 1)
                                .arg(turns.longestWallMs(), 0, 'f', 1);
    qInfo("%s", qPrintable(figures));
    QVERIFY2(turns.longestMs() <= 300, qPrintable(figures));
}

BRILLORN_TEST_MAIN(TestReaderSetUp)
#include "tst_readersetup.moc"
