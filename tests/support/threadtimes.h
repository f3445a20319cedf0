#pragma once
// Where a thread of the test's process spent its time, as the system counts
// it (/proc/self/task/<id>/schedstat): on a processor, waiting in a run
// queue for one (the machine's load), and the rest of the wall time, off
// the processor by its own doing (asleep, or blocked on a lock or a file).
// A time a thread waited on another thread's lock is told apart from one
// other programs took from it. Linux alone.

#include "threadclock.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QVector>

#include <atomic>
#include <ctime>
#include <thread>
#include <vector>

#include <sys/syscall.h>
#include <unistd.h>

namespace threadtimes {

inline int thisThread()
{
    return int(syscall(SYS_gettid));
}

inline qint64 wallNs()
{
    timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return qint64(t.tv_sec) * 1'000'000'000 + t.tv_nsec;
}

inline QByteArray taskFile(int thread, const char *name)
{
    QFile file(QStringLiteral("/proc/self/task/%1/%2").arg(thread).arg(QLatin1String(name)));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

struct Times
{
    qint64 wallNs = 0;
    qint64 runNs = 0;    // on a processor
    qint64 queuedNs = 0; // runnable, waiting for one
    // Off the processor by its own doing since `from`.
    qint64 blockedSince(const Times &from) const
    {
        return (wallNs - from.wallNs) - (runNs - from.runNs) - (queuedNs - from.queuedNs);
    }
};

// The thread's times now. The wall clock is read on either side of the
// system's figures, and again where the reading thread was held between
// (a loaded machine may take it off the processor there): the figures
// and the wall clock are of one moment, within a millisecond.
inline Times of(int thread)
{
    Times t;
    for (int tries = 0; tries < 100; ++tries) {
        const qint64 before = wallNs();
        const QList<QByteArray> fields = taskFile(thread, "schedstat").simplified().split(' ');
        t.wallNs = wallNs();
        if (fields.size() >= 2) {
            t.runNs = fields.at(0).toLongLong();
            t.queuedNs = fields.at(1).toLongLong();
        }
        if (t.wallNs - before < 1'000'000)
            break;
    }
    return t;
}

// The calling thread's times now, its time on a processor read from its
// own CPU clock (the system's figure for a running thread lags by up to a
// tick of its scheduler). Its waits for a processor are all over while it
// runs, so the figures are of one moment, and where the thread was taken
// off the processor while they were read, they are read again.
inline Times ofThisThread()
{
    const int thread = thisThread();
    Times t;
    for (int tries = 0; tries < 100; ++tries) {
        const qint64 before = wallNs();
        const QList<QByteArray> fields = taskFile(thread, "schedstat").simplified().split(' ');
        t.queuedNs = fields.size() >= 2 ? fields.at(1).toLongLong() : 0;
        t.runNs = threadclock::nowNs();
        t.wallNs = wallNs();
        if (t.wallNs - before < 1'000'000)
            break;
    }
    return t;
}

// The state the system gives the thread now: 'R' running or runnable, 'S'
// asleep, 'D' waiting on a device; 0 for a thread gone.
inline char state(int thread)
{
    const QByteArray stat = taskFile(thread, "stat");
    const int afterName = stat.lastIndexOf(')');
    return afterName >= 0 && afterName + 2 < stat.size() ? stat.at(afterName + 2) : 0;
}

// The threads of the process that are named `name`.
inline QVector<int> named(const QByteArray &name)
{
    QVector<int> found;
    for (const QString &id : QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        if (taskFile(id.toInt(), "comm").trimmed() == name)
            found.append(id.toInt());
    }
    return found;
}

// Threads of the test's own that keep `count` processors busy while it
// lives, as other programs do.
class BusyLoops
{
public:
    explicit BusyLoops(int count)
    {
        for (int i = 0; i < count; ++i) {
            m_threads.emplace_back([this] {
                volatile unsigned spin = 0;
                while (!m_stop.load(std::memory_order_relaxed))
                    spin = spin + 1;
            });
        }
    }
    ~BusyLoops()
    {
        m_stop = true;
        for (std::thread &t : m_threads)
            t.join();
    }
    BusyLoops(const BusyLoops &) = delete;
    BusyLoops &operator=(const BusyLoops &) = delete;

private:
    std::atomic<bool> m_stop{false};
    std::vector<std::thread> m_threads;
};

} // namespace threadtimes
