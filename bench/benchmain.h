#pragma once
// The main() of every benchmark program: the offscreen platform unless
// QT_QPA_PLATFORM says otherwise, no sound-system chatter, one application
// set up as the program sets itself up (fonts, style, picture cache), with
// its pictures, animations and sounds compiled in (without them effects
// would cost far too little).
// Also the pace of a fast typist, for keystrokes whose effects run on after
// them.

#include "appsetup.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QEventLoop>
#include <QTimer>

#include <algorithm>
#include <vector>

namespace benchpace {

// A fast typist: about ten keystrokes a second.
constexpr int typistGapMs = 100;

// Runs the event loop as the program would (animation ticks, repaints,
// timers coming due) for `ms` milliseconds.
inline void runFor(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(std::max(0, ms), Qt::PreciseTimer, &loop, &QEventLoop::quit);
    loop.exec();
}

// Runs the event loop until the next keystroke is due, outside the timing.
inline void untilNextKeystroke(benchmark::State &state)
{
    state.PauseTiming();
    runFor(typistGapMs);
    state.ResumeTiming();
}

// The median of a run's figures (0 for none).
inline double median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::nth_element(values.begin(), values.begin() + long(values.size() / 2), values.end());
    return values[values.size() / 2];
}

} // namespace benchpace

// The same with an application of the benchmark's own class (one derived
// from QApplication).
#define BRILLORN_BENCH_MAIN() BRILLORN_BENCH_MAIN_WITH(QApplication)

#define BRILLORN_BENCH_MAIN_WITH(Application)                                 \
    int main(int argc, char *argv[])                                          \
    {                                                                         \
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))                   \
            qputenv("QT_QPA_PLATFORM", "offscreen");                          \
        qputenv("QT_LOGGING_RULES", "qt.multimedia*=false");                  \
        Q_INIT_RESOURCE(resources);                                           \
        appsetup::beforeApplication();                                        \
        Application app(argc, argv);                                          \
        appsetup::setUpApplication();                                         \
        benchmark::Initialize(&argc, argv);                                   \
        benchmark::RunSpecifiedBenchmarks();                                  \
        benchmark::Shutdown();                                                \
        return 0;                                                             \
    }
