// What a user sees animations play in the game window: a wallpaper whose
// size mode changes goes on at once, also after the window was kept busy;
// a large one plays at Normal Size at a speed its cost explains; a light
// one stretched over the window plays at its own speed, on a loaded
// machine too; the small movies of the keys and of the end-of-key preview
// keep their own speeds beside a stretched wallpaper; and choosing a large
// animation everywhere never holds the window.
//
// On a loaded machine the program waits in run queues for processors that
// other programs hold: a speed or a time is judged over the time the
// machine gave it, the waits it was kept runnable taken out (giventime.h).
// A fault makes the program idle, or busy with the wrong work, which no
// load explains.
#include "testsupport.h"
#include "zorimel.h"

#include "animationtesting.h"
#include "frames.h"
#include "gifbytes.h"
#include "giventime.h"
#include "threadclock.h"
#include "threadtimes.h"
#include "turnwatch.h"
#include "windowtesting.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QMovie>
#include <QRadioButton>
#include <QThread>

#include <algorithm>
#include <atomic>
#include <memory>
#include <thread>
#include <vector>

using animationtesting::hangMs;

namespace {

class GameWindow : public zorimel
{
public:
    using zorimelState::pictures;
};

// The 2000 x 2000 screen recording of 40 frames at 80 ms, made once: its
// coding takes the test a few seconds.
const QByteArray &largeRecording()
{
    static const QByteArray bytes = gifbytes::ordinary(QSize(2000, 2000), 40, 8);
    return bytes;
}

// Whether `image` is a frame of an ordinary animation (bands of opaque
// colours) and not the clear stand-in of a frame not made yet.
bool realFrame(const QImage &image)
{
    if (image.isNull())
        return false;
    const int w = image.width() - 1;
    const int h = image.height() - 1;
    for (const QPoint &p : {QPoint(w / 2, h / 2), QPoint(w / 5, h / 5), QPoint(w - w / 5, h - h / 5)}) {
        if (image.pixelColor(p).alpha() != 255)
            return false;
    }
    return true;
}

// The new frames a movie shows: a real frame other than the one shown
// before it, at `size` where that is valid. How many since counting began,
// and when the first came: after how long, and after how long less the
// workers' waits for a processor (the time making it would have taken on
// a machine that gave them one whenever they asked).
class NewFrames : public QObject
{
public:
    // Of a movie whose frames' own delay is `ownDelayMs`.
    NewFrames(QMovie *movie, int ownDelayMs) : m_movie(movie), m_ownDelayMs(ownDelayMs)
    {
        connect(movie, &QMovie::frameChanged, this, [this] { seen(); });
    }

    QSize size;
    int count = 0;
    double firstMs = -1;
    double firstGivenMs = -1;

    // Counts from now, at `wanted` (invalid: any size).
    void restart(const QSize &wanted = QSize())
    {
        size = wanted;
        count = 0;
        firstMs = -1;
        firstGivenMs = -1;
        m_span.restart();
        m_window = threadtimes::ofThisThread();
        m_waitedNs = 0;
        m_askedNs = 0;
        m_asked = false;
        m_givenNs = 0;
    }
    double seconds() const { return m_span.seconds(); }
    // Those frames a second, each time the movie was given a frame (a new
    // one, or the last one again) taken as the delay the movie was asked
    // to hold the frame before it, and as much later as the window's
    // thread, which shows them, made it by its own doing. A movie whose
    // frames are held longer, or not ready, plays slower on any machine.
    //
    // The window's thread is late by its own doing only as far as its
    // waits for a processor do not explain it: without its waits since it
    // was last idle, all it did since then (the frames of the other movies
    // too, which a loaded machine has it show one after another) would have
    // been done that much sooner. A frame later than a whole delay of the
    // movie's own is not made up on the next one: the movie goes on from
    // there, as after a stall. Where the waits made it that late, a machine
    // that gave the window a processor would have had it made up, and the
    // frame counts as the delay asked.
    double perSecondGiven() const { return m_givenNs > 0 ? count / (double(m_givenNs) / 1e9) : 0.0; }

private:
    void seen()
    {
        const threadtimes::Times window = threadtimes::ofThisThread();
        if (window.blockedSince(m_window) >= idleNs)
            m_waitedNs = 0;
        m_waitedNs += window.queuedNs - m_window.queuedNs;
        const qint64 late = window.wallNs - m_window.wallNs - m_askedNs;
        const qint64 lateOwn = std::max<qint64>(0, late - m_waitedNs);
        const qint64 wholeNs = qint64(m_ownDelayMs) * 1'000'000 * 100 / std::max(1, m_movie->speed());
        const bool stalledByWaits = m_asked && late > wholeNs && lateOwn <= wholeNs;
        m_givenNs += m_askedNs + (stalledByWaits ? 0 : lateOwn);
        m_window = window;
        m_askedNs = qint64(m_movie->nextFrameDelay()) * 1'000'000;
        m_asked = true;
        const QImage image = m_movie->currentImage();
        if (!realFrame(image) || image == m_last)
            return;
        m_last = image;
        if (size.isValid() && image.size() != size)
            return;
        if (++count == 1) {
            firstMs = double(m_span.elapsedNs()) / 1e6;
            firstGivenMs = m_span.secondsGiven(giventime::Workers) * 1e3;
        }
    }

