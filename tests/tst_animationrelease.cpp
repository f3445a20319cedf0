// Letting go of an animation returns at once: a decode of many seconds
// stops at its next piece, a frame being made is not waited for, and a
// program that ends waits for its workers, which end before the toolkit
// is taken down.
#include "childrun.h"
#include "testsupport.h"

#include "animationtesting.h"
#include "frames.h"
#include "gifbytes.h"
#include "giventime.h"
#include "threadclock.h"

#include <QElapsedTimer>
#include <QMovie>
#include <QProcess>
#include <QThread>

#include <cstdio>
#include <memory>

using animationtesting::hangMs;
using animationtesting::Played;
using animationtesting::PoolHeld;

class TestAnimationRelease : public QObject
{
    Q_OBJECT

private slots:
    void cleanup()
    {
        QTRY_COMPARE(frames::liveAnimations(), 0);
        QTRY_COMPARE(frames::liveWorkers(), 0);
    }

    void lettingGoStopsADecodeAtOnce();
    void lettingGoNeverWaitsForAFrameBeingMade();
    void endingTheProgramWaitsForItsWorkers();
};

// Letting go of an animation in the middle of a frame that takes its
// decoder many seconds returns at once, and its worker ends on its own
// within a piece of its work: a fraction of a second of its own time,
// however long the machine makes it wait for a processor.
void TestAnimationRelease::lettingGoStopsADecodeAtOnce()
{
    const qint64 spentBefore = frames::counts().spentNs;
    auto played = std::make_unique<Played>(gifbytes::longStrings(3'000'000, 1));
    played->movie.start();
    const qint64 before = animationtesting::processCpuNs();
    // The worker is well into the frame.
    QTRY_VERIFY_WITH_TIMEOUT(animationtesting::processCpuNs() - before > 200'000'000, hangMs);
    QCOMPARE(frames::liveWorkers(), 1);
    const qint64 windowBefore = threadclock::nowNs();
    const qint64 workerBefore = giventime::sumOf(giventime::Worker).runNs;
    played.reset();
    // No waiting on the window's thread: the little it did was its own.
    const qint64 windowNs = threadclock::nowNs() - windowBefore;
    QVERIFY2(windowNs < 20'000'000, qPrintable(QStringLiteral("%1 ms").arg(double(windowNs) / 1e6)));
    QCOMPARE(frames::liveAnimations(), 0);
    // The worker's own count, once it ends, holds all it spent.
    QTRY_COMPARE_WITH_TIMEOUT(frames::liveWorkers(), 0, hangMs);
    const double afterMs = double(frames::counts().spentNs - spentBefore - workerBefore) / 1e6;
    qInfo("the worker spent %.1f ms after it was let go of", afterMs);
    QVERIFY2(afterMs < 500 * testsupport::slowdown,
             qPrintable(QStringLiteral("the worker spent %1 ms after it was let go of").arg(afterMs)));
}

// Letting go of an animation while a frame of it is being made: it returns
// with the worker still at that piece, which ends on its own. Every thread
// of the toolkit's pool is held meanwhile, so that the making of the frame
// waits for one and cannot end before the test lets it, however the
// threads are scheduled. The window's thread is blocked (waiting for no
// processor) well under a second meanwhile: a wait for the worker would
// last until the pool is let go of.
void TestAnimationRelease::lettingGoNeverWaitsForAFrameBeingMade()
{
    PoolHeld pool;
    const qint64 decodedBefore = frames::counts().decoded;
    auto played = std::make_unique<Played>(gifbytes::ordinary(QSize(500, 500), 2, 2), QSize(800, 800));
    played->movie.start();
    // The worker decodes the first frame and hands its making to the pool.
    QTRY_VERIFY_WITH_TIMEOUT(frames::counts().decoded > decodedBefore, hangMs);
    const qint64 scaledBefore = frames::counts().scaled;
    const giventime::Span lettingGo;
    played.reset();
    const double blockedMs = lettingGo.windowBlockedMs();
    // The frame was still being made: its worker had not ended.
    const bool madeMeanwhile = frames::counts().scaled != scaledBefore;
    const int workers = frames::liveWorkers();
    pool.release();
    QVERIFY(!madeMeanwhile);
    QCOMPARE(workers, 1);
    QVERIFY2(blockedMs < 1000, qPrintable(QStringLiteral("blocked %1 ms").arg(blockedMs)));
    QTRY_COMPARE_WITH_TIMEOUT(frames::liveWorkers(), 0, hangMs);
}

namespace {

const char *const endingArgument = "--end-while-a-frame-is-made";

// The workers not ended yet when the program's last routines have run.
int workersLeftAtEnd = -1;

void noteWorkersLeft()
{
    workersLeftAtEnd = frames::liveWorkers();
}

// The pool held by the program below, let go of as the application ends,
// before the program waits for its workers.
PoolHeld *heldPool = nullptr;

void releaseHeldPool()
{
    heldPool->release();
}

// A program that lets go of an animation while its worker makes a frame
// (held until the application ends: every thread of the toolkit's pool is)
// and ends at once. Its last check runs after every routine that the end
// of the application runs (one added while they run comes after them all),
// and again once it is gone: no worker is left. Exits 0 when none is.
int endWhileAFrameIsMade(int argc, char *argv[])
{
    PoolHeld pool;
    heldPool = &pool;
    {
        testsupport::beginToolkitStartup();
        QApplication app(argc, argv);
        testsupport::endToolkitStartup();
        qAddPostRoutine([] { qAddPostRoutine(noteWorkersLeft); });
        auto played = std::make_unique<Played>(gifbytes::ordinary(QSize(500, 500), 2, 2), QSize(2000, 2000));
        played->movie.start();
        QElapsedTimer waited;
        waited.start();
        while (frames::counts().decoded == 0 && waited.elapsed() < 60000)
            QThread::usleep(100);
        played.reset();
        if (frames::liveWorkers() != 1) {
            std::fprintf(stderr, "the worker was not making the frame any more\n");
            return 2;
        }
        // Run first of the routines the end of the application runs: the
        // frame is made as the program ends.
        qAddPostRoutine(releaseHeldPool);
    }
    std::fprintf(stderr, "workers left: %d as the application ended, %d after\n", workersLeftAtEnd,
                 frames::liveWorkers());
    return workersLeftAtEnd == 0 && frames::liveWorkers() == 0 ? 0 : 1;
}

} // namespace

// The program ends while a worker makes a frame: it waits for the worker,
// which ends before the toolkit is taken down.
void TestAnimationRelease::endingTheProgramWaitsForItsWorkers()
{
    childrun::expectSuccess(endingArgument);
}

BRILLORN_TEST_MAIN_WITH_CHILD(TestAnimationRelease, endingArgument, endWhileAFrameIsMade)
#include "tst_animationrelease.moc"
