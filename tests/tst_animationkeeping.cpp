// What an animation keeps, and how often its frames are decoded: a large
// one keeps only a few frames ahead of the one shown and decodes them once
// a loop for every movie, the ones behind its worker skipping ahead to it
// instead of driving passes of their own; one that fits is kept whole, at
// a new size too, in the room the old one gave back; and the frames kept
// across all animations stay within one budget.
#include "testsupport.h"

#include "animationtesting.h"
#include "frames.h"
#include "gifbytes.h"

#include <QMovie>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <memory>
#include <vector>

using animationtesting::decodedFrames;
using animationtesting::hangMs;
using animationtesting::Played;

// How far a movie has played along the frames of a numbered animation
// (gifbytes::numbered()) that its worker decodes over and over: the frames
// it has moved on by since it began, a loop counted wherever the number
// shown falls (a movie skipping ahead may leave the last frames of a loop
// unshown, or its first).
class Progress
{
public:
    Progress(QMovie &movie, int count) : m_count(count)
    {
        QObject::connect(&movie, &QMovie::frameChanged, &m_context, [this, &movie] {
            const int n = gifbytes::numberShown(movie.currentImage());
            if (n < 0 || n == m_last)
                return;
            if (n < m_last)
                ++m_loops;
            m_last = n;
        });
    }
    int loops() const { return m_loops; }
    qint64 at() const { return m_last < 0 ? 0 : qint64(m_loops) * m_count + m_last; }

private:
    const int m_count;
    int m_loops = 0;
    int m_last = -1;
    QObject m_context; // the connection, gone with the tracker
};

class TestAnimationKeeping : public QObject
{
    Q_OBJECT

private slots:
    void cleanup()
    {
        QTRY_COMPARE(frames::liveAnimations(), 0);
        QTRY_COMPARE(frames::liveWorkers(), 0);
    }

    void largeFramesAreKeptAFewAtATime();
    void onePassServesEveryMovie();
    void largeAnimationPlaysAgainWhenRestarted();
    void keptWholeAgainAfterASizeChange();
    void keptFramesStayWithinOneBudget();
    void newSizeIsKeptWholeWithoutAnotherPass();
    void moviesBehindTheWorkerDriveNoPassOfTheirOwn();
    void movieGoingBackAfterThePassEndedPlaysOn();
    void largeSizeAfterAKeptOnePlaysOn();
    void framesOfAnEmptyScreenAreCountedAtTheirSize_data();
    void framesOfAnEmptyScreenAreCountedAtTheirSize();
};

// Frames that take more than the budget at the size shown: only those
// around the one shown are held, decoded again as the movie loops, and the
// movie still shows them in order.
void TestAnimationKeeping::largeFramesAreKeptAFewAtATime()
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
    QTRY_VERIFY_WITH_TIMEOUT(shown.size() >= 20, hangMs);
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
void TestAnimationKeeping::onePassServesEveryMovie()
{
    const int count = 12;
    const QByteArray bytes = gifbytes::numbered(QSize(40, 40), count, 2);
    // 23 and 21 MB a frame: neither size can keep its frames.
    Played first(bytes, QSize(2400, 2400));
    Played second(bytes, QSize(2300, 2300));
    Progress firstProgress(first.movie, count);
    Progress secondProgress(second.movie, count);
    first.movie.start();
    QTRY_VERIFY_WITH_TIMEOUT(firstProgress.at() >= count / 2, hangMs);
    second.movie.start();
    QTRY_VERIFY_WITH_TIMEOUT(firstProgress.loops() >= 2 && secondProgress.loops() >= 1, hangMs);
    const qint64 firstBefore = firstProgress.at();
    const qint64 secondBefore = secondProgress.at();
    const qint64 decodedBefore = frames::counts().decoded;
    const auto most = [&] { return qMax(firstProgress.at() - firstBefore, secondProgress.at() - secondBefore); };
    const auto fewest = [&] { return qMin(firstProgress.at() - firstBefore, secondProgress.at() - secondBefore); };
    const auto off = [&] { return std::abs(frames::counts().decoded - decodedBefore - most()); };
    // About a frame decoded for each the movie ahead moves on by (it is
    // given the few a view keeps ahead of it, 8 at the most, and the one
    // under way). Each movie driving passes of its own decodes the loop
    // again for the other; one made to go back with the worker moves on
    // by frames it never played.
    const qint64 few = 12;
    QTRY_VERIFY_WITH_TIMEOUT(fewest() >= 4 * count || off() > few + count, hangMs);
    const qint64 decoded = frames::counts().decoded - decodedBefore;
    const qint64 furthest = most();
    qInfo("%lld frames decoded while the movie ahead moved on %lld", decoded, furthest);
    QVERIFY2(std::abs(decoded - furthest) <= few,
             qPrintable(QStringLiteral("%1 frames decoded while the movie ahead moved on %2").arg(decoded).arg(furthest)));
}

