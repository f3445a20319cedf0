// What an animation costs the whole program while the game window plays
// it, measured on the process's CPU clock (every thread: the window's, the
// workers', the toolkit's pool): a stretched wallpaper keeps to half a
// core while its frames are made, and nothing of that escapes the
// workers' count; an ordinary animation is kept whole after its first
// loop and then costs only its painting; and the window never waits for a
// worker, choosing large animations on all six targets or closing.
#include "testsupport.h"
#include "zorimel.h"

#include "animationtesting.h"
#include "frames.h"
#include "gifbytes.h"
#include "giventime.h"
#include "picturereader.h"
#include "threadclock.h"
#include "turnwatch.h"
#include "windowtesting.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QMovie>
#include <QRadioButton>
#include <QTimer>

#include <algorithm>

using animationtesting::hangMs;

namespace {

class GameWindow : public zorimel
{
public:
    using zorimelState::pictureReads;
    using zorimelState::pictures;
};

// What the process did over a span: its CPU time, the window thread's, the
// workers' own count, and frames decoded and shown.
struct Span
{
    Span() : wall(), process(animationtesting::processCpuNs()), window(threadclock::nowNs()), counts(frames::counts())
    {
        wall.start();
    }
    QElapsedTimer wall;
    qint64 process;
    qint64 window;
    frames::Counts counts;

    double cores() const { return double(animationtesting::processCpuNs() - process) / double(wall.nsecsElapsed()); }
    // The process's CPU time that neither the window's thread nor the
    // workers' count holds, as a share of a core.
    double uncounted() const
    {
        const qint64 workers = frames::counts().spentNs - counts.spentNs;
        return double(animationtesting::processCpuNs() - process - (threadclock::nowNs() - window) - workers) /
            double(wall.nsecsElapsed());
    }
    qint64 decoded() const { return frames::counts().decoded - counts.decoded; }
    qint64 shown() const { return frames::counts().shown - counts.shown; }
};

} // namespace

class TestAnimationCosts : public QObject, windowtesting::GameWindowFixture<GameWindow>
{
    Q_OBJECT

    animationtesting::Folder folder;

    QString file(const QString &name, const QByteArray &bytes) { return folder.file(name, bytes); }

    // Whether every file chosen was read and its picture taken.
    bool noPictureRead() const
    {
        for (int slot = 0; slot < picturereader::Loads::slotCount; ++slot) {
            if (game->pictureReads.pending(slot))
                return false;
        }
        return true;
    }

    // `gif` as the wallpaper, stretched or not; returns once it plays.
    void playWallpaper(const QString &gif, bool stretched)
    {
        open();
        chooseWallpaper(gif, stretched);
        QTRY_VERIFY_WITH_TIMEOUT(frames::counts().shown > 0 && game->pictures.wallpaperMovie.currentFrameNumber() > 0,
                                 hangMs);
    }

private slots:
    void cleanup()
    {
        close();
        QTRY_COMPARE(frames::liveAnimations(), 0);
        QTRY_COMPARE(frames::liveWorkers(), 0);
    }

    void stretchedWallpaperKeepsToHalfACore_data();
    void stretchedWallpaperKeepsToHalfACore();
    void ordinaryAnimationIsKeptAfterItsFirstLoop();
    void largeWallpaperCostsOnlyItsPaintingAfterItsFirstLoop_data();
    void largeWallpaperCostsOnlyItsPaintingAfterItsFirstLoop();
    void windowNeverWaitsForWorkers_data();
    void windowNeverWaitsForWorkers();
    void everyTargetPlaysBesideTheOthers();
};

void TestAnimationCosts::stretchedWallpaperKeepsToHalfACore_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("delay");
    QTest::newRow("800 x 600 x 40") << QSize(800, 600) << 5;
    QTest::newRow("2000 x 2000 x 40, a screen recording") << QSize(2000, 2000) << 4;
}