    // Off a processor by its own doing for this long, the window's thread
    // was idle: it had done all it had to.
    static constexpr qint64 idleNs = 1'000'000;
    QMovie *m_movie;
    const int m_ownDelayMs;
    QImage m_last;
    giventime::Span m_span;
    threadtimes::Times m_window; // as the movie was last given a frame
    qint64 m_waitedNs = 0;       // the window's waits since it was last idle
    qint64 m_askedNs = 0;
    bool m_asked = false; // a frame given since counting began
    qint64 m_givenNs = 0;
};

// Threads of the test's own that keep cores busy, as other programs do;
// their CPU time is known, so that what the program spent can be told
// apart from it.
class BusyLoops
{
public:
    explicit BusyLoops(int count) : m_spent(size_t(count))
    {
        for (int i = 0; i < count; ++i) {
            m_threads.emplace_back([this, i] {
                giventime::nameBusyLoop();
                volatile unsigned spin = 0;
                while (!m_stop.load(std::memory_order_relaxed)) {
                    for (int k = 0; k < 100000; ++k)
                        spin = spin + 1;
                    m_spent[size_t(i)].store(threadclock::nowNs(), std::memory_order_relaxed);
                }
            });
        }
    }
    ~BusyLoops()
    {
        m_stop = true;
        for (std::thread &t : m_threads)
            t.join();
    }
    qint64 spentNs() const
    {
        qint64 sum = 0;
        for (const std::atomic<qint64> &s : m_spent)
            sum += s.load(std::memory_order_relaxed);
        return sum;
    }

private:
    std::atomic<bool> m_stop{false};
    std::vector<std::atomic<qint64>> m_spent;
    std::vector<std::thread> m_threads;
};

// The window thread's own CPU time burned at every frame `movie` shows
// while it lives: a window kept busy by something else than the movie.
class BusyWindow : public QObject
{
public:
    BusyWindow(QMovie *movie, qint64 eachNs)
    {
        connect(movie, &QMovie::frameChanged, this, [this, eachNs] {
            const qint64 until = threadclock::nowNs() + eachNs;
            while (threadclock::nowNs() < until) {}
            ++bursts;
        });
    }
    int bursts = 0;
};

// The process's share of a core over a span, less the test's own busy
// threads.
struct Cores
{
    explicit Cores(const BusyLoops *busyLoops = nullptr)
        : loops(busyLoops), process(animationtesting::processCpuNs()), busy(busyLoops ? busyLoops->spentNs() : 0)
    {
        wall.start();
    }
    const BusyLoops *loops;
    QElapsedTimer wall;
    qint64 process;
    qint64 busy;

    double cores() const
    {
        const qint64 others = loops ? loops->spentNs() - busy : 0;
        return double(animationtesting::processCpuNs() - process - others) / double(wall.nsecsElapsed());
    }
};

} // namespace