// A movie of a large animation stopped in the middle and started again
// asks for its first frame while the worker is further on: it plays on.
void TestAnimationKeeping::largeAnimationPlaysAgainWhenRestarted()
{
    Played played(gifbytes::ordinary(QSize(40, 40), 12, 2), QSize(2400, 2400));
    played.movie.start();
    QTRY_VERIFY_WITH_TIMEOUT(played.movie.currentFrameNumber() >= 6, hangMs);
    played.movie.stop();
    played.movie.start();
    const qint64 shown = frames::counts().shown;
    QTRY_VERIFY_WITH_TIMEOUT(frames::counts().shown >= shown + 4, hangMs);
}

// An animation kept whole at one size, shown at another: the room the
// first size held is given back, and the new size is kept whole too.
void TestAnimationKeeping::keptWholeAgainAfterASizeChange()
{
    const int count = 40;
    Played played(gifbytes::ordinary(QSize(80, 60), count, 2), QSize(1211, 695)); // 135 MB in all
    int loops = 0;
    connect(&played.movie, &QMovie::frameChanged, this, [&loops](int n) { loops += n == 0; });
    played.movie.start();
    QTRY_VERIFY_WITH_TIMEOUT(loops >= 2, hangMs);
    played.movie.setScaledSize(QSize(1210, 695));
    QTRY_VERIFY_WITH_TIMEOUT(loops >= 5, hangMs);
    const qint64 decoded = frames::counts().decoded;
    QTRY_VERIFY_WITH_TIMEOUT(loops >= 7, hangMs);
    QCOMPARE(frames::counts().decoded, decoded);
}

// Three animations, each of which its frames at the size shown (20 of 3 MB)
// would keep whole alone: the frames kept across them all never take more
// than the one budget, the third keeping a few at a time.
void TestAnimationKeeping::keptFramesStayWithinOneBudget()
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
    QTRY_VERIFY_WITH_TIMEOUT(*std::min_element(loops.begin(), loops.end()) >= 3, hangMs);
    mostKept = qMax(mostKept, frames::counts().keptBytes);
    QVERIFY2(mostKept <= frames::keptFramesBudget, qPrintable(QStringLiteral("%1 MB kept").arg(mostKept >> 20)));
}

// An animation kept whole at one size changes size while its worker is in
// the middle of its first pass: the new size is kept whole at once, in the
// room the old one gave back, so the worker makes the rest of this pass
// and the frames before it, and never another pass for frames it let go
// of.
void TestAnimationKeeping::newSizeIsKeptWholeWithoutAnotherPass()
{
    const int count = 40;
    // 1000 x 800: frames that take the worker a while to decode. 135 MB
    // at either size, so both never fit.
    const QByteArray bytes = gifbytes::ordinary(QSize(1000, 800), count, 2);
    // The size changes at the first frame shown. A window held back long
    // enough (a loaded machine) may show it only once the worker is far
    // into its pass: that run is let go of and the animation played
    // afresh, until the change comes in the first half of the pass.
    for (int tries = 1;; ++tries) {
        const qint64 decodedBefore = frames::counts().decoded;
        auto played = std::make_unique<Played>(bytes, QSize(1211, 695));
        int loops = 0;
        qint64 atChange = -1;
        connect(&played->movie, &QMovie::frameChanged, this, [&](int n) {
            loops += n == 0;
            if (atChange < 0 && played->movie.currentImage().pixelColor(600, 300).alpha() == 255) {
                atChange = frames::counts().decoded - decodedBefore;
                // As the window changes a playing movie's size: the new
                // size is asked for at once. (Set on the movie alone, it
                // would be asked for only once the frame shown, which may
                // be held long, is over, and the worker would go on making
                // frames for the old size meanwhile.)
                frames::setShownSize(played->movie, QSize(1210, 695));
            }
        });
        played->movie.start();
        QTRY_VERIFY_WITH_TIMEOUT(atChange >= 0, hangMs);
        if (atChange >= count / 2) {
            QVERIFY2(tries < 5, qPrintable(QStringLiteral("the first frame shown only after %1 decoded, %2 times")
                                               .arg(atChange)
                                               .arg(tries)));
            played.reset();
            QTRY_COMPARE_WITH_TIMEOUT(frames::liveAnimations(), 0, hangMs);
            continue;
        }
        QTRY_VERIFY_WITH_TIMEOUT(loops >= 4, hangMs);
        // The frames made before the change, the rest of the pass at the
        // new size, and the new size's frames before the change: the
        // count and the one frame the worker may have been making at the
        // old size when the size changed. Another pass makes 40 more.
        const qint64 decoded = frames::counts().decoded - decodedBefore;
        QVERIFY2(decoded <= atChange + count + 1,
                 qPrintable(QStringLiteral("%1 frames decoded for %2 at two sizes, %3 of them before the change")
                                .arg(decoded)
                                .arg(count)
                                .arg(atChange)));
        return;
    }
}

