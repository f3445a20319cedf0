// Costs of the keyboard feedback: building the game window, one key press
// with the restore of its resting look on release (typed as a typist
// types, see typist.h), and the repaint of all 94 characters (with
// nothing to change, and with every look changing).
//
// Runs on the offscreen platform unless QT_QPA_PLATFORM says otherwise. Each
// step processes the pending events, so the repaint it causes is counted.
#include "zorimel.h"

#include "benchmain.h"
#include "typist.h"

#include <QApplication>
#include <QTest>

namespace {

class BenchWindow : public zorimel
{
public:
    using zorimelState::lowerColor;
    using zorimelState::upperColor;
};

void buildGameWindow(benchmark::State &state)
{
    for (auto _ : state) {
        zorimel window;
        benchmark::DoNotOptimize(&window);
    }
}

// Out of a game, typed as a fast typist types (typist.h).
void keyPressWithRestore(benchmark::State &state)
{
    BenchWindow window;
    window.show();
    if (!QTest::qWaitForWindowExposed(&window)) {
        state.SkipWithError("the window was not exposed");
        return;
    }
    typist::settle();
    typist::Costs costs;
    for (auto _ : state) {
        const typist::Cost cost = typist::strike(&window, QLatin1Char('a'));
        state.SetIterationTime(cost.responseMs / 1000.0);
        costs.add(cost);
    }
    costs.report(state);
}

void repaintAtRest(benchmark::State &state)
{
    BenchWindow window;
    window.show();
    QCoreApplication::processEvents();
    for (auto _ : state) {
        window.allChangeColorBack();
        QCoreApplication::processEvents();
    }
}

// Every cell and caption takes a new text colour on every repaint.
void repaintAllChanged(benchmark::State &state)
{
    BenchWindow window;
    window.show();
    QCoreApplication::processEvents();
    bool flip = false;
    for (auto _ : state) {
        flip = !flip;
        window.lowerColor = flip ? QStringLiteral("color: yellow;") : QStringLiteral("color: white;");
        window.upperColor = window.lowerColor;
        window.allChangeColorBack();
        QCoreApplication::processEvents();
    }
}

} // namespace

BENCHMARK(buildGameWindow)->Unit(benchmark::kMillisecond);
BENCHMARK(keyPressWithRestore)->Iterations(50)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(repaintAtRest)->Unit(benchmark::kMicrosecond);
BENCHMARK(repaintAllChanged)->Unit(benchmark::kMillisecond);

BRILLORN_BENCH_MAIN()
