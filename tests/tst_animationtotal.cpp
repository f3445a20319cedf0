// What all animations together cost the whole program: six costly ones
// chosen through the real window, on every target, take at most one core
// of the process (every thread: the window's painting, the workers, the
// toolkit's pool), over any 15 s from the first choice on, whether their
// movies are given frames or not; and so they do beside other work of the
// program's that no animation's judgement sees, to which their workers
// give way.
#include "testsupport.h"
#include "zorimel.h"

#include "animationtesting.h"
#include "frames.h"
#include "gifbytes.h"
#include "giventime.h"
#include "threadclock.h"
#include "threadtimes.h"
#include "windowtesting.h"

#include <QRadioButton>
#include <QVector>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

using animationtesting::hangMs;

namespace {

// A canvas of `canvas` with `count` frames of 1 x 1 shown 0.02 s each,
// every one holding `repeats` long LZW codes: cheap to keep, dear to
// decode.
QByteArray costlyCanvas(const QSize &canvas, int count, qint64 repeats)
{
    gifbytes::Frame f;
    f.rect = {0, 0, 1, 1};
    f.delay = 2;
    f.data = gifbytes::longStringData(repeats);
    return gifbytes::gif(canvas, QVector<gifbytes::Frame>(count, f));
}

// Work of the program's own off the window's thread, which no animation's
// judgement sees (a large picture read, say): a thread that takes `share`
// of a core while this lives, in every tenth of a second, by its own CPU
// clock. What a loaded machine keeps from it is made up for in the next
// tenths, up to 0.2 s of it, so that no 15 s takes much more than its
// share. It tells what it took, and how long it waited in run queues for
// a processor: what a loaded machine kept from it.
class OtherWork
{
public:
    explicit OtherWork(double share)
    {
        if (share <= 0)
            return;
        m_thread = std::thread([this, share] {
            m_id = threadtimes::thisThread();
            constexpr qint64 periodNs = 100'000'000;
            constexpr qint64 mostOwedNs = 200'000'000;
            qint64 owed = 0;
            std::unique_lock<std::mutex> lock(m_mutex);
            while (!m_end) {
                lock.unlock();
                const qint64 periodEnd = giventime::wallNs() + periodNs;
                const qint64 begun = threadclock::nowNs();
                const qint64 due = qint64(share * double(periodNs)) + owed;
                while (threadclock::nowNs() - begun < due && giventime::wallNs() < periodEnd) {
                }
                const qint64 spent = threadclock::nowNs();
                owed = std::clamp<qint64>(due - (spent - begun), 0, mostOwedNs);
                m_spentNs = spent;
                lock.lock();
                m_ended.wait_for(lock, std::chrono::nanoseconds(std::max<qint64>(0, periodEnd - giventime::wallNs())),
                                 [this] { return m_end; });
            }
        });
    }
    ~OtherWork()
    {
        if (!m_thread.joinable())
            return;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_end = true;
        }
        m_ended.notify_all();
        m_thread.join();
    }
    OtherWork(const OtherWork &) = delete;
    OtherWork &operator=(const OtherWork &) = delete;

    qint64 spentNs() const { return m_spentNs.load(); }
    qint64 queuedNs() const { return m_id ? threadtimes::of(m_id).queuedNs : 0; }

private:
    std::atomic<qint64> m_spentNs{0};
    std::atomic<int> m_id{0};
    std::mutex m_mutex;
    std::condition_variable m_ended;
    bool m_end = false;
    std::thread m_thread;
};

// The process's CPU time, sampled against the wall clock.
struct Sample
{
    qint64 wallNs;
    qint64 cpuNs;
};

} // namespace

class TestAnimationTotal : public QObject, windowtesting::GameWindowFixture<zorimel>
{
    Q_OBJECT

    animationtesting::Folder folder;

private slots:
    void cleanup()
    {
        close();
        QTRY_COMPARE_WITH_TIMEOUT(frames::liveAnimations(), 0, hangMs);
        QTRY_COMPARE_WITH_TIMEOUT(frames::liveWorkers(), 0, hangMs);
    }

    void sixCostlyAnimationsTakeOneCoreTogether_data();
    void sixCostlyAnimationsTakeOneCoreTogether();
};

void TestAnimationTotal::sixCostlyAnimationsTakeOneCoreTogether_data()
{
    QTest::addColumn<double>("otherWork");
    QTest::newRow("alone") << 0.0;
    // Without their giving way, the animations' own 0.9 of a core and this
    // would take 1.2.
    QTest::newRow("beside other work") << 0.3;
}