// While its frames are decoded and scaled to the window, a stretched
// wallpaper takes at most its share of a core (under half) of the whole
// process, the toolkit's pool and the window's painting included, and it
// plays.
void TestAnimationCosts::stretchedWallpaperKeepsToHalfACore()
{
    QFETCH(QSize, size);
    QFETCH(int, delay);
    playWallpaper(file(QStringLiteral("wallpaper.gif"), gifbytes::ordinary(size, 40, delay)), true);
    const Span span;
    // Half a loop made, and new frames come, however slowly the sanitizers
    // make them; over three seconds at least. A worker keeps its share over
    // windows of a second, and the first begins before the window's
    // painting of its frames is judged: until then the worker takes its
    // whole share beside that painting, and a fast machine makes half a
    // loop in a fifth of a second. Over the first second alone a slow one
    // may read 0.56 of a core; from the second on, the share holds.
    animationtesting::waitUntil(
        [&] { return span.decoded() >= 20 && span.shown() >= 3 && span.wall.elapsed() >= 3000; }, hangMs);
    QVERIFY2(span.decoded() >= 20 && span.shown() >= 3,
             qPrintable(QStringLiteral("%1 frames decoded, %2 shown").arg(span.decoded()).arg(span.shown())));
    // Its share, and a little for the test's own work.
    const double cores = span.cores();
    qInfo("%.3f of a core over %lld ms", cores, qint64(span.wall.elapsed()));
    QVERIFY2(cores <= frames::animationShare + 0.1, qPrintable(QStringLiteral("%1 of a core").arg(cores)));
    // What the workers spent was counted where it was spent: the pool's
    // conversions and scaling for them escape no count.
    QVERIFY2(span.uncounted() < 0.1, qPrintable(QStringLiteral("%1 of a core uncounted").arg(span.uncounted())));
    // Its frames are decoded about once for each shown: the
    // worker may make the frames of a loop kept whole before they show,
    // but never decodes a loop more.
    QVERIFY2(span.decoded() <= qMax<qint64>(span.shown(), 40) + 2,
             qPrintable(QStringLiteral("%1 frames decoded to show %2").arg(span.decoded()).arg(span.shown())));
}

// An ordinary animation at its own size: kept whole once its first loop
// is made, it decodes nothing more and costs its painting, within its
// share (a tenth of a core here; the sanitizers make painting dearer).
void TestAnimationCosts::ordinaryAnimationIsKeptAfterItsFirstLoop()
{
    const qint64 decodedBefore = frames::counts().decoded;
    playWallpaper(file(QStringLiteral("ordinary.gif"), gifbytes::ordinary(QSize(800, 600), 40, 5)), false);
    int loops = 0;
    connect(&game->pictures.wallpaperMovie, &QMovie::frameChanged, this, [&loops](int n) { loops += n == 0; });
    QTRY_VERIFY_WITH_TIMEOUT(loops >= 1, hangMs);
    QCOMPARE(frames::counts().decoded - decodedBefore, 40);
    const Span span;
    // A loop more, however slowly the sanitizers make the painting.
    QTRY_VERIFY_WITH_TIMEOUT(span.shown() >= 40, hangMs);
    QCOMPARE(span.decoded(), 0);
    QVERIFY2(span.cores() <= frames::animationShare + 0.1,
             qPrintable(QStringLiteral("%1 of a core").arg(span.cores())));
}

void TestAnimationCosts::largeWallpaperCostsOnlyItsPaintingAfterItsFirstLoop_data()
{
    QTest::addColumn<bool>("stretched");
    QTest::newRow("stretched") << true;
    QTest::newRow("at its own size") << false;
}

// A 2000 x 2000 screen recording of 40 frames at 25 a second as the
// wallpaper, stretched or at its own size: once its first loop is made,
// its frames are all kept, so it decodes nothing more and costs only the
// window's painting, within its share of a core. At its own size the
// window is given only the part the label shows, as large as stretched:
// its frames are kept as the stretched ones are, and showing one costs the
// window no more. (Whole frames at its own size were too many to keep: they
// were decoded again each loop, and painted whole.) Its speed follows the
// machine's load, and is told, not judged.
void TestAnimationCosts::largeWallpaperCostsOnlyItsPaintingAfterItsFirstLoop()
{
    QFETCH(bool, stretched);
    const qint64 decodedBefore = frames::counts().decoded;
    playWallpaper(file(QStringLiteral("recording.gif"), gifbytes::ordinary(QSize(2000, 2000), 40, 4)), stretched);
    QTRY_VERIFY_WITH_TIMEOUT(frames::counts().decoded - decodedBefore >= 40, hangMs);
    const Span span;
    // Two loops, at its own speed.
    animationtesting::waitUntil([&] { return span.wall.elapsed() >= 3200; }, hangMs);
    const double speed = double(span.shown()) / (double(span.wall.elapsed()) / 1000.0) / 25.0;
    const QString measured = QStringLiteral("%1 of its speed (%2 frames shown in %3 ms), %4 of a core")
                                 .arg(speed, 0, 'f', 2)
                                 .arg(span.shown())
                                 .arg(span.wall.elapsed())
                                 .arg(span.cores(), 0, 'f', 2);
    qInfo("%s", qPrintable(measured));
    QVERIFY2(span.decoded() == 0 && span.shown() > 0,
             qPrintable(QStringLiteral("%1 frames decoded; %2").arg(span.decoded()).arg(measured)));
    QVERIFY2(span.cores() <= frames::animationShare + 0.1, qPrintable(measured));
}