// Three movies of one animation too large to keep, at three sizes, started
// a third of a loop apart: the ones behind the worker skip ahead to where
// it is; none makes it begin again for frames it has passed.
void TestAnimationKeeping::moviesBehindTheWorkerDriveNoPassOfTheirOwn()
{
    const int count = 60;
    const QByteArray bytes = gifbytes::numbered(QSize(40, 40), count, 2);
    std::vector<std::unique_ptr<Played>> movies;
    std::vector<std::unique_ptr<Progress>> progress;
    for (int m = 0; m < 3; ++m) {
        // 3.2 MB a frame, 194 MB and more in all: none keeps them.
        movies.push_back(std::make_unique<Played>(bytes, QSize(900 + 10 * m, 900)));
        progress.push_back(std::make_unique<Progress>(movies.back()->movie, count));
    }
    // A third of a loop apart, as the worker goes.
    const qint64 startedAt = frames::counts().decoded;
    for (int m = 0; m < 3; ++m) {
        movies[size_t(m)]->movie.start();
        QTRY_VERIFY_WITH_TIMEOUT(frames::counts().decoded - startedAt >= count / 3 * (m + 1), hangMs);
    }
    // Each has come round once: the ones behind have caught up.
    const auto fewestLoops = [&] {
        int least = INT_MAX;
        for (const auto &p : progress)
            least = qMin(least, p->loops());
        return least;
    };
    QTRY_VERIFY_WITH_TIMEOUT(fewestLoops() >= 1, hangMs);
    const qint64 decodedBefore = frames::counts().decoded;
    std::vector<qint64> before;
    for (const auto &p : progress)
        before.push_back(p->at());
    const auto moved = [&](size_t m) { return progress[m]->at() - before[m]; };
    const auto most = [&] { return std::max({moved(0), moved(1), moved(2)}); };
    const auto fewest = [&] { return std::min({moved(0), moved(1), moved(2)}); };
    const auto decoded = [&] { return frames::counts().decoded - decodedBefore; };
    // The worker makes the frames the movie furthest on goes on to, and
    // at most the few a view keeps ahead of its movie (8 at the most) and
    // the one under way beyond them: it never decodes far more frames than
    // that movie moves on by, nor far fewer. A movie that makes it begin
    // again goes back with it, counted as a loop it did not play; movies
    // waiting for passes of their own leave frames decoded that none moves
    // on by. The test ends as soon as either is a loop off.
    const auto off = [&] { return std::abs(decoded() - most()); };
    const qint64 few = 12;
    QTRY_VERIFY_WITH_TIMEOUT(fewest() >= 4 * count || off() > few + count, hangMs);
    const qint64 made = decoded();
    const qint64 furthest = most();
    qInfo("%lld frames decoded while the movie furthest on moved on %lld", made, furthest);
    QVERIFY2(std::abs(made - furthest) <= few,
             qPrintable(QStringLiteral("%1 frames decoded while the movie furthest on moved on %2")
                            .arg(made)
                            .arg(furthest)));
}

// A movie of an animation too large to keep plays up to one of its last
// frames, for which the worker ends its pass, then goes back to its first
// frames: the worker begins again for it, and it plays on.
void TestAnimationKeeping::movieGoingBackAfterThePassEndedPlaysOn()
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
    QTRY_VERIFY_WITH_TIMEOUT(played.movie.state() == QMovie::NotRunning, hangMs);
    // The worker made the last frame too, and stopped at the end of its
    // pass.
    QTRY_COMPARE_WITH_TIMEOUT(frames::counts().decoded - decodedBefore, qint64(count), hangMs);
    QElapsedTimer waited;
    waited.start();
    bool shown = false;
    for (int n = 0; !shown && waited.elapsed() < hangMs; n = 1 - n) {
        played.movie.jumpToFrame(n);
        shown = first.contains(played.movie.currentImage());
        QTest::qWait(5);
    }
    QVERIFY(shown);
}

