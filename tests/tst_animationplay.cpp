// What a user sees animations play in the game window: a wallpaper whose
// size mode changes goes on at once, also after the window was kept busy;
// a large one plays at Normal Size at a speed its cost explains; a light
// one stretched over the window plays at its own speed, on a loaded
// machine too; the small movies of the keys and of the end-of-key preview
// keep their own speeds beside a stretched wallpaper; and choosing a large
// animation everywhere never holds the window.
#include "testsupport.h"
#include "zorimel.h"

#include "animationtesting.h"
#include "frames.h"
#include "gifbytes.h"
#include "threadclock.h"
#include "windowtesting.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QMovie>
#include <QRadioButton>
#include <QThread>
#include <QTimer>

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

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
// before it, at `size` where that is valid. When the last came, and how
// many since counting began.
class NewFrames : public QObject
{
public:
    explicit NewFrames(QMovie *movie) : m_movie(movie)
    {
        m_clock.start();
        connect(movie, &QMovie::frameChanged, this, [this] { seen(); });
    }

    QSize size;
    int count = 0;
    qint64 lastMs = -1; // on the clock below

    // Counts from now, at `wanted` (invalid: any size).
    void restart(const QSize &wanted = QSize())
    {
        size = wanted;
        count = 0;
        m_clock.restart();
        lastMs = -1;
    }
    qint64 elapsedMs() const { return m_clock.elapsed(); }

private:
    void seen()
    {
        const QImage image = m_movie->currentImage();
        if (!realFrame(image) || image == m_last)
            return;
        m_last = image;
        if (size.isValid() && image.size() != size)
            return;
        ++count;
        lastMs = m_clock.elapsed();
    }

    QMovie *m_movie;
    QImage m_last;
    QElapsedTimer m_clock;
};

// The CPU time the window's thread spends without coming back to its
// event loop, noted at every turn of a timer of 5 ms: the longest is the
// longest the window made a user wait, on any machine load.
class TurnWatch
{
public:
    TurnWatch()
    {
        m_last = threadclock::nowNs();
        m_timer.setTimerType(Qt::PreciseTimer);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { note(); });
        m_timer.start(5);
    }
    void note()
    {
        const qint64 now = threadclock::nowNs();
        m_longest = qMax(m_longest, now - m_last);
        m_last = now;
    }
    double longestMs() const { return double(m_longest) / 1e6; }

private:
    QTimer m_timer;
    qint64 m_last = 0;
    qint64 m_longest = 0;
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
        connect(movie, &QMovie::frameChanged, this, [eachNs] {
            const qint64 until = threadclock::nowNs() + eachNs;
            while (threadclock::nowNs() < until) {}
        });
    }
};

// Shares of a core over a span: the process's, less the test's own busy
// threads.
struct Span
{
    explicit Span(const BusyLoops *busyLoops = nullptr)
        : loops(busyLoops), process(animationtesting::processCpuNs()), busy(busyLoops ? busyLoops->spentNs() : 0)
    {
        wall.start();
    }
    const BusyLoops *loops;
    QElapsedTimer wall;
    qint64 process;
    qint64 busy;

    double seconds() const { return double(wall.nsecsElapsed()) / 1e9; }
    double cores() const
    {
        const qint64 others = loops ? loops->spentNs() - busy : 0;
        return double(animationtesting::processCpuNs() - process - others) / double(wall.nsecsElapsed());
    }
};

// Lets `movie` play for `ms` of wall time: the span frames are counted
// over.
void playFor(int ms)
{
    QElapsedTimer played;
    played.start();
    while (played.elapsed() < ms)
        QTest::qWait(20);
}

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
        widget<QRadioButton>(stretched ? QStringLiteral("stretchYes") : QStringLiteral("stretchNo"))->click();
        windowtesting::FileAnswers answers;
        answers.click(game.get(), QStringLiteral("openImageMain"), folder.file(QStringLiteral("wallpaper.gif"), bytes));
        QTRY_VERIFY_WITH_TIMEOUT(wallpaper()->movie() && realFrame(wallpaper()->movie()->currentImage()), 60000);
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
// leaves no lasting mark on how soon.
void TestAnimationPlay::newFrameSoonAfterEverySizeSwitch()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, busyFirst);
    playWallpaper(bytes, false);
    if (QTest::currentTestFailed())
        return;
    QMovie *movie = wallpaper()->movie();
    const QSize natural = movie->currentImage().size();
    NewFrames frames(movie);
    QTRY_VERIFY_WITH_TIMEOUT(frames.count >= 2, 60000);
    bool stretched = false;
    for (int s = 1; s <= 5; ++s) {
        if (busyFirst) {
            // 40 ms of the window's own time at every frame, for a second.
            BusyWindow busy(movie, 40'000'000);
            playFor(1000);
        }
        stretched = !stretched;
        const QSize size = shownSize(stretched, natural);
        frames.restart(size);
        widget<QRadioButton>(stretched ? QStringLiteral("stretchYes") : QStringLiteral("stretchNo"))->click();
        QTRY_VERIFY_WITH_TIMEOUT(frames.count >= 1, 60000);
        QVERIFY2(frames.lastMs <= 1000 * testsupport::slowdown,
                 qPrintable(QStringLiteral("switch %1 (%2): the first new frame after %3 ms")
                                .arg(s)
                                .arg(stretched ? "Stretch" : "Normal Size")
                                .arg(frames.lastMs)));
        // It plays on at that size.
        QTRY_VERIFY_WITH_TIMEOUT(frames.count >= 3, 60000);
    }
}

