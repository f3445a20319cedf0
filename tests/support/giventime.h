#pragma once
// What the machine gave the test's process, thread by thread, as the
// system counts it (/proc/self/task/<id>/schedstat): each thread's time on
// a processor, and the time it waited in a run queue for one, runnable but
// kept off by other programs. A speed or a time that depends on the
// processors the machine gives is judged against these, not against the
// wall clock alone: a loaded machine keeps the program waiting in run
// queues; a fault of the program makes it idle, or spend its time on the
// wrong work.
//
// The threads, by kind: the window's (the main thread, whose id is the
// process's), the animations' workers ("brillorn frames") and the
// toolkit's pool that makes their frames ("Thread (pooled)"); the test's
// own busy loops call themselves "busy loop" and are never the program's.
// Linux alone; where the system keeps no such count a wait reads 0, and a
// bound is then as strict as the wall clock.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>

#include <ctime>
#include <map>

#include <pthread.h>
#include <unistd.h>

namespace giventime {

inline qint64 wallNs()
{
    timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return qint64(t.tv_sec) * 1'000'000'000 + t.tv_nsec;
}

// Names the calling thread as the test's own load.
inline void nameBusyLoop()
{
    pthread_setname_np(pthread_self(), "busy loop");
}

inline QByteArray taskFile(int thread, const char *file)
{
    QFile f(QStringLiteral("/proc/self/task/%1/%2").arg(thread).arg(QLatin1String(file)));
    return f.open(QIODevice::ReadOnly) ? f.readAll().trimmed() : QByteArray();
}

enum Kind : unsigned {
    Window = 1,
    Worker = 2,
    Pool = 4,
    Other = 8, // any other thread of the program's (the platform's)
    Workers = Worker | Pool, // the workers and the pool that makes their frames
    Program = Window | Workers | Other,
};

// One thread's times so far.
struct Times
{
    qint64 runNs = 0;    // on a processor
    qint64 queuedNs = 0; // runnable, waiting for one
};

// False for a thread gone, or a system that keeps no count.
inline bool read(int thread, Times &times)
{
    const QList<QByteArray> fields = taskFile(thread, "schedstat").split(' ');
    if (fields.size() < 2)
        return false;
    times = {fields.at(0).toLongLong(), fields.at(1).toLongLong()};
    return true;
}

// The window's thread's times so far: one file read, cheap enough to
// take at every frame a movie shows.
inline Times window()
{
    Times times;
    read(getpid(), times);
    return times;
}

struct Thread
{
    Times times;
    Kind kind = Other;
};

// Every live thread of the program's, by id, the test's busy loops left
// out.
inline std::map<int, Thread> threads()
{
    std::map<int, Thread> all;
    const QStringList ids = QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString &id : ids) {
        const int thread = id.toInt();
        const QByteArray name = taskFile(thread, "comm");
        Thread t;
        if (name == "busy loop" || !read(thread, t.times))
            continue;
        if (thread == getpid())
            t.kind = Window;
        else if (name == "brillorn frames")
            t.kind = Worker;
        else if (name == "Thread (pooled)")
            t.kind = Pool;
        all[thread] = t;
    }
    return all;
}

// The times so far of the live threads of `kinds`, summed.
inline Times sumOf(unsigned kinds)
{
    Times sum;
    for (const auto &[id, thread] : threads()) {
        if (thread.kind & kinds) {
            sum.runNs += thread.times.runNs;
            sum.queuedNs += thread.times.queuedNs;
        }
    }
    return sum;
}

// The times the program's threads of some kinds were given since the span
// began: a thread begun meanwhile counts from its start; one that ended
// meanwhile is no longer counted.
class Span
{
public:
    Span() { restart(); }
    void restart()
    {
        m_start = threads();
        m_wallNs = wallNs();
    }

    qint64 elapsedNs() const { return wallNs() - m_wallNs; }
    double seconds() const { return double(elapsedNs()) / 1e9; }

    // The time on a processor and in run queues of the threads of `kinds`.
    Times given(unsigned kinds) const
    {
        Times sum;
        for (const auto &[id, thread] : threads()) {
            if (!(thread.kind & kinds))
                continue;
            const auto before = m_start.find(id);
            const Times from = before == m_start.end() ? Times() : before->second.times;
            sum.runNs += thread.times.runNs - from.runNs;
            sum.queuedNs += thread.times.queuedNs - from.queuedNs;
        }
        return sum;
    }

    // The wall time less what the threads of `kind` waited in run queues:
    // the time the program would have taken for what it did there on a
    // machine that gave them a processor whenever they asked. For threads
    // that take turns on one piece of work (a worker and the pool thread it
    // waits for).
    double secondsGiven(unsigned kind) const { return double(elapsedNs() - given(kind).queuedNs) / 1e9; }

    // The window's thread off the processor by its own doing (asleep, or
    // blocked on a lock), in ms: neither running nor waiting for a
    // processor.
    double windowBlockedMs() const
    {
        const qint64 wall = elapsedNs();
        const Times window = given(Window);
        return double(wall - window.runNs - window.queuedNs) / 1e6;
    }

private:
    std::map<int, Thread> m_start;
    qint64 m_wallNs = 0;
};

} // namespace giventime
