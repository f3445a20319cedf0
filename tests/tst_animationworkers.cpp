// The workers' own lives: an animation whose worker the system cannot
// start plays nothing and holds nothing, and a worker that outlives the
// program's wait at its end does nothing more afterwards, while the
// toolkit is taken down.
#include "testsupport.h"

#include "animationtesting.h"
#include "childrun.h"
#include "frames.h"
#include "gifbytes.h"

#include <QElapsedTimer>
#include <QThread>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <memory>

#include <dlfcn.h>
#include <pthread.h>

using animationtesting::hangMs;
using animationtesting::Played;
using animationtesting::PoolHeld;

namespace {

// While set, the system gives no new thread: every std::thread made
// meanwhile throws, as it does where the process has used up its threads.
std::atomic<bool> noThreads{false};

} // namespace

extern "C" int pthread_create(pthread_t *thread, const pthread_attr_t *attributes, void *(*run)(void *), void *arg)
{
    using Create = int (*)(pthread_t *, const pthread_attr_t *, void *(*)(void *), void *);
    static const auto create = reinterpret_cast<Create>(dlsym(RTLD_NEXT, "pthread_create"));
    if (noThreads.load())
        return EAGAIN;
    return create(thread, attributes, run, arg);
}

namespace {

const char *const endingArgument = "--outlive-the-end";

PoolHeld *heldPool = nullptr;
// Played, and never let go of: its worker goes on for as long as it can.
Played *kept = nullptr;
qint64 decodedAtEnd = -1;
qint64 scaledAtEnd = -1;

// Run after the program's wait for its workers, which has passed: the
// frame the worker waited for is made now, and it would go on to the
// next one.
void afterTheWait()
{
    decodedAtEnd = frames::counts().decoded;
    scaledAtEnd = frames::counts().scaled;
    heldPool->release();
    QThreadPool::globalInstance()->waitForDone();
}

// A program that ends while the worker of an animation it never let go of
// waits for the toolkit's pool to make a frame (every thread of the pool
// held until the program's wait has passed). Once the frame is made, the
// worker decodes nothing more and hands the pool nothing more: it never
// comes back from its wait. Exits 0 when it did nothing for 3 s after.
int outliveTheEnd(int argc, char *argv[])
{
    PoolHeld pool;
    heldPool = &pool;
    {
        testsupport::beginToolkitStartup();
        QApplication app(argc, argv);
        testsupport::endToolkitStartup();
        kept = new Played(gifbytes::ordinary(QSize(500, 500), 4, 2), QSize(2000, 2000));
        kept->movie.start();
        QElapsedTimer waited;
        waited.start();
        while (frames::counts().decoded == 0 && waited.elapsed() < 60000)
            QThread::usleep(100);
        // One added while the routines run comes after them all, the
        // program's wait included.
        qAddPostRoutine([] { qAddPostRoutine(afterTheWait); });
    }
    QElapsedTimer after;
    after.start();
    while (after.elapsed() < 3000 && frames::counts().decoded == decodedAtEnd &&
           frames::counts().scaled == scaledAtEnd)
        QThread::usleep(1000);
    const frames::Counts now = frames::counts();
    std::fprintf(stderr, "after the wait: %lld frames decoded, %lld made by the pool\n", now.decoded - decodedAtEnd,
                 now.scaled - scaledAtEnd);
    return now.decoded == decodedAtEnd && now.scaled == scaledAtEnd ? 0 : 1;
}

} // namespace

class TestAnimationWorkers : public QObject
{
    Q_OBJECT

private slots:
    void cleanup()
    {
        noThreads = false;
        QTRY_COMPARE_WITH_TIMEOUT(frames::liveAnimations(), 0, hangMs);
        QTRY_COMPARE_WITH_TIMEOUT(frames::liveWorkers(), 0, hangMs);
    }

    void aWorkerTheSystemCannotStartHoldsNothing();
    void aWorkerDoesNothingOnceTheEndsWaitHasPassed();
};

// Played while the system gives no thread: no exception leaves the feed,
// no animation or worker is counted (the program would wait for it at its
// end), and the feed plays nothing. Once threads are given again, the
// same bytes play.
void TestAnimationWorkers::aWorkerTheSystemCannotStartHoldsNothing()
{
    const QByteArray gif = gifbytes::ordinary(QSize(40, 30), 4, 2);
    std::unique_ptr<Played> played;
    bool threw = false;
    noThreads = true;
    try {
        played = std::make_unique<Played>(gif);
    } catch (const std::exception &) {
        threw = true;
    }
    noThreads = false;
    QVERIFY(!threw);
    QVERIFY(!played->feed.hasBytes());
    QCOMPARE(frames::liveAnimations(), 0);
    QCOMPARE(frames::liveWorkers(), 0);

    played = std::make_unique<Played>(gif);
    QVERIFY(played->feed.hasBytes());
    QCOMPARE(frames::liveWorkers(), 1);
    played->movie.start();
    QTRY_VERIFY_WITH_TIMEOUT(frames::counts().shown > 0, hangMs);
}

void TestAnimationWorkers::aWorkerDoesNothingOnceTheEndsWaitHasPassed()
{
    childrun::expectSuccess(endingArgument);
}

BRILLORN_TEST_MAIN_WITH_CHILD(TestAnimationWorkers, endingArgument, outliveTheEnd)
#include "tst_animationworkers.moc"