// The 2000 x 2000 recording at Normal Size, stretched and back: it plays
// at 5 frames a second or more (12.5 its own), or, where this machine cannot
// make them that fast within its share, spends about its share doing so;
// never a frame or two a second while the program idles.
void TestAnimationPlay::largeAnimationPlaysOnAfterSwitchingBack()
{
    playWallpaper(largeRecording(), false);
    if (QTest::currentTestFailed())
        return;
    QMovie *movie = wallpaper()->movie();
    const QSize natural = movie->currentImage().size();
    NewFrames frames(movie);
    frames.restart(shownSize(true, natural));
    widget<QRadioButton>(QStringLiteral("stretchYes"))->click();
    QTRY_VERIFY_WITH_TIMEOUT(frames.count >= 1, 60000);
    frames.restart(natural);
    widget<QRadioButton>(QStringLiteral("stretchNo"))->click();
    QTRY_VERIFY_WITH_TIMEOUT(frames.count >= 1, 60000);
    frames.restart(natural);
    const Span span;
    playFor(5000);
    const double perSecond = frames.count / span.seconds();
    const double cores = span.cores();
    qInfo("%.1f frames a second for %.2f of a core", perSecond, cores);
    QVERIFY2(perSecond >= 5 || cores >= 0.4,
             qPrintable(QStringLiteral("%1 frames a second for %2 of a core").arg(perSecond).arg(cores)));
}

void TestAnimationPlay::lightAnimationStretchedPlaysAtItsOwnSpeed_data()
{
    QTest::addColumn<int>("busyLoops");
    QTest::newRow("idle machine") << 0;
    QTest::newRow("beside six busy loops") << 6;
}

// 1000 x 500 at 8 frames of 40 ms stretched over the window: after its
// first loop it costs its painting alone, within half a core, and plays
// at its own 25 frames a second (20 or more), also while other programs
// keep the machine busy. Where painting a frame costs more than its share
// allows (the sanitizers make it several times dearer), it is slowed only
// as far as it spends its share, not to a share of the window's.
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
    QTRY_VERIFY_WITH_TIMEOUT(loops >= 2, 60000);
    const BusyLoops loaded(busyLoops);
    NewFrames frames(movie);
    frames.restart(wallpaper()->contentsRect().size());
    const Span span(&loaded);
    playFor(4000);
    const double perSecond = frames.count / span.seconds();
    const double cores = span.cores();
    QVERIFY2((perSecond >= 20 || cores >= 0.35) && cores <= 0.5,
             qPrintable(QStringLiteral("%1 frames a second for %2 of a core").arg(perSecond).arg(cores)));
}