class TestAnimationPlay : public QObject, windowtesting::GameWindowFixture<GameWindow>
{
    Q_OBJECT

    animationtesting::Folder folder;

    QLabel *wallpaper() const { return widget<QLabel>(QStringLiteral("wallpaper")); }

    // `bytes` as the wallpaper, stretched or not; returns once its movie
    // shows a frame.
    void playWallpaper(const QByteArray &bytes, bool stretched)
    {
        open();
        chooseWallpaper(folder.file(QStringLiteral("wallpaper.gif"), bytes), stretched);
        QTRY_VERIFY_WITH_TIMEOUT(wallpaper()->movie() && realFrame(wallpaper()->movie()->currentImage()), hangMs);
    }

    // The size the wallpaper's frames are shown at in either mode.
    QSize shownSize(bool stretched, const QSize &own) const
    {
        return stretched ? wallpaper()->contentsRect().size() : own;
    }

private slots:
    void cleanup()
    {
        close();
        QTRY_COMPARE(frames::liveAnimations(), 0);
        QTRY_COMPARE(frames::liveWorkers(), 0);
    }

    void newFrameSoonAfterEverySizeSwitch_data();
    void newFrameSoonAfterEverySizeSwitch();
    void largeAnimationPlaysOnAfterSwitchingBack();
    void lightAnimationStretchedPlaysAtItsOwnSpeed_data();
    void lightAnimationStretchedPlaysAtItsOwnSpeed();
    void smallMoviesKeepTheirSpeedsBesideTheWallpaper();
    void choosingALargeAnimationEverywhereNeverHoldsTheWindow();
};

void TestAnimationPlay::newFrameSoonAfterEverySizeSwitch_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("busyFirst"); // the window kept busy before every switch
    const QByteArray ordinary = gifbytes::ordinary(QSize(800, 600), 40, 8);
    QTest::newRow("2000 x 2000 x 40") << largeRecording() << false;
    QTest::newRow("2000 x 2000 x 40, window busy first") << largeRecording() << true;
    QTest::newRow("800 x 600 x 40") << ordinary << false;
    QTest::newRow("800 x 600 x 40, window busy first") << ordinary << true;
}

// The wallpaper switched between Normal Size and Stretch five times: after
// every switch a new frame of the new size shows within a second (the
// frames are made anew at that size, which takes a worker a small part of
// it), and it plays on. A window kept busy by something else just before
// leaves no lasting mark on how soon. The second is the time the workers
// were not kept waiting for a processor: a movie that waits a loop for its
// frame, or holds the old one, makes it seconds on any machine.
void TestAnimationPlay::newFrameSoonAfterEverySizeSwitch()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, busyFirst);
    playWallpaper(bytes, false);
    if (QTest::currentTestFailed())
        return;
    QMovie *movie = wallpaper()->movie();
    const QSize natural = movie->currentImage().size();
    NewFrames frames(movie, 80);
    QTRY_VERIFY_WITH_TIMEOUT(frames.count >= 2, hangMs);
    bool stretched = false;
    for (int s = 1; s <= 5; ++s) {
        if (busyFirst) {
            // 40 ms of the window's own time at every frame, for a dozen
            // frames (a second at their own delays).
            BusyWindow busy(movie, 40'000'000);
            QTRY_VERIFY_WITH_TIMEOUT(busy.bursts >= 12, hangMs);
        }
        stretched = !stretched;
        const QSize size = shownSize(stretched, natural);
        frames.restart(size);
        widget<QRadioButton>(stretched ? QStringLiteral("stretchYes") : QStringLiteral("stretchNo"))->click();
        QTRY_VERIFY_WITH_TIMEOUT(frames.count >= 1, hangMs);
        qInfo("switch %d: the first new frame after %.0f ms, %.0f ms less the workers' waits", s, frames.firstMs,
              frames.firstGivenMs);
        QVERIFY2(frames.firstGivenMs <= 1000 * testsupport::slowdown,
                 qPrintable(QStringLiteral("switch %1 (%2): the first new frame after %3 ms, %4 ms less the "
                                           "workers' waits for a processor")
                                .arg(s)
                                .arg(stretched ? "Stretch" : "Normal Size")
                                .arg(frames.firstMs, 0, 'f', 0)
                                .arg(frames.firstGivenMs, 0, 'f', 0)));
        // It plays on at that size.
        QTRY_VERIFY_WITH_TIMEOUT(frames.count >= 3, hangMs);
    }
}

