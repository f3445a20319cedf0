// The rule that keeps animations to their share of a core, with made-up
// clocks: how long a worker pauses for what it spent, how a new window of
// spending begins, how the shares are levelled among animations, and how
// much longer an animation's frames are held when painting them takes more
// than its share, it alone.
#include "testsupport.h"

#include "framespace.h"

namespace {

constexpr qint64 ms = 1'000'000;

} // namespace

class TestFramesPace : public QObject
{
    Q_OBJECT

private slots:
    void pauseBringsTheShareBack_data();
    void pauseBringsTheShareBack();
    void spendingOverItsWindowIsStillPaidFor();
    void sharesAreLevelled_data();
    void sharesAreLevelled();
    void paintingIsSplitByPixels();
    void onlyTheCostlyAnimationIsHeldLonger_data();
    void onlyTheCostlyAnimationIsHeldLonger();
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

void TestFramesPace::onlyTheCostlyAnimationIsHeldLonger_data()
{
    // The window's share of a core in each moment judged, all of it spent
    // on one animation's frames beside a small one of a tenth its pixels,
    // and the stretch of the costly one after each.
    QTest::addColumn<QVector<double>>("busy");
    QTest::addColumn<QVector<double>>("stretch");
    // 0.4 of a core is what painting one animation may take (its share
    // less what its worker is always left).
    QTest::newRow("within its share") << QVector<double>{0.2, 0.33} << QVector<double>{1, 1};
    QTest::newRow("twice its share") << QVector<double>{0.88} << QVector<double>{2};
    // Held twice as long, its frames cost half: it keeps the stretch.
    QTest::newRow("kept where it holds") << QVector<double>{0.88, 0.44, 0.44} << QVector<double>{2, 2, 2};
    QTest::newRow("eased when the window idles") << QVector<double>{1.76, 0.0, 0.22} << QVector<double>{4, 1, 1};
    QTest::newRow("at most sixteen times") << QVector<double>{2.2, 2.2} << QVector<double>{5, 16};
}

void TestFramesPace::onlyTheCostlyAnimationIsHeldLonger()
{
    QFETCH(QVector<double>, busy);
    QFETCH(QVector<double>, stretch);
    QVector<frames::Judged> judged(3);
    for (int i = 0; i < busy.size(); ++i) {
        judged[0].pixels = 1000;
        judged[1].pixels = 100;
        // A third whose movie was given no frame in the moment: nothing is
        // learnt of it, and it keeps its stretch.
        judged[2].pixels = 0;
        judged[2].stretch = 3;
        frames::judge(busy.at(i), judged);
        QVERIFY2(qAbs(judged.at(0).stretch - stretch.at(i)) < 1e-9,
                 qPrintable(QStringLiteral("moment %1: %2").arg(i).arg(judged.at(0).stretch)));
        // The small one costs a tenth as much: it keeps its own speed
        // unless it alone is over its share.
        QCOMPARE(judged.at(1).stretch, busy.at(i) / 11 > 0.4 ? judged.at(1).stretch : 1.0);
        QCOMPARE(judged.at(2).stretch, 3.0);
    }
}

BRILLORN_TEST_MAIN(TestFramesPace)
#include "tst_framespace.moc"
