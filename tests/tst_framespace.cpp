// The rule that keeps animations to their share of a core, with made-up
// clocks: how long a worker pauses for what it spent, how a new window of
// spending begins, and how much longer the window holds frames when
// showing them takes it more than its share.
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
    void windowStretchFollowsItsBusiness_data();
    void windowStretchFollowsItsBusiness();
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

void TestFramesPace::windowStretchFollowsItsBusiness_data()
{
    QTest::addColumn<QVector<double>>("busy"); // the window's share in each window judged
    QTest::addColumn<QVector<double>>("stretch");
    QTest::newRow("within its share") << QVector<double>{0.1, 0.2} << QVector<double>{1, 1};
    QTest::newRow("twice its share") << QVector<double>{0.4} << QVector<double>{2};
    // Held twice as long, the frames cost it half: it keeps the stretch.
    QTest::newRow("kept where it holds") << QVector<double>{0.4, 0.2, 0.2} << QVector<double>{2, 2, 2};
    QTest::newRow("eased when the work stops") << QVector<double>{0.8, 0.05, 0.2} << QVector<double>{4, 1, 1};
    QTest::newRow("at most sixteen times") << QVector<double>{1.0, 1.0} << QVector<double>{5, 16};
}

void TestFramesPace::windowStretchFollowsItsBusiness()
{
    QFETCH(QVector<double>, busy);
    QFETCH(QVector<double>, stretch);
    frames::Pace pace;
    qint64 wall = 5000 * ms;
    qint64 cpu = 300 * ms;
    QCOMPARE(pace.stretch(wall, cpu, 0.2), 1.0);
    // Frames shown within a window change nothing until it ends.
    QCOMPARE(pace.stretch(wall + 100 * ms, cpu + 100 * ms, 0.2), 1.0);
    for (int i = 0; i < busy.size(); ++i) {
        wall += frames::Pace::windowNs;
        cpu += qint64(busy.at(i) * double(frames::Pace::windowNs));
        QVERIFY2(qAbs(pace.stretch(wall, cpu, 0.2) - stretch.at(i)) < 1e-9,
                 qPrintable(QStringLiteral("window %1").arg(i)));
        QVERIFY(qAbs(pace.busy() - busy.at(i)) < 1e-9);
    }
}

BRILLORN_TEST_MAIN(TestFramesPace)
#include "tst_framespace.moc"