// The 2000 x 2000 recording at Normal Size, stretched and back: it plays
// at 5 frames a second or more (12.5 its own), or, where this machine cannot
// make them that fast within its share, spends about its share doing so
// (0.4 of a core) of the time the machine gave it, the time its threads
// waited in run queues for processors other programs held taken out;
// never a frame or two a second while the program idles, or while its
// worker pauses with its share unspent.
void TestAnimationPlay::largeAnimationPlaysOnAfterSwitchingBack()
{
    playWallpaper(largeRecording(), false);
    if (QTest::currentTestFailed())
        return;
    QMovie *movie = wallpaper()->movie();
    const QSize natural = movie->currentImage().size();
    NewFrames frames(movie, 80);
    frames.restart(shownSize(true, natural));
    widget<QRadioButton>(QStringLiteral("stretchYes"))->click();
    QTRY_VERIFY_WITH_TIMEOUT(frames.count >= 1, hangMs);
    frames.restart(natural);
    widget<QRadioButton>(QStringLiteral("stretchNo"))->click();
    QTRY_VERIFY_WITH_TIMEOUT(frames.count >= 1, hangMs);
    frames.restart(natural);
    const giventime::Span span;
    const qint64 decodedBefore = frames::counts().decoded;
    // 25 frames: two seconds at its own speed, five at the least asked.
    animationtesting::waitUntil([&] { return frames.count >= 25; }, hangMs);
    const double perSecond = frames.count / frames.seconds();
    const double wall = double(span.elapsedNs());
    const giventime::Times program = span.given(giventime::Program);
    const double cores = double(program.runNs) / wall;
    const double ofGiven = double(program.runNs) / std::max(wall - double(program.queuedNs), wall / 1000);
    const QString measured = QStringLiteral("%1 frames a second (%2 decoded) for %3 of a core, %4 of the time "
                                            "the machine gave it")
                                 .arg(perSecond, 0, 'f', 1)
                                 .arg(frames::counts().decoded - decodedBefore)
                                 .arg(cores, 0, 'f', 2)
                                 .arg(ofGiven, 0, 'f', 2);
    qInfo("%s", qPrintable(measured));
    QVERIFY2(perSecond >= 5 || ofGiven >= 0.4, qPrintable(measured));
}

void TestAnimationPlay::lightAnimationStretchedPlaysAtItsOwnSpeed_data()
{
    QTest::addColumn<int>("busyLoops");
    QTest::newRow("idle machine") << 0;
    QTest::newRow("beside six busy loops") << 6;
}

// 1000 x 500 at 8 frames of 40 ms stretched over the window: after its
// first loop it costs its painting alone, within half a core, and plays
// at its own 25 frames a second (20 or more) over the time the window's
// thread was given, also while other programs keep the machine busy.
// Where painting a frame costs more than its share allows (the sanitizers
// make it several times dearer), it is slowed only as far as it spends
// its share, not to a share of the window's.
void TestAnimationPlay::lightAnimationStretchedPlaysAtItsOwnSpeed()
{
    QFETCH(int, busyLoops);
    // Two cores are left to the program however many the machine has: the
    // loops load it as other programs would, not take every core from it.
    busyLoops = qMin(busyLoops, qMax(0, QThread::idealThreadCount() - 2));
    playWallpaper(gifbytes::ordinary(QSize(1000, 500), 8, 4), true);
    if (QTest::currentTestFailed())
        return;
    QMovie *movie = wallpaper()->movie();
    int loops = 0;
    connect(movie, &QMovie::frameChanged, this, [&loops](int n) { loops += n == 0; });
    QTRY_VERIFY_WITH_TIMEOUT(loops >= 2, hangMs);
    const BusyLoops loaded(busyLoops);
    NewFrames frames(movie, 40);
    frames.restart(wallpaper()->contentsRect().size());
    const Cores span(&loaded);
    // 80 frames: ten loops, three seconds at its own speed.
    animationtesting::waitUntil([&] { return frames.count >= 80; }, hangMs);
    const double perSecond = frames.perSecondGiven();
    const double cores = span.cores();
    const QString measured = QStringLiteral("%1 frames a second over the time given (%2 over the wall time) "
                                            "for %3 of a core")
                                 .arg(perSecond, 0, 'f', 1)
                                 .arg(frames.count / frames.seconds(), 0, 'f', 1)
                                 .arg(cores, 0, 'f', 2);
    qInfo("%s", qPrintable(measured));
    QVERIFY2((perSecond >= 20 || cores >= 0.35) && cores <= 0.5, qPrintable(measured));
}

