// Cost of the key fades.
//
// wholeKeyboardFade: all 54 keys fade out together and back in (as the
// keyboard-wide waves end), with the window running its event loop as the
// program does; every frame it paints is counted, from the start of the
// fades to the box shadows the keys get back after the fade-in. Counters:
// the median and worst time one frame's painting takes (paint_*, every
// frame); the median and worst time from one frame to the next while the
// keys fade (gap_*: the first gap runs from the moment the fades start, so
// it holds their start; a gap that begins once no animation runs any more
// is no frame of the fade, since nothing on screen moves until the next
// frame); and frames a second while the keys fade (fps, from those gaps).
// 30 frames a second and a worst gap of 50 ms are the goal.
//
// correctKeystrokeWithFades: one correct judged keystroke of a strict
// forward game with "Fade Out/In" and "Show Box Shadow" on: the key's fade
// out starts and its fade-in is scheduled. Keystrokes come 100 ms apart, as a
// fast typist types, with the fade frames of the time between them left out
// of the figure.
//
// Runs on the offscreen platform unless QT_QPA_PLATFORM says otherwise.
// Instruction counts of the painting alone (one command line):
//   valgrind --tool=callgrind --toggle-collect='*FrameCounter::paintFrame*' build/bench/bench_fades --benchmark_filter=wholeKeyboardFade
// and divide by the frames the run reports.
#include "zorimel.h"

#include "benchmain.h"

#include <benchmark/benchmark.h>

#include <QAbstractAnimation>
#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTest>

#include <algorithm>
#include <numeric>
#include <vector>

namespace {

void click(zorimel &window, const char *name)
{
    QTest::mouseClick(window.findChild<QAbstractButton *>(QLatin1String(name)), Qt::LeftButton);
}

// Counts the frames a window paints and times them: a frame is one update
// request of the window, which repaints everything that changed since the
// last one. The gaps between frames count from the start of an animation
// (startAnimation) until a frame after which none of the window's
// animations runs.
class FrameCounter : public QObject
{
public:
    explicit FrameCounter(QWidget *window) : window(window)
    {
        clock.start();
        window->installEventFilter(this);
    }

    std::vector<double> paintMs;
    std::vector<double> gapMs;

    // Called just before something starts to animate.
    void startAnimation() { lastFrameNs = clock.nsecsElapsed(); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched != window || event->type() != QEvent::UpdateRequest)
            return false;
        const qint64 start = clock.nsecsElapsed();
        if (lastFrameNs >= 0)
            gapMs.push_back((start - lastFrameNs) / 1e6);
        paintFrame(event);
        paintMs.push_back((clock.nsecsElapsed() - start) / 1e6);
        lastFrameNs = animating() ? start : -1;
        return true;
    }

private:
    void paintFrame(QEvent *event) { static_cast<QObject *>(window)->event(event); }
    bool animating() const
    {
        const QList<QAbstractAnimation *> animations = window->findChildren<QAbstractAnimation *>();
        return std::any_of(animations.begin(), animations.end(), [](const QAbstractAnimation *a) {
            return a->state() == QAbstractAnimation::Running;
        });
    }

    qint64 lastFrameNs = -1;

    QWidget *window;
    QElapsedTimer clock;
};

double worst(const std::vector<double> &v)
{
    return v.empty() ? 0 : *std::max_element(v.begin(), v.end());
}

void wholeKeyboardFade(benchmark::State &state)
{
    zorimel window;
    window.show();
    if (!QTest::qWaitForWindowExposed(&window)) {
        state.SkipWithError("the window was not exposed");
        return;
    }
    // The keyboard-wide fades come at the end of a game, never the moment
    // the window opens: the window has settled (its first repaints done).
    benchpace::runFor(1500);
    FrameCounter frames(&window);
    for (auto _ : state) {
        for (bool in : {false, true}) {
            frames.startAnimation();
            for (int key = 1; key <= 54; ++key)
                in ? window.fadeIn(key) : window.fadeOut(key);
            // The fade (1000 ms), its effects taken off and the box shadows
            // back 1100 ms after the fade-in started.
            benchpace::runFor(1400);
        }
    }
    const double gapsMs = std::accumulate(frames.gapMs.begin(), frames.gapMs.end(), 0.0);
    state.counters["frames"] = double(frames.paintMs.size());
    state.counters["fps"] = gapsMs > 0 ? frames.gapMs.size() / (gapsMs / 1e3) : 0;
    state.counters["gap_median_ms"] = benchpace::median(frames.gapMs);
    state.counters["gap_worst_ms"] = worst(frames.gapMs);
    state.counters["paint_median_ms"] = benchpace::median(frames.paintMs);
    state.counters["paint_worst_ms"] = worst(frames.paintMs);
}

void correctKeystrokeWithFades(benchmark::State &state)
{
    zorimel window;
    window.show();
    if (!QTest::qWaitForWindowExposed(&window)) {
        state.SkipWithError("the window was not exposed");
        return;
    }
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
        benchpace::untilNextKeystroke(state);
    }
}

} // namespace

// Each round is one fade out and in of the whole keyboard (2.8 s).
BENCHMARK(wholeKeyboardFade)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(correctKeystrokeWithFades)->Unit(benchmark::kMicrosecond)->Iterations(150);

BRILLORN_BENCH_MAIN()
