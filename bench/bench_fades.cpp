// Cost of the key fades.
//
// waveFrame: one frame of the window while all 54 keys fade at once (the
// middle of the whole-keyboard wave): the animation steps due and the
// repaint of every fading key's layers through their opacity effects. Counters give the median and the worst frame in milliseconds;
// 33 ms is the budget of 30 frames a second.
//
// correctKeystrokeWithFades: one correct judged keystroke of a strict
// forward game with "Fade Out/In" and "Show Box Shadow" on: the key's fade
// out starts and its fade-in is scheduled.
//
// Runs on the offscreen platform unless QT_QPA_PLATFORM says otherwise.
#include "zorimel.h"

#include "benchmain.h"

#include <benchmark/benchmark.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTest>
#include <QThread>

#include <algorithm>
#include <vector>

namespace {

void click(zorimel &window, const char *name)
{
    QTest::mouseClick(window.findChild<QAbstractButton *>(QLatin1String(name)), Qt::LeftButton);
}

void waveFrame(benchmark::State &state)
{
    zorimel window;
    window.show();
    QTest::qWaitForWindowExposed(&window);
    std::vector<double> frames;
    QElapsedTimer sinceStart;
    sinceStart.start();
    for (int key = 1; key <= 54; ++key)
        window.fadeOut(key);
    for (auto _ : state) {
        // Keep every key fading: out, then in, then out again.
        if (sinceStart.elapsed() > 900) {
            static bool in = false;
            in = !in;
            for (int key = 1; key <= 54; ++key)
                in ? window.fadeIn(key) : window.fadeOut(key);
            sinceStart.restart();
        }
        // One tick of the animation timer is due every 16 ms; its frame is
        // the steps it runs and the repaint of what they changed.
        QThread::msleep(16);
        QElapsedTimer frame;
        frame.start();
        QCoreApplication::processEvents();
        const double ms = frame.nsecsElapsed() / 1e6;
        frames.push_back(ms);
        state.SetIterationTime(ms / 1000.0);
    }
    std::sort(frames.begin(), frames.end());
    state.counters["median_ms"] = frames[frames.size() / 2];
    state.counters["worst_ms"] = frames.back();
}

void correctKeystrokeWithFades(benchmark::State &state)
{
    zorimel window;
    window.show();
    QTest::qWaitForWindowExposed(&window);
    window.findChild<QCheckBox *>(QStringLiteral("shadow3dOn"))->setChecked(true);
    click(window, "fadeOutIn");
    click(window, "strict");
    click(window, "start");
    auto *expected = window.findChild<QLineEdit *>(QStringLiteral("leMatch"));
    for (auto _ : state) {
        const QChar c = expected->text().at(0);
        const bool shifted = c.isUpper() || QStringLiteral("~!@#$%^&*()_+{}|:\"<>?").contains(c);
        const Qt::Key key = Qt::Key(c.isLetter() ? c.toUpper().unicode() : c.unicode());
        const Qt::KeyboardModifiers modifiers = shifted ? Qt::ShiftModifier : Qt::NoModifier;
        QTest::keyPress(&window, key, modifiers);
        QCoreApplication::processEvents();
        QTest::keyRelease(&window, key, modifiers);
        QCoreApplication::processEvents();
        if (expected->text() == QLatin1String("?")) {
            state.PauseTiming();
            click(window, "start");
            state.ResumeTiming();
        }
    }
}

} // namespace

BENCHMARK(waveFrame)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(300);
BENCHMARK(correctKeystrokeWithFades)->Unit(benchmark::kMicrosecond);

BRILLORN_BENCH_MAIN()