// The Pictures panel shown, the wallpaper stretched and the keys at their
// own size: a 2560 x 1600 wallpaper that also plays at the end of every
// key, 1200 x 700 keys and highlight, a mouseover of long strings and a
// keypress of 3000 frames, alone or beside `otherWork` of a core spent on
// another thread of the program's. From the first choice on, the process
// takes at most one core over every 15 s (some of these movies are given
// no frame: what their workers spend counts all the same), and the
// animations play.
void TestAnimationTotal::sixCostlyAnimationsTakeOneCoreTogether()
{
    QFETCH(double, otherWork);
    const QString wallpaper = folder.file(QStringLiteral("wallpaper.gif"), costlyCanvas({2560, 1600}, 12, 20000));
    const QString keys = folder.file(QStringLiteral("keys.gif"), costlyCanvas({1200, 700}, 60, 8000));
    const QString mouseover = folder.file(QStringLiteral("mouseover.gif"), gifbytes::longStrings(72'000));
    const QString keypress = folder.file(QStringLiteral("keypress.gif"), gifbytes::ordinary({64, 64}, 3000, 1));
    const QVector<std::pair<QString, QString>> choices{
        {QStringLiteral("openImageMain"), wallpaper},     {QStringLiteral("openImageKeys"), keys},
        {QStringLiteral("openImageHighlight"), keys},     {QStringLiteral("openImageMouseover"), mouseover},
        {QStringLiteral("openImageKeypress"), keypress}, {QStringLiteral("openImageFinished"), wallpaper},
    };
    open();
    click(QStringLiteral("menuPhotos"));
    widget<QRadioButton>(QStringLiteral("stretchYes"))->click();
    widget<QRadioButton>(QStringLiteral("normalSize"))->click();
    QVERIFY(QTest::qWaitForWindowExposed(game.get()));
    QCoreApplication::processEvents();

    // Measured from the first choice on: a worker begins with it.
    QVector<Sample> samples{{giventime::wallNs(), animationtesting::processCpuNs()}};
    const giventime::Span span;
    const qint64 shownBefore = frames::counts().shown;
    const OtherWork other(otherWork);
    windowtesting::FileAnswers answers;
    for (const auto &[button, file] : choices)
        answers.click(game.get(), button, file);
    // 20 s: every 15 s beginning in the first 5.
    constexpr qint64 spanNs = 15'000'000'000;
    animationtesting::waitUntil(
        [&] {
            samples.append({giventime::wallNs(), animationtesting::processCpuNs()});
            return samples.last().wallNs - samples.first().wallNs >= spanNs + 5'000'000'000;
        },
        hangMs);
    // Every choice was read and plays.
    QCOMPARE(frames::liveAnimations(), int(choices.size()));

    double most = 0;
    QString where;
    for (int i = 0; i < samples.size(); ++i) {
        for (int j = i + 1; j < samples.size(); ++j) {
            const qint64 wall = samples.at(j).wallNs - samples.at(i).wallNs;
            if (wall < spanNs)
                continue;
            const double cores = double(samples.at(j).cpuNs - samples.at(i).cpuNs) / double(wall);
            if (cores > most) {
                most = cores;
                where = QStringLiteral("%1 of a core from %2 s to %3 s")
                            .arg(cores, 0, 'f', 2)
                            .arg(double(samples.at(i).wallNs - samples.first().wallNs) / 1e9, 0, 'f', 1)
                            .arg(double(samples.at(j).wallNs - samples.first().wallNs) / 1e9, 0, 'f', 1);
            }
            break;
        }
    }
    const giventime::Times window = span.given(giventime::Window);
    const giventime::Times workers = span.given(giventime::Workers);
    const qint64 otherSpentNs = other.spentNs();
    const qint64 otherQueuedNs = other.queuedNs();
    qInfo("at most %s; over %.1f s the window's thread ran %.2f s, the workers %.2f s and the other work %.2f s "
          "(waiting %.2f s more for a processor), %lld frames shown",
          qPrintable(where), span.seconds(), double(window.runNs) / 1e9, double(workers.runNs) / 1e9,
          double(otherSpentNs) / 1e9, double(otherQueuedNs) / 1e9, frames::counts().shown - shownBefore);
    QVERIFY2(!where.isEmpty(), "no 15 s measured");
    // The other work took enough of its share for the animations to give
    // way to it, but for what a loaded machine kept from it: the time it
    // waited in run queues, runnable. The animations owe it no processor
    // the machine does not give (the program's own threads, held to a core
    // below, leave it the machine's others).
    QVERIFY2(double(otherSpentNs + otherQueuedNs) >= 0.5 * otherWork * span.seconds() * 1e9,
             qPrintable(QStringLiteral("the other work took only %1 s, and waited %2 s for a processor")
                            .arg(double(otherSpentNs) / 1e9, 0, 'f', 2)
                            .arg(double(otherQueuedNs) / 1e9, 0, 'f', 2)));
    QVERIFY2(most <= 1.0, qPrintable(where));
    // They play meanwhile, however slowly.
    QVERIFY(frames::counts().shown - shownBefore >= 20);
}

BRILLORN_TEST_MAIN(TestAnimationTotal)
#include "tst_animationtotal.moc"
