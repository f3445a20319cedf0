// Start-up as the program runs it (the work the menu does not need left
// until after the menu's first paint):
//  - programToMenu: the program itself, from starting its process until it
//    reports the menu painted: loading, the application, the fonts, the
//    splash and the windows (the figure a user waits for; the program
//    named by BRILLORN_PROGRAM in the environment, else this build's);
//  - menuOnScreen: from building the game window until the menu is painted
//    (inside this process, so without the application, fonts and splash);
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
#include <QProcess>
#include <QProcessEnvironment>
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

// Runs the program until it reports its menu painted; the time from the
// start of its process in nanoseconds, or -1.
qint64 programUntilMenuPainted()
{
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("BRILLORN_STARTUP_PHASES"), QStringLiteral("1"));
    if (!environment.contains(QStringLiteral("QT_QPA_PLATFORM")))
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    program.setProcessEnvironment(environment);
    program.setReadChannel(QProcess::StandardError);
    QElapsedTimer clock;
    clock.start();
    // BRILLORN_PROGRAM in the environment names another build to time.
    program.start(qEnvironmentVariable("BRILLORN_PROGRAM", QStringLiteral(BRILLORN_PROGRAM)), QStringList());
    qint64 paintedNs = -1;
    QByteArray seen;
    while (paintedNs < 0 && program.waitForReadyRead(20000)) {
        seen += program.readAllStandardError();
        if (seen.contains("menu painted"))
            paintedNs = clock.nsecsElapsed();
    }
    program.kill();
    program.waitForFinished();
    return paintedNs;
}

void programToMenu(benchmark::State &state)
{
    for (auto _ : state) {
        const qint64 ns = programUntilMenuPainted();
        if (ns < 0) {
            state.SkipWithError("the program never reported its menu painted");
            break;
        }
        state.SetIterationTime(ns / 1e9);
    }
}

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
BENCHMARK(programToMenu)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);
BENCHMARK(menuOnScreen)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(startAfterWork)->Unit(benchmark::kMillisecond);
BENCHMARK(startAtOnce)->Unit(benchmark::kMillisecond);

BRILLORN_BENCH_MAIN()
