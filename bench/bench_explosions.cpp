// Cost of the key explosions:
//  - one correct judged keystroke of a running game with Fire Ball chosen:
//    the key's press and release, the judging and the explosion of its key
//    (layers hidden, pulse label raised and playing, overlay moved out),
//    keystrokes 100 ms apart as a fast typist types, the explosion frames
//    between them left out of the figure;
//  - the busiest moment of the whole-keyboard closing wave: the pulses of
//    one column together with the restores of the keys pulsed 900 ms before,
//    which the scheduler runs in one go.
//
// Runs on the offscreen platform unless QT_QPA_PLATFORM says otherwise. Each
// step processes the pending events, so the repaint it causes is counted.
#include "zorimel.h"

#include "benchmain.h"

#include <benchmark/benchmark.h>

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QMap>
#include <QTest>

namespace {

void click(zorimel &window, const char *name)
{
    window.findChild<QAbstractButton *>(QLatin1String(name))->click();
    QCoreApplication::processEvents();
}

void pressAndRelease(zorimel &window, QChar c)
{
    const bool shifted = c.isUpper() || QStringLiteral("~!@#$%^&*()_+{}|:\"<>?").contains(c);
    const Qt::Key key = Qt::Key(c.isLetter() ? c.toUpper().unicode() : c.unicode());
    const Qt::KeyboardModifiers modifiers = shifted ? Qt::ShiftModifier : Qt::NoModifier;
    QTest::keyPress(&window, key, modifiers);
    QCoreApplication::processEvents();
    QTest::keyRelease(&window, key, modifiers);
    QCoreApplication::processEvents();
}

void correctKeystrokeWithExplosion(benchmark::State &state)
{
    zorimel window;
    window.show();
    click(window, "explosion");
    window.loadBrillornKeyboardGame();
    click(window, "strict");
    click(window, "start");
    auto *expected = window.findChild<QLineEdit *>(QStringLiteral("leMatch"));
    for (auto _ : state) {
        pressAndRelease(window, expected->text().at(0));
        if (expected->text() == QLatin1String("?")) {
            state.PauseTiming();
            click(window, "start");
            state.ResumeTiming();
        }
        benchpace::untilNextKeystroke(state);
    }
}

// The column whose moment has the most pulses and restores together.
struct Tick
{
    QList<int> pulses;
    QList<int> restores;
};

Tick busiestWaveTick()
{
    QMap<int, Tick> ticks;
    for (const explosionwaves::WaveStep &step : explosionwaves::wholeKeyboardWave) {
        ticks[step.delayMs].pulses << step.number;
        ticks[step.delayMs + explosionwaves::explosionMs].restores << step.number;
    }
    Tick busiest;
    for (const Tick &tick : qAsConst(ticks)) {
        if (tick.pulses.size() + tick.restores.size() > busiest.pulses.size() + busiest.restores.size())
            busiest = tick;
    }
    return busiest;
}

void wholeKeyboardWavePeakTick(benchmark::State &state)
{
    zorimel window;
    window.show();
    click(window, "explosion");
    window.loadBrillornKeyboardGame();
    QCoreApplication::processEvents();
    const Tick tick = busiestWaveTick();
    state.counters["keys"] = tick.pulses.size() + tick.restores.size();
    for (auto _ : state) {
        for (int key : tick.pulses)
            window.playPulse(key);
        for (int key : tick.restores)
            window.hidePulseShowKey(key);
        QCoreApplication::processEvents();
        // Stop drops the restores the pulses scheduled.
        state.PauseTiming();
        click(window, "stop");
        state.ResumeTiming();
    }
}

} // namespace

BENCHMARK(correctKeystrokeWithExplosion)->Unit(benchmark::kMicrosecond)->Iterations(150);
BENCHMARK(wholeKeyboardWavePeakTick)->Unit(benchmark::kMicrosecond);

BRILLORN_BENCH_MAIN()
