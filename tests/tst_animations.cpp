// Animations played on a measured budget: movies show the frames a worker
// decoded and scaled off the window's thread, movies of the same bytes share
// one decode, a costly animation slows down instead of taking the machine,
// a movie waiting for a frame asks again soon, a loop that took longer is
// shown whole, movies that change size show the frames of their last, and
// a window kept busy by showing an animation holds its frames longer. Then
// the window: what its targets play comes made at the size they show.
// (What an animation keeps: tst_animationkeeping; letting go of one:
// tst_animationrelease.)
#include "testsupport.h"
#include "zorimel.h"

#include "animationtesting.h"
#include "frames.h"
#include "framespace.h"
#include "gifbytes.h"
#include "giventime.h"
#include "memorypattern.h"
#include "threadclock.h"
#include "windowtesting.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QLabel>
#include <QMovie>
#include <QRadioButton>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <climits>
#include <memory>
#include <random>
#include <thread>
#include <vector>

namespace {

class GameWindow : public zorimel
{
public:
    using zorimelState::pictures;
};

using animationtesting::decodedFrames;
using animationtesting::frameShown;
using animationtesting::hangMs;
using animationtesting::Played;

// How long the reads of a movie's frames took, as far as the test can time
// them. The toolkit's movie reads its next frame in the event of its own
// timer (its first in the call that starts it) and takes the whole
// milliseconds that read took off the delay the program gave: a delay the
// movie tells is short of the program's by no more than the whole
// milliseconds from the beginning of that event to its frame. Only the
// movie's own timer counts, the one whose event brings it its frames: an
// event of another timer of the window's thread (the test's own waits) is
// none of the movie's time.
class MovieReads : public QObject
{
public:
    // Made before anything else is told of the movie's frames.
    explicit MovieReads(QMovie &movie) : m_movie(movie)
    {
        qApp->installEventFilter(this);
        connect(&movie, &QMovie::frameChanged, this, [this] { frameCame(); });
    }
    ~MovieReads() override { qApp->removeEventFilter(this); }
    MovieReads(const MovieReads &) = delete;
    MovieReads &operator=(const MovieReads &) = delete;

    // Starts the movie: its first read begins in this call.
    void start()
    {
        m_starting = true;
        m_readNs = giventime::wallNs();
        m_movie.start();
        m_starting = false;
    }

    // The whole milliseconds from the beginning of the read that brought
    // the frame shown to `wallNs`.
    int msTaken(qint64 wallNs) const { return int((wallNs - m_readNs) / 1'000'000); }

protected:
    bool eventFilter(QObject *receiver, QEvent *event) override
    {
        if (event->type() == QEvent::Timer && (!m_timer || receiver == m_timer)) {
            m_timerEventOf = receiver;
            m_timerEventNs = giventime::wallNs();
        }
        return false;
    }

private:
    void frameCame()
    {
        if (m_starting)
            return;
        // The first frame a timer's event brings names the movie's timer.
        if (!m_timer)
            m_timer = m_timerEventOf;
        m_readNs = m_timerEventNs;
    }

    QMovie &m_movie;
    const QObject *m_timer = nullptr;
    // The last timer event begun (of the movie's timer, once it is known).
    const QObject *m_timerEventOf = nullptr;
    qint64 m_timerEventNs = 0;
    qint64 m_readNs = 0;
    bool m_starting = false;
};

// A stand-in shown while a frame is made is clear because it was made so,
// not because its memory happened to be.
[[maybe_unused]] const bool memoryFilled = memorypattern::runWithFreshMemoryFilled();

} // namespace

class TestAnimations : public QObject, windowtesting::GameWindowFixture<GameWindow>
{
    Q_OBJECT

    animationtesting::Folder folder;