void TestAnimationCosts::windowNeverWaitsForWorkers_data()
{
    QTest::addColumn<QVector<QByteArray>>("gifs"); // one for each target, or one for all
    QTest::newRow("2560 x 1600 x 40 on all six") << QVector<QByteArray>{gifbytes::ordinary(QSize(2560, 1600), 40, 4)};
    QVector<QByteArray> costly;
    for (int t = 0; t < 6; ++t)
        costly.append(gifbytes::longStrings(40'000 + 1'000 * t));
    QTest::newRow("six long-string GIFs") << costly;
}

// Large or costly animations chosen on all six targets, played, chosen
// again, played, then the window closed while a worker waits for the
// toolkit's pool to make a frame: no turn of the window's takes more than
// 50 ms of its time on a processor (200 where a whole window paints itself
// or is activated), nor sleeps or waits on a lock for long, and closing takes under half a second of its time, and as
// long blocked (off the processor by its own doing: a wait for the worker
// would last until the pool is let go of). Letting go of an animation only
// tells its worker to stop: each ends within a piece of its work, and
// decodes no frame after the one it was decoding.
void TestAnimationCosts::windowNeverWaitsForWorkers()
{
    QFETCH(QVector<QByteArray>, gifs);
    const QStringList targets{QStringLiteral("openImageKeys"),      QStringLiteral("openImageKeypress"),
                              QStringLiteral("openImageHighlight"), QStringLiteral("openImageMouseover"),
                              QStringLiteral("openImageMain"),      QStringLiteral("openImageFinished")};
    QStringList files;
    for (int t = 0; t < gifs.size(); ++t)
        files.append(file(QStringLiteral("large%1.gif").arg(t), gifs.at(t)));
    open();
    widget<QRadioButton>(QStringLiteral("stretchYes"))->click();
    // The window shown and painted whole first: its first painting is the
    // window's own (tens of milliseconds for its widgets), no worker's.
    QVERIFY(QTest::qWaitForWindowExposed(game.get()));
    QCoreApplication::processEvents();
    windowtesting::FileAnswers answers;
    TurnWatch turns;
    for (int round = 0; round < 2; ++round) {
        for (int t = 0; t < targets.size(); ++t) {
            answers.click(game.get(), targets.at(t), files.at(t % files.size()));
            turns.note();
        }
        // Every target plays what was chosen last.
        QVERIFY(turns.waitFor([&] { return noPictureRead(); }, hangMs));
        QVERIFY(turns.waitFor([&] { return frames::liveAnimations() == targets.size(); }, hangMs));
        const qint64 shownBefore = frames::counts().shown;
        QVERIFY(turns.waitFor([&] { return frames::counts().shown >= shownBefore + 20; }, hangMs));
    }
    qInfo("%s", qPrintable(turns.figures()));
    const QString over = turns.overBounds(50 * testsupport::slowdown, 200 * testsupport::slowdown);
    QVERIFY2(over.isEmpty(), qPrintable(over));
    QVERIFY(frames::liveWorkers() >= gifs.size());
    // Closed while a worker waits for the toolkit's pool, every thread of
    // which is held: a window that waited for a worker would wait until
    // the pool is let go of.
    animationtesting::PoolHeld pool;
    const qint64 heldAt = frames::counts().decoded;
    // The animations may all be kept whole by now, their workers idle: the
    // wallpaper at its own size is a size of its frames not made yet, which
    // its worker decodes and then waits for the pool to make.
    widget<QRadioButton>(QStringLiteral("stretchNo"))->click();
    QTRY_VERIFY_WITH_TIMEOUT(frames::counts().decoded > heldAt, hangMs);
    const qint64 decodedBefore = frames::counts().decoded;
    const int workers = frames::liveWorkers();
    const giventime::Span closing;
    const qint64 windowBefore = threadclock::nowNs();
    close();
    const double closingCpuMs = double(threadclock::nowNs() - windowBefore) / 1e6;
    const double blockedMs = closing.windowBlockedMs();
    const QString measured = QStringLiteral("closing took %1 ms: %2 ms of the window's time, %3 ms blocked")
                                 .arg(double(closing.elapsedNs()) / 1e6, 0, 'f', 0)
                                 .arg(closingCpuMs, 0, 'f', 0)
                                 .arg(blockedMs, 0, 'f', 0);
    qInfo("%s", qPrintable(measured));
    pool.release();
    QVERIFY2(closingCpuMs <= 500 && blockedMs <= 500, qPrintable(measured));
    QCOMPARE(frames::liveAnimations(), 0);
    // Each worker ends within a piece of its work: it decodes no frame
    // after the one it was decoding.
    QTRY_COMPARE_WITH_TIMEOUT(frames::liveWorkers(), 0, hangMs);
    const qint64 decoded = frames::counts().decoded - decodedBefore;
    QVERIFY2(decoded <= workers,
             qPrintable(QStringLiteral("%1 frames decoded by %2 workers after the window closed")
                            .arg(decoded)
                            .arg(workers)));
}

