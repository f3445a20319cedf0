// The rule that keeps animations to their share of a core, with made-up
// clocks: how long a worker pauses for what it spent, how a new window of
// spending begins and what it carries, how the shares are levelled among
// animations (a worker held to its share among the costly ones), how much
// longer an animation's frames are held when painting them takes more
// than its share, it alone, and what its worker may take after a moment
// is judged, and once that judgement is old.
#include "testsupport.h"

#include "framesmeter.h"
#include "framespace.h"

#include <atomic>
#include <limits>
#include <thread>

namespace {

constexpr qint64 ms = 1'000'000;

using frames::Spending;

} // namespace

class TestFramesPace : public QObject
{
    Q_OBJECT

private slots:
    void pauseBringsTheShareBack_data();
    void pauseBringsTheShareBack();
    void spendingOverItsWindowIsStillPaidFor();
    void whatIsCarriedIsBounded_data();
    void whatIsCarriedIsBounded();
    void sharesAreLevelled_data();
    void sharesAreLevelled();
    void paintingIsSplitByPixels();
    void aWorkerHeldToItsShareIsCostly_data();
    void aWorkerHeldToItsShareIsCostly();
    void onlyTheCostlyAnimationIsHeldLonger_data();
    void onlyTheCostlyAnimationIsHeldLonger();
    void workerShareFollowsTheLastJudgement_data();
    void workerShareFollowsTheLastJudgement();
    void aJudgementIsReadWhole();
    void allowanceForFramesOwed_data();
    void allowanceForFramesOwed();
};

void TestFramesPace::pauseBringsTheShareBack_data()
{
    QTest::addColumn<qint64>("spent");
    QTest::addColumn<qint64>("elapsed");
    QTest::addColumn<double>("share");
    QTest::addColumn<qint64>("burst");
    QTest::addColumn<qint64>("pause");
    // A worker that spent 100 ms in 100 ms at half a core waits until 200.
    QTest::newRow("whole core, half share") << 100 * ms << 100 * ms << 0.5 << qint64(0) << 100 * ms;
    QTest::newRow("within its share") << 40 * ms << 100 * ms << 0.5 << qint64(0) << qint64(0);
    QTest::newRow("exactly its share") << 50 * ms << 100 * ms << 0.5 << qint64(0) << qint64(0);
    QTest::newRow("a tenth of a core") << 30 * ms << 100 * ms << 0.1 << qint64(0) << 200 * ms;
    QTest::newRow("burst not counted") << 120 * ms << 100 * ms << 0.5 << 20 * ms << 100 * ms;
    QTest::newRow("within its burst") << 15 * ms << 1 * ms << 0.5 << 20 * ms << qint64(0);
}

void TestFramesPace::pauseBringsTheShareBack()
{
    QFETCH(qint64, spent);
    QFETCH(qint64, elapsed);
    QFETCH(double, share);
    QFETCH(qint64, burst);
    QFETCH(qint64, pause);
    const qint64 got = frames::pauseNs(spent, elapsed, share, burst);
    QCOMPARE(got, pause);
    // After the pause, what was spent beyond the burst is its share of the
    // time.
    if (got > 0)
        QVERIFY(qAbs(double(spent - burst) / double(elapsed + got) - share) < 1e-9);
}

