#pragma once
// Keystrokes as a fast typist makes them: one every 100 ms, each pressed and
// released on the key that carries its character (Shift for the shifted
// ones). Between two keystrokes the game window handles the press and the
// release with the repaint they cause, and the timers that come due
// meanwhile (the entry cleared after 100 ms, the resting look back 300 ms
// after an earlier key's press ...). Typed faster, those timers would pile
// up and the figures would say little.
//
// A keystroke's time is the response: the wall time from the press until
// the window has handled the press and the release and painted what they
// changed. Beside it, the GUI thread's CPU time over the whole interval,
// with what comes due meanwhile (and whatever else the window does while
// the user types).
//
// Instruction counts: under callgrind, `typist::strike` holds exactly one
// keystroke's interval each,
//   valgrind --tool=callgrind --toggle-collect='typist::strike*' ./bench/bench_game
// and the keystroke's own work is its inclusive count less that of
// QTimerInfoList::activateTimers() (under valgrind every interval lasts far
// longer, so timers that run by the clock, movies among them, weigh more).
#include "benchmain.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTest>
#include <QWidget>

#include <algorithm>
#include <vector>

#if defined(Q_OS_UNIX)
#include <sys/resource.h>
#include <time.h>
#endif

namespace typist {

constexpr int spacingMs = benchpace::typistGapMs;

inline qint64 threadCpuNs()
{
#if defined(Q_OS_UNIX) && defined(CLOCK_THREAD_CPUTIME_ID)
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return qint64(now.tv_sec) * 1000000000 + now.tv_nsec;
#else
    static QElapsedTimer wall; // elsewhere: wall-clock time
    if (!wall.isValid())
        wall.start();
    return wall.nsecsElapsed();
#endif
}

// Page faults of the process so far: memory touched for the first time
// (each costs microseconds, several times more on a virtual machine).
inline long pageFaults()
{
#if defined(Q_OS_UNIX)
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt + usage.ru_majflt;
#else
    return 0;
#endif
}

inline bool shifted(QChar c)
{
    return c.isUpper() || QStringLiteral("~!@#$%^&*()_+{}|:\"<>?").contains(c);
}

struct Cost
{
    double responseMs = 0; // wall time until the keystroke's own events are handled
    double cpuMs = 0;      // the GUI thread's CPU time until the next keystroke is due
    long faults = 0;       // page faults until the next keystroke is due
};

// Types `c` on `window` and lets the event loop run until the next keystroke
// is due.
inline Cost strike(QWidget *window, QChar c)
{
    const Qt::Key key = Qt::Key(c.isLetter() ? c.toUpper().unicode() : c.unicode());
    const Qt::KeyboardModifiers modifiers = shifted(c) ? Qt::ShiftModifier : Qt::NoModifier;
    QElapsedTimer wall;
    wall.start();
    const qint64 cpuStart = threadCpuNs();
    const long faultsStart = pageFaults();
    QTest::keyPress(window, key, modifiers);
    QCoreApplication::processEvents();
    QTest::keyRelease(window, key, modifiers);
    QCoreApplication::processEvents();
    Cost cost;
    cost.responseMs = wall.nsecsElapsed() / 1e6;
    benchpace::runFor(spacingMs - int(wall.elapsed()));
    cost.cpuMs = (threadCpuNs() - cpuStart) / 1e6;
    cost.faults = pageFaults() - faultsStart;
    return cost;
}

// Lets the window settle (start-up work, a game's opening steps) before the
// keystrokes are measured.
inline void settle(int ms = 500)
{
    benchpace::runFor(ms);
}

// Collects the keystrokes of one benchmark run and reports their medians
// (the mean response is the benchmark's own time).
class Costs
{
public:
    void add(const Cost &cost)
    {
        cpu.push_back(cost.cpuMs);
        response.push_back(cost.responseMs);
        faults.push_back(double(cost.faults));
    }
    template <typename State>
    void report(State &state)
    {
        if (cpu.empty())
            return;
        state.counters["response_median_ms"] = benchpace::median(response);
        state.counters["interval_cpu_median_ms"] = benchpace::median(cpu);
        state.counters["interval_faults_median"] = benchpace::median(faults);
    }

private:
    std::vector<double> cpu;
    std::vector<double> response;
    std::vector<double> faults;
};

} // namespace typist