// Beside the 800 x 600 wallpaper stretched over the window, a GIF of 10
// frames at 100 ms on the keys plays at its own 10 frames a second, and
// the end-of-key preview of a GIF at 80 ms at Normal, Medium and Fast at
// its own 12.5, 25 and 37.5: the keys at 80 % of their own speed or more,
// the preview at 70 % (one window's thread paints both, and on a machine
// kept busy its timers come a little late), Fast faster than Medium, each
// over the time the window's thread was given: where the machine gives it
// less than the painting of all three takes, it shows their frames one
// after another, and its waits for a processor explain the lateness
// (NewFrames). The wallpaper plays meanwhile.
void TestAnimationPlay::smallMoviesKeepTheirSpeedsBesideTheWallpaper()
{
    playWallpaper(gifbytes::ordinary(QSize(800, 600), 40, 8), true);
    if (QTest::currentTestFailed())
        return;
    QMovie *wall = wallpaper()->movie();
    int wallLoops = 0;
    connect(wall, &QMovie::frameChanged, this, [&wallLoops](int n) { wallLoops += n == 0; });
    NewFrames wallFrames(wall, 80);
    windowtesting::FileAnswers answers;
    answers.click(game.get(), QStringLiteral("openImageKeys"),
                  folder.file(QStringLiteral("keys.gif"), gifbytes::ordinary(QSize(200, 100), 10, 10)));
    QMovie &keys = game->pictures.keys.movie;
    QTRY_VERIFY_WITH_TIMEOUT(realFrame(keys.currentImage()), hangMs);
    QTRY_VERIFY_WITH_TIMEOUT(wallLoops >= 2, hangMs);

    // Four seconds of frames at their own speed at least.
    NewFrames keyFrames(&keys, 100);
    keyFrames.restart();
    wallFrames.restart();
    // The wallpaper plays on meanwhile: slowed to its share, however slow
    // its frames are to make, it still shows a few.
    animationtesting::waitUntil([&] { return keyFrames.count >= 40 && wallFrames.count >= 4; }, hangMs);
    QVERIFY2(wallFrames.count >= 4, qPrintable(QString::number(wallFrames.count)));
    const double keysPerSecond = keyFrames.perSecondGiven();

    click(QStringLiteral("options"));
    click(QStringLiteral("menuBrillornKeyboard"));
    answers.click(game.get(), QStringLiteral("openImageFinished"),
                  folder.file(QStringLiteral("preview.gif"), gifbytes::ordinary(QSize(120, 80), 10, 8)));
    auto *shown = widget<QLabel>(QStringLiteral("tnCurrentImage"));
    QTRY_VERIFY_WITH_TIMEOUT(shown->movie() && realFrame(shown->movie()->currentImage()), hangMs);
    QMovie *preview = shown->movie();
    NewFrames previewFrames(preview, 80);
    const QStringList speeds{QStringLiteral("speed1"), QStringLiteral("speed2"), QStringLiteral("speed3")};
    const double own[] = {12.5, 25, 37.5};
    QVector<double> previewPerSecond;
    for (int s = 0; s < 3; ++s) {
        click(speeds.at(s));
        QTRY_VERIFY_WITH_TIMEOUT(preview->state() == QMovie::Running, hangMs);
        previewFrames.restart();
        wallFrames.restart();
        animationtesting::waitUntil([&] { return previewFrames.count >= 4 * own[s] && wallFrames.count >= 4; },
                                    hangMs);
        QVERIFY2(wallFrames.count >= 4, qPrintable(QStringLiteral("%1: %2").arg(speeds.at(s)).arg(wallFrames.count)));
        previewPerSecond.append(previewFrames.perSecondGiven());
    }
    const QString measured = QStringLiteral("keys %1, preview %2, %3 and %4 frames a second over the time given")
                                 .arg(keysPerSecond, 0, 'f', 1)
                                 .arg(previewPerSecond.at(0), 0, 'f', 1)
                                 .arg(previewPerSecond.at(1), 0, 'f', 1)
                                 .arg(previewPerSecond.at(2), 0, 'f', 1);
    qInfo("%s", qPrintable(measured));
    QVERIFY2(keysPerSecond >= 0.8 * 10, qPrintable(measured));
    for (int s = 0; s < 3; ++s)
        QVERIFY2(previewPerSecond.at(s) >= 0.7 * own[s], qPrintable(measured));
    QVERIFY2(previewPerSecond.at(2) > previewPerSecond.at(1) * 1.2, qPrintable(measured));
}

