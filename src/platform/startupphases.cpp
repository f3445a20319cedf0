/*
 * Keeps one process-wide clock behind a checkpoint report. start() reads the environment variable,
 * decides whether the report is on and restarts the timer. mark() first tells any watcher set by
 * watch() of the phase, then, only when the report is on and start() has run, prints one line with
 * the time since start, the time since the last printed line and the resident memory. Call start()
 * before any mark() is meant to print.
 */
#include "startupphases.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QtGlobal>

#include <cstdio>

#ifdef Q_OS_LINUX
#include <unistd.h>
#endif

namespace startupphases {
namespace {

// The only state start(), watch() and mark() share; lastNs is the time of the last printed line,
// in nanoseconds.
struct Clock
{
    QElapsedTimer timer;
    qint64 lastNs = 0;
    bool on = false;
    void (*watcher)(const char *) = nullptr;
};

Clock &clock()
{
    static Clock c;
    return c;
}

// Resident memory in MB, or a negative number where the system does not tell.
double residentMb()
{
#ifdef Q_OS_LINUX
    if (std::FILE *f = std::fopen("/proc/self/statm", "r")) {
        long size = 0;
        long resident = -1;
        // statm gives the total and the resident size, both in pages; 12800 resident pages of 4096
        // bytes make 50.0 MB.
        const int read = std::fscanf(f, "%ld %ld", &size, &resident);
        std::fclose(f);
        if (read == 2 && resident >= 0)
            return double(resident) * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
    }
#endif
    return -1;
}

} // namespace

void start()
{
    Clock &c = clock();
    const QByteArray value = qgetenv("BRILLORN_STARTUP_PHASES");
    // Any value but an empty one or "0", such as "1" or "no", switches the report on.
    c.on = !value.isEmpty() && value != "0";
    c.timer.start();
    c.lastNs = 0;
}

bool enabled()
{
    return clock().on;
}

void watch(void (*watcher)(const char *phase))
{
    clock().watcher = watcher;
}

void mark(const char *phase)
{
    Clock &c = clock();
    if (c.watcher)
        c.watcher(phase);
    // The watcher has already run, so a test sees every phase even with the report off or before
    // start().
    if (!c.on || !c.timer.isValid())
        return;
    const qint64 now = c.timer.nsecsElapsed();
    const double rss = residentMb();
    // Where memory is unknown, only that column is left out of the line.
    if (rss >= 0)
        std::fprintf(stderr, "startup %8.1f ms  (+%6.1f)  %6.1f MB  %s\n", now / 1e6, (now - c.lastNs) / 1e6,
                     rss, phase);
    else
        std::fprintf(stderr, "startup %8.1f ms  (+%6.1f)  %s\n", now / 1e6, (now - c.lastNs) / 1e6, phase);
    std::fflush(stderr);
    c.lastNs = now;
}

} // namespace startupphases