// A worker that keeps over its share is paused the same whatever the
// length of its spending windows; one that was within its share starts a
// new window, so what it did long ago buys it nothing now.
void TestFramesPace::spendingOverItsWindowIsStillPaidFor()
{
    frames::Spending spending;
    QCOMPARE(spending.pause(0, 0, 0.5), qint64(0));
    // A whole core for 2 s, never paused: the window cannot roll over, and
    // the pause due is what 2 s at a whole core costs at half a core.
    QCOMPARE(spending.pause(2000 * ms, 2000 * ms, 0.5), 2000 * ms - 40 * ms);

    frames::Spending idle;
    QCOMPARE(idle.pause(0, 0, 0.5), qint64(0));
    // Idle for 10 s, then a burst of 200 ms of work in 200 ms: judged from
    // the new window, not averaged over the idle time.
    QCOMPARE(idle.pause(10'000 * ms, 0, 0.5), qint64(0));
    QCOMPARE(idle.pause(10'200 * ms, 200 * ms, 0.5), 360 * ms - 200 * ms);
}

void TestFramesPace::whatIsCarriedIsBounded_data()
{
    // At most how much spent over the share is carried from one window
    // into the next, and when the worker may work again once the rest of
    // the program, having spent two cores for 5 s, stops.
    QTest::addColumn<qint64>("mostCarried");
    QTest::addColumn<qint64>("earliest");
    QTest::addColumn<qint64>("latest");
    // A worker's own spending is all paid for: 10 s spent at 0.9 of a
    // core take 11.1 s.
    QTest::newRow("all carried") << std::numeric_limits<qint64>::max() << 10'900 * ms << 11'300 * ms;
    // The program as a whole: what it spent beyond its share holds the
    // workers back for about a second at most.
    QTest::newRow("a second carried at most") << Spending::windowNs << 5'000 * ms << 6'300 * ms;
}

// The program spends two cores for 5 s, counted on the clock the worker
// is paced by (its own work not among them), at a share of 0.9: the worker
// may work again once what was over the share and carried is paid for.
void TestFramesPace::whatIsCarriedIsBounded()
{
    QFETCH(qint64, mostCarried);
    QFETCH(qint64, earliest);
    QFETCH(qint64, latest);
    Spending spending(mostCarried);
    constexpr qint64 step = 1 * ms;
    qint64 cpu = 0;
    qint64 resumed = -1;
    for (qint64 wall = 0; wall < 20'000 * ms && resumed < 0; wall += step) {
        const bool othersSpend = wall < 5'000 * ms;
        if (spending.pause(wall, cpu, 0.9) == 0 && !othersSpend)
            resumed = wall;
        cpu += othersSpend ? 2 * step : 0;
    }
    QVERIFY2(resumed >= earliest && resumed <= latest, qPrintable(QStringLiteral("at %1 ms").arg(resumed / ms)));
}

void TestFramesPace::sharesAreLevelled_data()
{
    QTest::addColumn<QVector<double>>("costs");
    QTest::addColumn<double>("level");
    QTest::newRow("none") << QVector<double>{} << 0.45;
    QTest::newRow("one, within its share") << QVector<double>{0.3} << 0.45;
    QTest::newRow("one, over its share") << QVector<double>{0.8} << 0.45;
    QTest::newRow("two over theirs") << QVector<double>{0.45, 0.45} << 0.45;
    QTest::newRow("three over: alike") << QVector<double>{0.45, 0.45, 0.45} << 0.3;
    // The cheap ones keep what they take; the rest is the costly ones'.
    QTest::newRow("two cheap, two costly") << QVector<double>{0.05, 0.45, 0.1, 0.45} << 0.375;
    QTest::newRow("six costly") << QVector<double>{0.5, 0.5, 0.5, 0.5, 0.5, 0.5} << 0.15;
    QTest::newRow("idle ones take nothing") << QVector<double>{0, 0, 0.45, 0.45, 0.45} << 0.3;
}

void TestFramesPace::sharesAreLevelled()
{
    QFETCH(QVector<double>, costs);
    QFETCH(double, level);
    const double got = frames::shareLevel(costs, frames::allAnimationsShare, frames::animationShare);
    QVERIFY2(qAbs(got - level) < 1e-9, qPrintable(QString::number(got)));
    // All together within their total, each taking the least of its cost
    // and the level.
    double total = 0;
    for (double c : costs)
        total += qMin(c, got);
    QVERIFY(total <= frames::allAnimationsShare + 1e-9);
}

// The window's time is split by the pixels painted for each animation;
// each animation's cost is that and its worker's, and the share is the
// same for all.
void TestFramesPace::paintingIsSplitByPixels()
{
    QVector<frames::Judged> judged(3);
    judged[0].pixels = 3000; // the wallpaper
    judged[1].pixels = 1000; // something a third its size
    judged[2].worker = 0.2; // decoding, nothing shown yet
    frames::judge(0.4, judged);
    QVERIFY(qAbs(judged.at(0).window - 0.3) < 1e-9);
    QVERIFY(qAbs(judged.at(1).window - 0.1) < 1e-9);
    QCOMPARE(judged.at(2).window, 0.0);
    for (const frames::Judged &j : judged)
        QCOMPARE(j.share, frames::animationShare);
}

void TestFramesPace::aWorkerHeldToItsShareIsCostly_data()
{
    // What each worker spent in a moment, and whether it paused for its
    // share meanwhile; the share each may take from then on.
    QTest::addColumn<QVector<double>>("workers");
    QTest::addColumn<QVector<bool>>("held");
    QTest::addColumn<double>("level");
    // Six held to 0.15 and spending less in the moment (a pause taken in
    // it, a frame ended in the next): still six costly ones.
    QTest::newRow("six held, each spending little") << QVector<double>(6, 0.1) << QVector<bool>(6, true) << 0.15;
    QTest::newRow("six held, one idle in the moment")
        << QVector<double>{0, 0.1, 0.1, 0.1, 0.1, 0.1} << QVector<bool>(6, true) << 0.15;
    // The cheap ones, never held, keep what they take.
    QTest::newRow("two cheap, two held") << QVector<double>{0.05, 0.1, 0.05, 0.05}
                                         << QVector<bool>{false, false, true, true} << 0.375;
    QTest::newRow("none held") << QVector<double>{0.1, 0.1, 0.1} << QVector<bool>(3, false) << 0.45;
}

void TestFramesPace::aWorkerHeldToItsShareIsCostly()
{
    QFETCH(QVector<double>, workers);
    QFETCH(QVector<bool>, held);
    QFETCH(double, level);
    QVector<frames::Judged> judged(workers.size());
    for (int i = 0; i < workers.size(); ++i) {
        judged[i].worker = workers.at(i);
        judged[i].held = held.at(i);
    }
    frames::judge(0, judged);
    // Each held one would take the whole of its share: all of them together
    // keep within their total.
    double total = 0;
    for (const frames::Judged &j : judged) {
        QVERIFY2(qAbs(j.share - level) < 1e-9, qPrintable(QString::number(j.share)));
        total += j.held ? j.share : qMin(j.worker, j.share);
    }
    QVERIFY2(total <= frames::allAnimationsShare + 1e-9, qPrintable(QString::number(total)));
}

void TestFramesPace::onlyTheCostlyAnimationIsHeldLonger_data()
{
    // The window's share of a core in each moment judged, all of it spent
    // on two animations' frames (the first of 1000 pixels, the second of
    // `second`), and the stretch of each after each moment.
    QTest::addColumn<QVector<double>>("busy");
    QTest::addColumn<QVector<double>>("stretch");
    QTest::addColumn<int>("second");
    QTest::addColumn<QVector<double>>("secondStretch");
    // 0.4 of a core is what painting one animation may take (its share
    // less what its worker is always left). A second of a tenth the pixels
    // costs a tenth as much: it keeps its own speed.
    const QVector<double> once{1}, twice{1, 1}, thrice{1, 1, 1};
    QTest::newRow("within its share") << QVector<double>{0.2, 0.33} << QVector<double>{1, 1} << 100 << twice;
    QTest::newRow("twice its share") << QVector<double>{0.88} << QVector<double>{2} << 100 << once;
    // Held twice as long, its frames cost half: it keeps the stretch.
    QTest::newRow("kept where it holds") << QVector<double>{0.88, 0.44, 0.44} << QVector<double>{2, 2, 2} << 100
                                         << thrice;
    QTest::newRow("eased when the window idles")
        << QVector<double>{1.76, 0.0, 0.22} << QVector<double>{4, 1, 1} << 100 << thrice;
    QTest::newRow("at most sixteen times") << QVector<double>{2.2, 2.2} << QVector<double>{5, 16} << 100 << twice;
    // Two as large, each painted for 0.44 of a core: both are held longer,
    // alike, and keep it once their painting is back within the share.
    QTest::newRow("two alike, both over") << QVector<double>{0.88, 0.8} << QVector<double>{1.1, 1.1} << 1000
                                          << QVector<double>{1.1, 1.1};
}

void TestFramesPace::onlyTheCostlyAnimationIsHeldLonger()
{
    QFETCH(QVector<double>, busy);
    QFETCH(QVector<double>, stretch);
    QFETCH(int, second);
    QFETCH(QVector<double>, secondStretch);
    QVector<frames::Judged> judged(3);
    for (int i = 0; i < busy.size(); ++i) {
        judged[0].pixels = 1000;
        judged[1].pixels = second;
        // A third whose movie was given no frame in the moment: nothing is
        // learnt of it, and it keeps its stretch.
        judged[2].pixels = 0;
        judged[2].stretch = 3;
        frames::judge(busy.at(i), judged);
        QVERIFY2(qAbs(judged.at(0).stretch - stretch.at(i)) < 1e-9,
                 qPrintable(QStringLiteral("moment %1: %2").arg(i).arg(judged.at(0).stretch)));
        QVERIFY2(qAbs(judged.at(1).stretch - secondStretch.at(i)) < 1e-9,
                 qPrintable(QStringLiteral("moment %1, the second: %2").arg(i).arg(judged.at(1).stretch)));
        QCOMPARE(judged.at(2).stretch, 3.0);
    }
}

void TestFramesPace::workerShareFollowsTheLastJudgement_data()
{
    // A moment judged (or none), what the worker may take some time after
    // it while `animations` are played, and how long frames are held then;
    // its last frame given `givenBefore` the time asked (-1: none given).
    QTest::addColumn<bool>("judged");
    QTest::addColumn<double>("share");
    QTest::addColumn<double>("window");
    QTest::addColumn<double>("stretch");
    QTest::addColumn<qint64>("after");
    QTest::addColumn<qint64>("givenBefore");
    QTest::addColumn<int>("animations");
    QTest::addColumn<double>("workerShare");
    QTest::addColumn<double>("held");
    const qint64 none = -1;
    // Before any moment is judged, the animations played now share what
    // all of them may take, each at most its own share, never less than the
    // least.
    QTest::newRow("none yet, one worker") << false << 0.0 << 0.0 << 1.0 << qint64(0) << none << 1 << 0.45 << 1.0;
    QTest::newRow("none yet, three workers") << false << 0.0 << 0.0 << 1.0 << qint64(0) << none << 3 << 0.3 << 1.0;
    QTest::newRow("none yet, thirty workers")
        << false << 0.0 << 0.0 << 1.0 << qint64(0) << none << 30 << 0.05 << 1.0;
    // Judged, its frames given lately: its share less the window's painting
    // of its frames, however many animations are played.
    QTest::newRow("fresh") << true << 0.45 << 0.1 << 2.0 << 500 * ms << 40 * ms << 1 << 0.35 << 2.0;
    QTest::newRow("fresh, many workers") << true << 0.3 << 0.1 << 1.5 << qint64(0) << qint64(0) << 10 << 0.2 << 1.5;
    QTest::newRow("just under a second old") << true << 0.45 << 0.3 << 3.0 << 999 * ms << 100 * ms << 2 << 0.15 << 3.0;
    QTest::newRow("given just under a moment ago")
        << true << 0.45 << 0.3 << 3.0 << 400 * ms << 249 * ms << 1 << 0.15 << 3.0;
    // The painting alone takes the whole share, or more: the worker still
    // goes on at the least share, and is never told to take none.
    QTest::newRow("painting takes the share") << true << 0.45 << 0.45 << 4.0 << 100 * ms << 80 * ms << 1 << 0.05 << 4.0;
    QTest::newRow("painting over the share") << true << 0.3 << 0.6 << 8.0 << 100 * ms << 0 * ms << 1 << 0.05 << 8.0;
    // No frame of it given for a moment: the window paints none of them
    // now, so the worker has its whole share (its frames are still held as
    // judged: nothing was learnt of their painting).
    QTest::newRow("none given for a moment") << true << 0.45 << 0.6 << 1.5 << 300 * ms << 250 * ms << 1 << 0.45 << 1.5;
    QTest::newRow("none given since the judgement")
        << true << 0.3 << 0.2 << 2.0 << 600 * ms << 600 * ms << 3 << 0.3 << 2.0;
    QTest::newRow("none ever given") << true << 0.45 << 0.1 << 1.0 << qint64(0) << none << 1 << 0.45 << 1.0;
    // A judgement a second old or older no longer holds: no frame was
    // given since, so nothing tells that the window still paints them.
    QTest::newRow("a second old") << true << 0.45 << 0.45 << 4.0 << 1000 * ms << 1000 * ms << 1 << 0.45 << 1.0;
    QTest::newRow("long ago, four workers")
        << true << 0.45 << 0.1 << 3.0 << 60'000 * ms << 60'000 * ms << 4 << 0.225 << 1.0;
}

void TestFramesPace::workerShareFollowsTheLastJudgement()
{
    QFETCH(bool, judged);
    QFETCH(double, share);
    QFETCH(double, window);
    QFETCH(double, stretch);
    QFETCH(qint64, after);
    QFETCH(qint64, givenBefore);
    QFETCH(int, animations);
    QFETCH(double, workerShare);
    QFETCH(double, held);
    frames::Cost cost;
    // Steady clocks start anywhere: the moment is judged at 7 s.
    const qint64 at = 7000 * ms;
    if (judged)
        cost.judged(at, share, window, stretch);
    if (givenBefore >= 0)
        cost.given(at + after - givenBefore);
    const double got = cost.workerShare(animations, at + after);
    QVERIFY2(qAbs(got - workerShare) < 1e-9, qPrintable(QString::number(got)));
    QVERIFY2(qAbs(cost.stretch(at + after) - held) < 1e-9, qPrintable(QString::number(cost.stretch(at + after))));
}

// The window judges moment after moment while a worker reads what it may
// take: the worker reads one judgement or the other, never the share of
// one less the painting of the other. Each thread goes on until the other
// has done many of its steps, so that they run side by side.
void TestFramesPace::aJudgementIsReadWhole()
{
    frames::Cost cost;
    const qint64 now = 10'000 * ms;
    // Leave the worker 0.35 and 0.1 of a core; mixed, 0.25 or 0.2.
    const double shares[] = {0.45, 0.3};
    const double windows[] = {0.1, 0.2};
    cost.judged(now, shares[0], windows[0], 1.0);
    cost.given(now);
    constexpr int steps = 200'000;
    std::atomic<int> judgements{0};
    std::atomic<int> reads{0};
    std::thread window([&] {
        for (int n = 0; n < steps || reads.load(std::memory_order_relaxed) < steps; ++n) {
            cost.judged(now, shares[n % 2], windows[n % 2], 1.0 + n % 2);
            judgements.store(n + 1, std::memory_order_relaxed);
        }
    });
    int mixed = 0;
    double seen = 0;
    for (int n = 0; n < steps || judgements.load(std::memory_order_relaxed) < steps; ++n) {
        const double got = cost.workerShare(1, now);
        if (qAbs(got - 0.35) > 1e-9 && qAbs(got - 0.1) > 1e-9) {
            ++mixed;
            seen = got;
        }
        reads.store(n + 1, std::memory_order_relaxed);
    }
    window.join();
    QVERIFY2(mixed == 0, qPrintable(QStringLiteral("%1 of %2 reads mixed two judgements (%3)")
                                        .arg(mixed)
                                        .arg(reads.load())
                                        .arg(seen)));
}

void TestFramesPace::allowanceForFramesOwed_data()
{
    // Asks of a worker at (wall ms, CPU ms spent in all, whether what it
    // spent since the last ask went to a frame owed), and whether room was
    // left at each.
    QTest::addColumn<QVector<QVector<int>>>("asks");
    QTest::addColumn<QVector<bool>>("left");
    QTest::newRow("250 ms at once, no more") << QVector<QVector<int>>{{0, 0, 0}, {200, 240, 1}, {210, 270, 1}}
                                           << QVector<bool>{true, true, false};
    QTest::newRow("filled at a quarter of a core")
        << QVector<QVector<int>>{{0, 0, 0}, {10, 250, 1}, {410, 250, 0}, {420, 349, 1}, {430, 360, 1}}
        << QVector<bool>{true, false, true, true, false};
    QTest::newRow("within the share, nothing taken")
        << QVector<QVector<int>>{{0, 0, 0}, {100, 1000, 0}, {110, 1240, 1}}
        << QVector<bool>{true, true, true};
    QTest::newRow("never more than 250 ms") << QVector<QVector<int>>{{0, 0, 0}, {10'000, 0, 0}, {10'010, 251, 1}}
                                          << QVector<bool>{true, true, false};
}

// What a worker may spend over its share on first frames owed: at most
// 250 ms at once, filled again at a quarter of a core, only what it spent
// on frames owed taken out.
void TestFramesPace::allowanceForFramesOwed()
{
    QFETCH(QVector<QVector<int>>, asks);
    QFETCH(QVector<bool>, left);
    frames::Allowance allowance;
    for (int i = 0; i < asks.size(); ++i) {
        const QVector<int> &a = asks.at(i);
        QVERIFY2(allowance.left(qint64(a.at(0)) * 1'000'000, qint64(a.at(1)) * 1'000'000, a.at(2) != 0) == left.at(i),
                 qPrintable(QStringLiteral("ask %1").arg(i)));
    }
}

BRILLORN_TEST_MAIN(TestFramesPace)
#include "tst_framespace.moc"