// One 2560 x 1600 screen recording of 60 frames on all six picture targets,
// the wallpaper at its own size: every target plays, none stands still
// while the others play. The wallpaper's part of the window's size is too
// large to keep a loop of (the five small ones keep theirs), so its worker
// makes its frames as it shows them, at its share, and it plays slower, but
// in proportion, not at nought. (Its frames were held for the worker's time
// times the stretch for painting the others: it stood still for tens of
// seconds.)
void TestAnimationCosts::everyTargetPlaysBesideTheOthers()
{
    const QString gif = file(QStringLiteral("recording.gif"), gifbytes::ordinary(QSize(2560, 1600), 60, 4));
    const QStringList opens{QStringLiteral("openImageKeys"),      QStringLiteral("openImageKeypress"),
                            QStringLiteral("openImageHighlight"), QStringLiteral("openImageMouseover"),
                            QStringLiteral("openImageFinished"),  QStringLiteral("openImageMain")};
    // The labels whose movies are counted: the end-of-key animation's
    // preview takes its movie when its page is shown, and plays beside
    // them unseen.
    const QStringList labels{QStringLiteral("displayKeys"), QStringLiteral("displayKeypress"),
                             QStringLiteral("displayHighlight"), QStringLiteral("displayMouseover"),
                             QStringLiteral("wallpaper")};
    open();
    widget<QRadioButton>(QStringLiteral("stretchNo"))->click();
    QVERIFY(QTest::qWaitForWindowExposed(game.get()));
    // The window's thread busy for a fifth of its time besides, as it is
    // with other work on a loaded machine: its time is split among the
    // animations it gives frames to, by their pixels.
    QTimer busy;
    connect(&busy, &QTimer::timeout, this, [] {
        const qint64 until = threadclock::nowNs() + 8'000'000;
        while (threadclock::nowNs() < until) {
        }
    });
    busy.start(40);
    windowtesting::FileAnswers answers;
    for (const QString &button : opens)
        answers.click(game.get(), button, gif);
    QTRY_VERIFY_WITH_TIMEOUT(noPictureRead(), hangMs);
    QTRY_VERIFY_WITH_TIMEOUT(frames::liveAnimations() == opens.size(), hangMs);
    QCoreApplication::processEvents();
    // The frames each target's movie shows from now on: new ones, not the
    // last one given again while the next is made.
    QVector<int> shown(labels.size(), 0);
    QVector<int> last(labels.size(), -1);
    for (int t = 0; t < labels.size(); ++t) {
        QMovie *movie = widget<QLabel>(labels.at(t))->movie();
        QVERIFY2(movie, qPrintable(labels.at(t)));
        connect(movie, &QMovie::frameChanged, this, [&shown, &last, t](int n) {
            shown[t] += n != last.at(t);
            last[t] = n;
        });
    }
    const int wallpaper = labels.size() - 1;
    const auto othersShown = [&] { return *std::min_element(shown.begin(), shown.begin() + wallpaper); };
    // Once the others have shown 40 frames each, they show 200 more,
    // however slowly the machine makes them: the wallpaper shows a tenth
    // as many at least (a standstill shows a few at most). Six workers
    // decode their first loops at a sixth of the animations' share each,
    // which takes a minute here: the waits allow a slower machine that.
    animationtesting::waitUntil([&] { return othersShown() >= 40; }, 2 * hangMs);
    QVERIFY2(othersShown() >= 40, "40 frames shown by each of the others");
    shown.fill(0);
    animationtesting::waitUntil([&] { return othersShown() >= 200; }, 2 * hangMs);
    QStringList counts;
    for (int t = 0; t < labels.size(); ++t)
        counts.append(QStringLiteral("%1 %2").arg(labels.at(t)).arg(shown.at(t)));
    const QString measured = counts.join(QStringLiteral(", "));
    qInfo("frames shown: %s", qPrintable(measured));
    QVERIFY2(othersShown() >= 200, qPrintable(measured));
    QVERIFY2(shown.at(wallpaper) >= 20, qPrintable(measured));
}

BRILLORN_TEST_MAIN(TestAnimationCosts)
#include "tst_animationcosts.moc"
