// Start-up as the program runs it (the work the menu does not need left
// until after the menu's first paint):
//  - menuOnScreen: from building the game window until the menu is painted;
//  - startAfterWork / startAtOnce: from "Start" in the menu until the game
//    window is painted, pressed once the deferred work is done (the usual
//    case) or at once, before any of it ran.
//
//   build/bench/bench_startup --benchmark_repetitions=10 --benchmark_report_aggregates_only=true
//
// Runs on the offscreen platform unless QT_QPA_PLATFORM says otherwise.
#include "zorimel.h"

#include "benchmain.h"
#include "openingwindow.h"

#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QPushButton>
#include <QTest>

#include <memory>

namespace {

std::unique_ptr<zorimel> buildAsTheProgram()
{
    zorimel::deferStartUpWork(true);
    auto game = std::make_unique<zorimel>();
    zorimel::deferStartUpWork(false);
    return game;
}

// The time of the menu's first paint.
class MenuPaintWatch : public QObject
{
public:
    MenuPaintWatch() { clock.start(); }
    qint64 paintedNs = -1;
    QElapsedTimer clock;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (paintedNs < 0 && event->type() == QEvent::Paint && watched->isWidgetType()
            && qobject_cast<openingWindow *>(static_cast<QWidget *>(watched)->window()))
            paintedNs = clock.nsecsElapsed();
        return false;
    }
};

void menuOnScreen(benchmark::State &state)
{
    for (auto _ : state) {
        MenuPaintWatch watch;
        qApp->installEventFilter(&watch);
        auto game = buildAsTheProgram();
        if (!QTest::qWaitForWindowExposed(game->menuWindow()))
            state.SkipWithError("the menu never showed");
        QCoreApplication::processEvents();
        qApp->removeEventFilter(&watch);
        state.SetIterationTime(watch.paintedNs / 1e9);
        game.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

void startToPainted(benchmark::State &state, bool afterWork)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto game = buildAsTheProgram();
        if (!QTest::qWaitForWindowExposed(game->menuWindow()))
            state.SkipWithError("the menu never showed");
        if (afterWork && !QTest::qWaitFor([&] { return game->startUpWorkDone(); }, 20000))
            state.SkipWithError("the start-up work never ended");
        auto *start = game->menuWindow()->findChild<QPushButton *>(QStringLiteral("startLearnRussianTyping"));
        state.ResumeTiming();

        QTest::mouseClick(start, Qt::LeftButton);
        if (!QTest::qWaitForWindowExposed(game.get()))
            state.SkipWithError("the game window never showed");
        QCoreApplication::processEvents();

        state.PauseTiming();
        game.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
}

void startAfterWork(benchmark::State &state)
{
    startToPainted(state, true);
}

void startAtOnce(benchmark::State &state)
{
    startToPainted(state, false);
}

} // namespace

// Few rounds: a round builds the whole window, while the time it reports
// ends at the menu's first paint.
BENCHMARK(menuOnScreen)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(startAfterWork)->Unit(benchmark::kMillisecond);
BENCHMARK(startAtOnce)->Unit(benchmark::kMillisecond);

BRILLORN_BENCH_MAIN()