// The 2000 x 2000 recording chosen on all six picture targets at their
// own size (the wallpaper at Normal Size), then the wallpaper stretched and
// back: no turn of the window's takes more than 50 ms of its time on a
// processor (200 where a whole window paints itself or is activated), nor
// sleeps or waits on a lock for long; its waits for a processor are the
// machine's, and bounded loosely. Nothing of the frames' size is made on the window's thread.
void TestAnimationPlay::choosingALargeAnimationEverywhereNeverHoldsTheWindow()
{
    const QStringList targets{QStringLiteral("openImageKeys"),      QStringLiteral("openImageKeypress"),
                              QStringLiteral("openImageHighlight"), QStringLiteral("openImageMouseover"),
                              QStringLiteral("openImageMain"),      QStringLiteral("openImageFinished")};
    const QString gif = folder.file(QStringLiteral("large.gif"), largeRecording());
    open();
    widget<QRadioButton>(QStringLiteral("stretchNo"))->click();
    widget<QRadioButton>(QStringLiteral("normalSize"))->click();
    // The window shown and painted whole first: its first painting is the
    // window's own, no worker's.
    QVERIFY(QTest::qWaitForWindowExposed(game.get()));
    QCoreApplication::processEvents();
    windowtesting::FileAnswers answers;
    TurnWatch turns;
    for (const QString &target : targets) {
        answers.click(game.get(), target, gif);
        turns.note();
    }
    QVERIFY(turns.waitFor([&] { return frames::liveAnimations() == targets.size(); }, hangMs));
    QVERIFY(turns.waitFor([&] { return wallpaper()->movie() && realFrame(wallpaper()->movie()->currentImage()); },
                          hangMs));
    QMovie *movie = wallpaper()->movie();
    NewFrames frames(movie, 80);
    for (bool stretched : {true, false}) {
        // Stretched, or at its own size the part the label shows: the
        // label's size either way.
        frames.restart(wallpaper()->contentsRect().size());
        widget<QRadioButton>(stretched ? QStringLiteral("stretchYes") : QStringLiteral("stretchNo"))->click();
        turns.note();
        QVERIFY(turns.waitFor([&] { return frames.count >= 1; }, hangMs));
    }
    // It plays on a few frames.
    QVERIFY(turns.waitFor([&] { return frames.count >= 5; }, hangMs));
    qInfo("%s", qPrintable(turns.figures()));
    const QString over = turns.overBounds(50 * testsupport::slowdown, 200 * testsupport::slowdown);
    QVERIFY2(over.isEmpty(), qPrintable(over));
}

BRILLORN_TEST_MAIN(TestAnimationPlay)
#include "tst_animationplay.moc"