    QString file(const QString &name, const QByteArray &bytes) { return folder.file(name, bytes); }

private slots:
    void initTestCase() { QVERIFY(memorypattern::freshMemoryIsFilled()); }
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
    void pendingFrameIsAskedForAgainSoon();
    void lateTimersLeaveTheSpeedAsItIs();
    void waitingMovieIsGivenOneStandIn_data();
    void waitingMovieIsGivenOneStandIn();
    void loopHeldLongerIsShownWhole_data();
    void loopHeldLongerIsShownWhole();
    void sizesChangingWhileFramesAreStored();
    void busyWindowHoldsFramesLonger();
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
    QTRY_COMPARE_WITH_TIMEOUT(looped, 94, hangMs);
    QCOMPARE(frames::counts().decoded - before, 6);
    keys.clear();
    QCOMPARE(frames::liveAnimations(), 0);
}

// A GIF whose data costs its decoder thousands of pixels a byte: the worker
// pauses to keep within half a core, and the window's thread spends next
// to nothing on it. Judged once the process has spent a second and a half
// of CPU time: on a loaded machine that takes longer, and the shares come
// out smaller.
void TestAnimations::costlyAnimationKeepsToItsShare()
{
    Played played(gifbytes::longStrings(2'000'000));
    played.movie.start();
    QElapsedTimer wall;
    const qint64 processBefore = animationtesting::processCpuNs();
    const qint64 windowBefore = threadclock::nowNs();
    wall.start();
    animationtesting::waitUntil([&] { return animationtesting::processCpuNs() - processBefore >= 1'500'000'000; },
                                hangMs);
    const double seconds = double(wall.nsecsElapsed());
    const double window = double(threadclock::nowNs() - windowBefore);
    const double workers = double(animationtesting::processCpuNs() - processBefore) - window;
    QVERIFY2(workers < 0.6 * seconds,
             qPrintable(QStringLiteral("the workers took %1 % of a core").arg(100 * workers / seconds, 0, 'f', 0)));
    QVERIFY2(
        window < 0.2 * seconds,
        qPrintable(QStringLiteral("the window's thread took %1 % of a core").arg(100 * window / seconds, 0, 'f', 0)));
    // It plays, slowly: its frames come.
    QTRY_VERIFY_WITH_TIMEOUT(frames::counts().decoded > 0 && played.movie.currentFrameNumber() > 0, hangMs);
}

void TestAnimations::waitingMovieIsGivenOneStandIn_data()
{
    QTest::addColumn<QSize>("shown");   // the movie's scaled size (invalid: the frames' own)
    QTest::addColumn<QSize>("standIn"); // the size of the stand-in it is given

    QTest::newRow("stretched") << QSize(1200, 700) << QSize(1200, 700);
    QTest::newRow("own size") << QSize() << QSize(1, 1);
}

// A movie asks again and again while its first frame is made: each time
// it is given the one clear stand-in, every pixel of it clear whatever its
// memory held before. Shown large (a stretched wallpaper), the stand-in has
// the size the movie shows: the toolkit's movie scales a frame of another
// size than its own on the window's thread, so a smaller stand-in would
// have the window write a frame's worth of memory at every ask. Shown at
// the frames' own size, it is one pixel.
void TestAnimations::waitingMovieIsGivenOneStandIn()
{
    QFETCH(QSize, shown);
    QFETCH(QSize, standIn);
    Played played(gifbytes::ordinary(QSize(300, 200), 4, 2), shown);
    animationtesting::PoolHeld pool; // no frame is made for the movie meanwhile
    QVector<QImage> standIns;
    connect(&played.movie, &QMovie::frameChanged, this, [&] { standIns.append(played.movie.currentImage()); });
    played.movie.start();
    QTRY_VERIFY_WITH_TIMEOUT(standIns.size() >= 4, hangMs);
    played.movie.stop();
    QImage clear(standIn, QImage::Format_ARGB32_Premultiplied);
    clear.fill(Qt::transparent);
    for (int i = 0; i < standIns.size(); ++i) {
        const QImage given = standIns.at(i).convertToFormat(QImage::Format_ARGB32_Premultiplied);
        QVERIFY2(given == clear, qPrintable(QStringLiteral("ask %1 was given %2 x %3, its first pixel #%4")
                                                .arg(i)
                                                .arg(given.width())
                                                .arg(given.height())
                                                .arg(given.isNull() ? 0 : given.pixel(0, 0), 8, 16, QLatin1Char('0'))));
        QVERIFY2(standIns.at(i).constBits() == standIns.first().constBits(),
                 qPrintable(QStringLiteral("ask %1 was given a stand-in of its own").arg(i)));
    }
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
    // is shown while it is made), and how much longer the window held
    // frames as each was given: a busy moment stretches a wait.
    QVector<int> delays;
    QVector<double> stretches;
    // The movie takes the time it spent reading a frame off its delay: at
    // most the time from when its timer was due to when the frame came,
    // which a loaded machine makes long.
    QVector<qint64> late;
    qint64 dueNs = -1;
    connect(&played.movie, &QMovie::frameChanged, this, [&] {
        const qint64 now = giventime::wallNs();
        if (played.movie.currentImage().pixelColor(0, 0).alpha() == 255) {
            delays.append(played.movie.nextFrameDelay());
            stretches.append(frames::windowStretch());
            late.append(dueNs < 0 ? 0 : qMax<qint64>(0, now - dueNs));
        }
        dueNs = now + qint64(played.movie.nextFrameDelay()) * 1'000'000;
    });
    played.movie.start();
    QTRY_VERIFY_WITH_TIMEOUT(delays.size() >= 8, 30000);
    played.movie.stop();
    // The first frame's own, then the second asked for in vain: at 20, 40,
    // 80 and 160 ms, each held longer by the stretch of its moment.
    const QVector<int> waits{20, 40, 80, 160, 160, 160, 160};
    for (int i = 0; i < waits.size(); ++i) {
        const double asked = waits.at(i) * stretches.at(1 + i);
        const double margin = waits.at(i) / 20.0 + 1;
        const int delay = delays.at(1 + i);
        QVERIFY2(delay <= asked + margin && delay >= asked - margin - double(late.at(1 + i)) / 1e6,
                 qPrintable(QStringLiteral("wait %1: %2 ms at a stretch of %3, the frame %4 ms late")
                                .arg(i)
                                .arg(delay)
                                .arg(stretches.at(1 + i))
                                .arg(double(late.at(1 + i)) / 1e6)));
    }
}

// The window's thread held by other work most of the time (it sleeps, so
// that nothing of it counts as painting and the frames are not held
// longer for it): the movie's timer comes late, by up to most of a delay,
// and the movie shows its frames at their own speed all the same, neither
// slower (each late frame would slow it for good) nor faster.
void TestAnimations::lateTimersLeaveTheSpeedAsItIs()
{
    const int count = 10;
    Played played(gifbytes::ordinary(QSize(20, 20), count, 4)); // 25 frames a second
    int shown = 0;
    connect(&played.movie, &QMovie::frameChanged, this, [&shown] { ++shown; });
    played.movie.start();
    // Two loops first: every frame is kept, and no worker sets the pace.
    QTRY_VERIFY_WITH_TIMEOUT(shown >= 2 * count, hangMs);
    // Held for 10 to 35 ms at a time, 2 ms apart: a pattern that never
    // falls in step with the movie's frames.
    std::minstd_rand lengths(7);
    QTimer holder;
    holder.setSingleShot(true);
    connect(&holder, &QTimer::timeout, this, [&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(10 + lengths() % 26));
        holder.start(2);
    });
    holder.start(2);
    const int before = shown;
    const qint64 queuedBefore = giventime::window().queuedNs;
    QElapsedTimer wall;
    wall.start();
    // Four seconds at their own speed.
    QTRY_VERIFY_WITH_TIMEOUT(shown - before >= 100, hangMs);
    const double seconds = double(wall.nsecsElapsed()) / 1e9;
    // Less the time the window's thread waited for a processor.
    const double given = seconds - double(giventime::window().queuedNs - queuedBefore) / 1e9;
    holder.stop();
    const double newFrames = shown - before;
    const QString measured = QStringLiteral("%1 frames a second over the time given, %2 over the wall time")
                                 .arg(newFrames / given, 0, 'f', 1)
                                 .arg(newFrames / seconds, 0, 'f', 1);
    qInfo("%s", qPrintable(measured));
    QVERIFY2(newFrames / given >= 0.9 * 25, qPrintable(measured));
    QVERIFY2(newFrames / seconds <= 1.05 * 25, qPrintable(measured));
}

