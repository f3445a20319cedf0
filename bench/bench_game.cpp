// Cost of one judged keystroke in a running strict forward game over all
// characters, typed as a fast typist types (typist.h): the key's press and
// release, the judging, and for a correct entry the completed mark, the
// counts and the move of the expected character with its aids, with the
// repaint of all that. A wrong entry (the other character of the expected
// one's key) lights the key and counts.
//
// The aids: none, the gold highlight, and the gold highlight with the
// crosshair. The benchmark's time is the response per keystroke (mean);
// the counters give its median and the median CPU time of the interval.
//   ./bench/bench_game --benchmark_repetitions=3
//
// Runs on the offscreen platform unless QT_QPA_PLATFORM says otherwise.
#include "zorimel.h"
#include "soundplayer.h"

#include "benchmain.h"
#include "typist.h"

#include <benchmark/benchmark.h>

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QTest>

namespace {

enum Aids { NoAids, Gold, GoldAndCrosshair };

// Keystrokes per run: a game over all characters has 94, so a run of
// correct entries stays inside one game.
constexpr int keystrokesPerRun = 80;

void click(zorimel &window, const char *name)
{
    QTest::mouseClick(window.findChild<QAbstractButton *>(QLatin1String(name)), Qt::LeftButton);
}

void judgedKeystroke(benchmark::State &state, bool correct, Aids aids)
{
    zorimel window;
    window.show();
    if (!QTest::qWaitForWindowExposed(&window)) {
        state.SkipWithError("the window was not exposed");
        return;
    }
    click(window, "strict");
    click(window, "start");
    // The play-time counter off: its repaint every second is no keystroke's.
    click(window, "off");
    if (aids != NoAids)
        click(window, "goldenHighlight");
    if (aids == GoldAndCrosshair)
        click(window, "lineHighlight");
    // The audio device looked for as the menu's Start does it, when the
    // game window opens (not in the first keystroke's sound).
    if (auto *player = window.findChild<SoundPlayer *>())
        player->hasOutput();
    typist::settle();
    auto *expected = window.findChild<QLineEdit *>(QStringLiteral("leMatch"));
    typist::Costs costs;
    for (auto _ : state) {
        const QChar c = expected->text().at(0);
        const QChar typed = correct ? c : (c.isLetter() ? (c.isUpper() ? c.toLower() : c.toUpper()) : QChar('a'));
        const typist::Cost cost = typist::strike(&window, typed);
        state.SetIterationTime(cost.responseMs / 1000.0);
        costs.add(cost);
    }
    costs.report(state);
}

} // namespace

BENCHMARK_CAPTURE(judgedKeystroke, correct_goldAndCrosshair, true, GoldAndCrosshair)
    ->Iterations(keystrokesPerRun)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(judgedKeystroke, wrong_goldAndCrosshair, false, GoldAndCrosshair)
    ->Iterations(keystrokesPerRun)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(judgedKeystroke, correct_gold, true, Gold)
    ->Iterations(keystrokesPerRun)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(judgedKeystroke, correct_noAids, true, NoAids)
    ->Iterations(keystrokesPerRun)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(judgedKeystroke, wrong_noAids, false, NoAids)
    ->Iterations(keystrokesPerRun)->UseManualTime()->Unit(benchmark::kMicrosecond);

BRILLORN_BENCH_MAIN()
