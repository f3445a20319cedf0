#pragma once
// The process's CPU time split by the kind of thread that spent it, read
// from /proc/self/task: each thread's time on a CPU (the first field of its
// schedstat, in ns) and its name (comm), sampled at the start and the end
// of a span.
//
// The kinds, by name:
//  - the window's thread: the main thread (its id is the process's);
//  - the animation workers: std::threads, which keep the name of the thread
//    that made them (the program's, the window's thread's), or the name
//    "brillorn frames" where they are given one;
//  - the toolkit's pools: "Thread (pooled)", the global pool that splits a
//    large smooth scale or a format conversion, and the picture reader's;
//  - other: every other named thread (the platform's, the sound system's).
// Threads that ended within the span are no longer in /proc: their time is
// what the process's clock counted beyond the sum of the live threads'
// ("ended").

#include <QByteArray>
#include <QDir>
#include <QFile>

#include <array>
#include <ctime>
#include <map>
#include <unistd.h>

namespace threadcpu {

enum Kind { Window, Workers, Pool, Other, kindCount };

// A thread's time on a CPU so far (ns) and its name.
struct Thread
{
    qint64 ns = 0;
    QByteArray name;
};

struct Sample
{
    std::map<int, Thread> threads; // by thread id
    qint64 processNs = 0;          // the process's CPU clock
};

// What a file of /proc/self/task/<tid> holds, without its line end.
inline QByteArray taskFile(const QString &tid, const char *file)
{
    QFile f(QStringLiteral("/proc/self/task/%1/%2").arg(tid, QLatin1String(file)));
    return f.open(QIODevice::ReadOnly) ? f.readAll().trimmed() : QByteArray();
}

inline Sample sample()
{
    Sample s;
    const QStringList tids = QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString &tid : tids) {
        const QByteArray schedstat = taskFile(tid, "schedstat");
        if (schedstat.isEmpty())
            continue; // ended while being read
        s.threads[tid.toInt()] = {schedstat.split(' ').value(0).toLongLong(), taskFile(tid, "comm")};
    }
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    s.processNs = qint64(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
    return s;
}

inline Kind kindOf(int tid, const QByteArray &name, const QByteArray &programName)
{
    if (tid == getpid())
        return Window;
    if (name == "Thread (pooled)")
        return Pool;
    if (name == programName || name == "brillorn frames")
        return Workers;
    return Other;
}

// The share of a core each kind took between two samples, `wallNs` apart,
// and how many threads of each kind were alive at the end.
struct Shares
{
    std::array<double, kindCount> core{};
    std::array<int, kindCount> threads{};
    double ended = 0;
    double total = 0;
};

inline Shares between(const Sample &start, const Sample &end, double wallNs)
{
    Shares shares;
    const auto main = end.threads.find(getpid());
    const QByteArray programName = main == end.threads.end() ? QByteArray() : main->second.name;
    qint64 live = 0;
    for (const auto &[tid, thread] : end.threads) {
        const auto before = start.threads.find(tid);
        const qint64 ns = thread.ns - (before == start.threads.end() ? 0 : before->second.ns);
        const Kind kind = kindOf(tid, thread.name, programName);
        shares.core[kind] += double(ns) / wallNs;
        ++shares.threads[kind];
        live += ns;
    }
    shares.total = double(end.processNs - start.processNs) / wallNs;
    shares.ended = double(end.processNs - start.processNs - live) / wallNs;
    return shares;
}

} // namespace threadcpu