void TestAnimations::loopHeldLongerIsShownWhole_data()
{
    QTest::addColumn<QSize>("second");
    QTest::addColumn<int>("loopsShown");
    QTest::newRow("twice the size") << QSize(80, 60) << 2;
    // Frames so large that they are surely made after the movie asks.
    QTest::newRow("frames slow to make") << QSize(2400, 1800) << 3;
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
    const int count = 6;
    const QByteArray bytes = gifbytes::ordinary(QSize(40, 30), count, 3);
    const QSize first(40, 30);
    const QVector<QImage> expected = decodedFrames(bytes, second);
    // Every frame of the first size made before the movie starts: its first
    // loop waits for none.
    Played ready(bytes, first);
    ready.movie.start();
    QTRY_VERIFY_WITH_TIMEOUT(ready.movie.currentFrameNumber() == count - 1, hangMs);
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
    QTRY_VERIFY_WITH_TIMEOUT(shown.size() >= loopsShown * count, hangMs);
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
// 300 ms of the window's time at frames of 20 ms), its frames are held
// longer; once the window is idle again, frames keep their own delays.
// The window is busier than the share only where the machine gives it
// more than that: the time the machine gave its thread over the wall time
// from one frame to the next, as the program judges it. So each frame is
// judged on what the machine gave the window before it and before the
// frame before (a moment the program judges may begin there): over 42 % of a
// processor (past the 40 % its painting may take of the share of 45 %),
// frames are held longer than before, up to the most; under 38 %, less
// long, down to their own delays. However loaded the machine, it gives
// the window more or less than that at some frames. Four frames in a row
// that each kept the window half busy or more must have the movie hold
// its frames twice as long. A frame held longer has a longer delay than
// its own. (The movie tells a delay less the time it took to read the
// frame, which a loaded machine makes a few milliseconds: that time is
// counted back.)
void TestAnimations::busyWindowHoldsFramesLonger()
{
    Played played(gifbytes::ordinary(QSize(40, 30), 4, 2));
    bool busy = true;
    // The delay the movie tells for each frame, and the most it took off
    // the one the program gave (the program's is at most their sum).
    MovieReads reads(played.movie);
    QVector<int> delays;
    QVector<int> takenOff;
    // How much longer frames were held as each was given (a judgement no
    // older than that frame).
    QVector<double> stretches;
    // What the machine gave the window's thread from each frame to the
    // next, as shares of the wall time: on a processor, and waiting for one.
    // given[k - 1] is what the window had before frame k was given.
    QVector<double> given;
    QVector<double> queued;
    // (The thread's own clock for the time on a processor, as the program
    // reads it: the system's count lags it by up to a tick.)
    qint64 lastWallNs = -1;
    qint64 lastCpuNs = 0;
    qint64 lastQueuedNs = 0;
    connect(&played.movie, &QMovie::frameChanged, this, [&] {
        const qint64 wallNs = giventime::wallNs();
        const qint64 cpuNs = threadclock::nowNs();
        const qint64 queuedNs = giventime::window().queuedNs;
        if (lastWallNs >= 0) {
            given.append(double(cpuNs - lastCpuNs) / double(wallNs - lastWallNs));
            queued.append(double(queuedNs - lastQueuedNs) / double(wallNs - lastWallNs));
        }
        lastWallNs = wallNs;
        lastCpuNs = cpuNs;
        lastQueuedNs = queuedNs;
        delays.append(played.movie.nextFrameDelay());
        takenOff.append(reads.msTaken(wallNs));
        stretches.append(frames::windowStretch());
        while (busy && threadclock::nowNs() < cpuNs + 300'000'000) {}
    });
    const auto over = [](double g) { return g > 0.42; };
    const auto under = [](double g) { return g < 0.38; };
    const auto busyFourTimes = [&] {
        return given.size() >= 4 && std::all_of(given.end() - 4, given.end(), [](double g) { return g >= 0.5; });
    };
    // A moment the program judges runs from its last judgement, which may
    // lie in the frame before: a frame is judged where the window had more
    // (or less) than that both before it and before the frame before.
    const auto overAt = [&](int k) { return k >= 2 && over(given.at(k - 1)) && over(given.at(k - 2)); };
    const auto underAt = [&](int k) { return k >= 2 && under(given.at(k - 1)) && under(given.at(k - 2)); };
    const auto judged = [&] {
        int n = 0;
        for (int k = 2; k <= given.size(); ++k)
            n += overAt(k) || underAt(k) ? 1 : 0;
        return n;
    };
    reads.start();
    animationtesting::waitUntil([&] { return busyFourTimes() || judged() >= 4; }, hangMs);
    const int count = qMin(stretches.size(), given.size() + 1);
    const QString measured = QStringLiteral("%1 frames, %2 judged; at the last, %3 of a processor given, %4 spent "
                                            "waiting for one")
                                 .arg(count)
                                 .arg(judged())
                                 .arg(given.isEmpty() ? 0.0 : given.last(), 0, 'f', 2)
                                 .arg(queued.isEmpty() ? 0.0 : queued.last(), 0, 'f', 2);
    qInfo("%s", qPrintable(measured));
    QVERIFY2(busyFourTimes() || judged() >= 4, qPrintable(measured));
    for (int k = 1; k < count; ++k) {
        const double before = stretches.at(k - 1);
        const double now = stretches.at(k);
        const double g = given.at(k - 1);
        // A frame held longer is given a longer delay than its own.
        QVERIFY2(now < 1.1 || delays.at(k) + takenOff.at(k) > 20,
                 qPrintable(QStringLiteral("frame %1 held %2 ms (and at most %3 ms the movie took to read it) at a "
                                           "stretch of %4")
                                .arg(k)
                                .arg(delays.at(k))
                                .arg(takenOff.at(k))
                                .arg(now)));
        const QString held = QStringLiteral("frame %1, given %2 of a processor before it: held %3 times its "
                                            "delay, %4 before")
                                 .arg(k)
                                 .arg(g)
                                 .arg(now)
                                 .arg(before);
        if (overAt(k))
            QVERIFY2(now > before || now == frames::mostStretch, qPrintable(held));
        else if (underAt(k))
            QVERIFY2(now < before || now == 1.0, qPrintable(held));
    }
    if (busyFourTimes()) {
        QVERIFY2(stretches.last() >= 2 && delays.last() + takenOff.last() >= 40,
                 qPrintable(QStringLiteral("frames held %1 ms (and at most %2 ms the movie took to read the last) "
                                           "after four frames that kept the window half busy or more")
                                .arg(delays.last())
                                .arg(takenOff.last())));
    }
    busy = false;
    QTRY_VERIFY_WITH_TIMEOUT(frames::windowStretch() == 1.0 && delays.last() == 20, hangMs);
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
    QTRY_COMPARE_WITH_TIMEOUT(keys.currentPixmap().size(), QSize(54, 27), hangMs);
    QTRY_COMPARE_WITH_TIMEOUT(wall.currentPixmap().size(), wallpaper->contentsRect().size(), hangMs);
    // Frames, not the clear stand-in of a frame not made yet.
    QTRY_VERIFY_WITH_TIMEOUT(wall.currentImage().pixelColor(500, 300).alpha() == 255, hangMs);
    widget<QRadioButton>(QStringLiteral("stretchNo"))->click();
    QTRY_COMPARE_WITH_TIMEOUT(wall.currentPixmap().size(), QSize(1000, 500), hangMs);
}

BRILLORN_TEST_MAIN(TestAnimations)
#include "tst_animations.moc"