// A movie kept whole at one size, its worker resting at the end of its
// pass, is shown at a size too large to keep: the worker begins a pass
// again for it, and it plays on.
void TestAnimationKeeping::largeSizeAfterAKeptOnePlaysOn()
{
    const int count = 12;
    Played played(gifbytes::ordinary(QSize(40, 40), count, 2), QSize(400, 300));
    int loops = 0;
    connect(&played.movie, &QMovie::frameChanged, this, [&loops](int n) { loops += n == 0; });
    played.movie.start();
    QTRY_VERIFY_WITH_TIMEOUT(loops >= 3, hangMs);
    const qint64 shownBefore = frames::counts().shown;
    played.movie.setScaledSize(QSize(2000, 2000)); // 16 MB a frame, 192 MB in all
    QTRY_VERIFY_WITH_TIMEOUT(frames::counts().shown >= shownBefore + 2 * count, hangMs);
}

void TestAnimationKeeping::framesOfAnEmptyScreenAreCountedAtTheirSize_data()
{
    QTest::addColumn<QSize>("screen");
    QTest::addColumn<QRect>("frame");
    const QRect whole(0, 0, 1900, 1900);
    QTest::newRow("the screen set") << QSize(1900, 1900) << whole;
    QTest::newRow("no screen") << QSize(0, 0) << whole;
    QTest::newRow("no screen, the frame placed on it") << QSize(0, 0) << QRect(100, 60, 1800, 1840);
    QTest::newRow("no width") << QSize(0, 1900) << whole;
    QTest::newRow("no height") << QSize(1900, 0) << whole;
}

// An animation whose logical screen leaves a side empty, as some writers
// leave it, is shown at its first frame's extent: its frames, at their own
// size, are counted at that size. Sixteen of 14.4 MB do not fit in the
// budget, so a few are kept at a time; and a movie waiting for a frame
// the worker cannot make yet shows its last one meanwhile.
void TestAnimationKeeping::framesOfAnEmptyScreenAreCountedAtTheirSize()
{
    QFETCH(QSize, screen);
    QFETCH(QRect, frame);
    const int count = 16;
    const QSize shown(1900, 1900);
    const qint64 frameBytes = qint64(shown.width()) * shown.height() * 4;
    const qint64 decodedBefore = frames::counts().decoded;
    Played played(gifbytes::gif(screen, gifbytes::frames(count, frame, 4)));
    qint64 mostKept = 0;
    int framesShown = 0;
    QVector<QSize> otherSizes; // shown after a frame of its size
    connect(&played.movie, &QMovie::frameChanged, this, [&] {
        mostKept = qMax(mostKept, frames::counts().keptBytes);
        const QSize size = played.movie.currentImage().size();
        if (size == shown)
            ++framesShown;
        else if (framesShown > 0)
            otherSizes.append(size);
    });
    played.movie.start();
    // The worker passes the end of its first pass only where it keeps a
    // few frames; kept whole, they would soon pass the budget.
    const auto kept = [&] {
        mostKept = qMax(mostKept, frames::counts().keptBytes);
        return mostKept;
    };
    QTRY_VERIFY_WITH_TIMEOUT(frames::counts().decoded - decodedBefore >= count + 2 || kept() > frames::keptFramesBudget,
                             hangMs);
    QVERIFY2(kept() <= 9 * frameBytes, qPrintable(QStringLiteral("%1 MB kept").arg(kept() >> 20)));
    QVERIFY(framesShown > 0);

    // No frame made while the pool is held: the movie waits for the next
    // one, on the last it showed.
    const int shownBefore = framesShown;
    {
        animationtesting::PoolHeld held;
        QTRY_VERIFY_WITH_TIMEOUT(framesShown - shownBefore + otherSizes.size() >= 12, hangMs);
    }
    QVERIFY2(otherSizes.isEmpty(), qPrintable(QStringLiteral("%1 x %2 shown while waiting")
                                                  .arg(otherSizes.first().width())
                                                  .arg(otherSizes.first().height())));
}

BRILLORN_TEST_MAIN(TestAnimationKeeping)
#include "tst_animationkeeping.moc"
