#include "threadclock.h"

#if defined(Q_OS_WIN)
#include <qt_windows.h>
#elif defined(Q_OS_UNIX)
#include <time.h>
#else
#include <QElapsedTimer>
#endif

namespace threadclock {

namespace {

#if defined(Q_OS_WIN)
// The kernel and user times the system gives, in units of 100 ns.
qint64 cpuNs(const FILETIME &kernel, const FILETIME &user)
{
    const auto ticks = [](const FILETIME &t) {
        return (qint64(t.dwHighDateTime) << 32) | qint64(t.dwLowDateTime);
    };
    return (ticks(kernel) + ticks(user)) * 100;
}
#elif defined(Q_OS_UNIX)
qint64 cpuNs(clockid_t clock)
{
    timespec t;
    if (clock_gettime(clock, &t) != 0)
        return 0;
    return qint64(t.tv_sec) * 1'000'000'000 + t.tv_nsec;
}
#endif

} // namespace

qint64 nowNs()
{
#if defined(Q_OS_WIN)
    FILETIME created, exited, kernel, user;
    return GetThreadTimes(GetCurrentThread(), &created, &exited, &kernel, &user) ? cpuNs(kernel, user) : 0;
#elif defined(Q_OS_UNIX)
    return cpuNs(CLOCK_THREAD_CPUTIME_ID);
#else
    // Without a clock of the thread's own, wall time stands in: it counts
    // more than the thread spent, never less.
    static QElapsedTimer since;
    if (!since.isValid())
        since.start();
    return since.nsecsElapsed();
#endif
}

qint64 processNs()
{
#if defined(Q_OS_WIN)
    FILETIME created, exited, kernel, user;
    return GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user) ? cpuNs(kernel, user) : 0;
#elif defined(Q_OS_UNIX)
    return cpuNs(CLOCK_PROCESS_CPUTIME_ID);
#else
    // Wall time stands in here too: more than the process spent.
    return nowNs();
#endif
}

} // namespace threadclock
