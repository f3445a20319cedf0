#include "threadclock.h"

#if defined(Q_OS_WIN)
#include <qt_windows.h>
#elif defined(Q_OS_UNIX)
#include <time.h>
#else
#include <QElapsedTimer>
#endif

namespace threadclock {

qint64 nowNs()
{
#if defined(Q_OS_WIN)
    FILETIME created, exited, kernel, user;
    if (!GetThreadTimes(GetCurrentThread(), &created, &exited, &kernel, &user))
        return 0;
    const auto ticks = [](const FILETIME &t) {
        return (qint64(t.dwHighDateTime) << 32) | qint64(t.dwLowDateTime);
    };
    return (ticks(kernel) + ticks(user)) * 100; // in units of 100 ns
#elif defined(Q_OS_UNIX)
    timespec t;
    if (clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t) != 0)
        return 0;
    return qint64(t.tv_sec) * 1'000'000'000 + t.tv_nsec;
#else
    // Without a clock of the thread's own, wall time stands in: it counts
    // more than the thread spent, never less.
    static QElapsedTimer since;
    if (!since.isValid())
        since.start();
    return since.nsecsElapsed();
#endif
}

} // namespace threadclock