// Beside the 800 x 600 wallpaper stretched over the window, a GIF of 10
// frames at 100 ms on the keys plays at its own 10 frames a second, and
// the end-of-key preview of a GIF at 80 ms at Normal, Medium and Fast at
// its own 12.5, 25 and 37.5: the keys at 80 % of their own speed or more,
// the preview at 70 % (one window's thread paints both, and on a machine
// kept busy its timers come a little late), Fast faster than Medium. The
// wallpaper plays meanwhile.
void TestAnimationPlay::smallMoviesKeepTheirSpeedsBesideTheWallpaper()
{
    playWallpaper(gifbytes::ordinary(QSize(800, 600), 40, 8), true);
    if (QTest::currentTestFailed())
        return;
    QMovie *wall = wallpaper()->movie();
    int wallLoops = 0;
    connect(wall, &QMovie::frameChanged, this, [&wallLoops](int n) { wallLoops += n == 0; });
    NewFrames wallFrames(wall);
    windowtesting::FileAnswers answers;
    answers.click(game.get(), QStringLiteral("openImageKeys"),
                  folder.file(QStringLiteral("keys.gif"), gifbytes::ordinary(QSize(200, 100), 10, 10)));
    QMovie &keys = game->pictures.keys.movie;
    QTRY_VERIFY_WITH_TIMEOUT(realFrame(keys.currentImage()), 60000);
    QTRY_VERIFY_WITH_TIMEOUT(wallLoops >= 2, 60000);

    NewFrames keyFrames(&keys);
    wallFrames.restart();
    Span span;
    playFor(4000);
    QVERIFY2(wallFrames.count >= 4, qPrintable(QString::number(wallFrames.count)));
    const double keysPerSecond = keyFrames.count / span.seconds();

    click(QStringLiteral("options"));
    click(QStringLiteral("menuBrillornKeyboard"));
    answers.click(game.get(), QStringLiteral("openImageFinished"),
                  folder.file(QStringLiteral("preview.gif"), gifbytes::ordinary(QSize(120, 80), 10, 8)));
    auto *shown = widget<QLabel>(QStringLiteral("tnCurrentImage"));
    QTRY_VERIFY_WITH_TIMEOUT(shown->movie() && realFrame(shown->movie()->currentImage()), 60000);
    QMovie *preview = shown->movie();
    NewFrames previewFrames(preview);
    const QStringList speeds{QStringLiteral("speed1"), QStringLiteral("speed2"), QStringLiteral("speed3")};
    QVector<double> previewPerSecond;
    for (const QString &speed : speeds) {
        click(speed);
        QTRY_VERIFY_WITH_TIMEOUT(preview->state() == QMovie::Running, 20000);
        previewFrames.restart();
        wallFrames.restart();
        span = Span();
        playFor(4000);
        QVERIFY2(wallFrames.count >= 4, qPrintable(QStringLiteral("%1: %2").arg(speed).arg(wallFrames.count)));
        previewPerSecond.append(previewFrames.count / span.seconds());
    }
    const QString measured = QStringLiteral("keys %1, preview %2, %3 and %4 frames a second")
                                 .arg(keysPerSecond, 0, 'f', 1)
                                 .arg(previewPerSecond.at(0), 0, 'f', 1)
                                 .arg(previewPerSecond.at(1), 0, 'f', 1)
                                 .arg(previewPerSecond.at(2), 0, 'f', 1);
    QVERIFY2(keysPerSecond >= 0.8 * 10, qPrintable(measured));
    const double own[] = {12.5, 25, 37.5};
    for (int s = 0; s < 3; ++s)
        QVERIFY2(previewPerSecond.at(s) >= 0.7 * own[s], qPrintable(measured));
    QVERIFY2(previewPerSecond.at(2) > previewPerSecond.at(1) * 1.2, qPrintable(measured));
}

// The 2000 x 2000 recording chosen on all six picture targets at their
// own size (the wallpaper at Normal Size), then the wallpaper stretched and
// back: no turn of the window's takes more than 50 ms of its own time.
// Nothing of the frames' size is made on the window's thread.
void TestAnimationPlay::choosingALargeAnimationEverywhereNeverHoldsTheWindow()
{
    const QStringList targets{QStringLiteral("openImageKeys"),      QStringLiteral("openImageKeypress"),
                              QStringLiteral("openImageHighlight"), QStringLiteral("openImageMouseover"),
                              QStringLiteral("openImageMain"),      QStringLiteral("openImageFinished")};
    const QString gif = folder.file(QStringLiteral("large.gif"), largeRecording());
    open();
    widget<QRadioButton>(QStringLiteral("stretchNo"))->click();
    widget<QRadioButton>(QStringLiteral("normalSize"))->click();
    windowtesting::FileAnswers answers;
    TurnWatch turns;
    for (const QString &target : targets) {
        answers.click(game.get(), target, gif);
        turns.note();
    }
    QTRY_VERIFY_WITH_TIMEOUT(frames::liveAnimations() == targets.size(), 60000);
    QTRY_VERIFY_WITH_TIMEOUT(wallpaper()->movie() && realFrame(wallpaper()->movie()->currentImage()), 60000);
    QMovie *movie = wallpaper()->movie();
    NewFrames frames(movie);
    for (bool stretched : {true, false}) {
        frames.restart(stretched ? wallpaper()->contentsRect().size() : QSize(2000, 2000));
        widget<QRadioButton>(stretched ? QStringLiteral("stretchYes") : QStringLiteral("stretchNo"))->click();
        turns.note();
        QTRY_VERIFY_WITH_TIMEOUT(frames.count >= 1, 60000);
    }
    playFor(1000);
    QVERIFY2(turns.longestMs() <= 50 * testsupport::slowdown,
             qPrintable(QStringLiteral("a turn of %1 ms").arg(turns.longestMs())));
}

BRILLORN_TEST_MAIN(TestAnimationPlay)
#include "tst_animationplay.moc"
