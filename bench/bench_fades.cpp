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
// firstFadeInFreshWindow/N: the first fade after the program starts, as a
// user meets it. The game window is built as the program builds it (its
// start-up work left until the menu is painted), "Start" in the menu is
// pressed once that work is done, and N keys (1: one letter key, as the
// first keystroke of a "Fade Out" game fades it; 54: the whole keyboard, as
// a wave) fade out; then the same keys fade in and out again, in the window
// now warm. Counters, for the first fade-out (fresh_*) and the later one
// (warm_*): the worst gap between frames and the worst CPU time of the
// window's thread in one frame (from the end of the frame before, so it
// holds the animation's tick and the fade's start); excess_cpu_worst_ms is
// the most CPU time one frame of the first fade took beyond the same frame
// of the later one. Goals: a first fade's frame no more than 5 ms beyond
// the warm one, and no gap over 25 ms. Some of what the first fade paid for
// is kept by the whole process (fonts): run each case in its own process,
//   build/bench/bench_fades --benchmark_filter=firstFadeInFreshWindow/1
// The worst frame of /54, the first fade's and the warm one's alike, is the
// one where the opacity first drops below 1: every layer (216 of them) is
// rendered into its picture then, and most of each render is the walk of
// the whole window (about 2,000 widgets) that the toolkit makes before it
// paints a widget into a picture. The CPU times of one run move by several
// milliseconds with the machine's load: compare builds in alternating
// runs, and count instructions, which load leaves alone:
//   valgrind --tool=callgrind --dump-before='*FrameCounter::paintFrame*' build/bench/bench_fades --benchmark_filter=firstFadeInFreshWindow/54
// writes a file as each counted frame starts, with the instructions since
// the one before: that frame's painting and the work up to this one.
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
#include "openingwindow.h"

#include <benchmark/benchmark.h>

#include <QAbstractAnimation>
#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <algorithm>
#include <numeric>
#include <vector>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <time.h>
#endif

namespace {

void click(zorimel &window, const char *name)
{
    QTest::mouseClick(window.findChild<QAbstractButton *>(QLatin1String(name)), Qt::LeftButton);
}

// CPU time the calling thread has used, in nanoseconds.
qint64 threadCpuNs()
{
#ifdef Q_OS_WIN
    FILETIME created, exited, kernel, user;
    GetThreadTimes(GetCurrentThread(), &created, &exited, &kernel, &user);
    const auto ticks = [](const FILETIME &t) { return (qint64(t.dwHighDateTime) << 32) | t.dwLowDateTime; };
    return (ticks(kernel) + ticks(user)) * 100;
#else
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return qint64(now.tv_sec) * 1000000000 + now.tv_nsec;
#endif
}

// Counts the frames a window paints and times them: a frame is one update
// request of the window, which repaints everything that changed since the
// last one. The gaps between frames count from the start of an animation
// (startAnimation) until a frame after which none of the window's
// animations runs.
class FrameCounter : public QObject
{
public:
    explicit FrameCounter(QWidget *watched) : window(watched)
    {
        clock.start();
        window->installEventFilter(this);
    }

    std::vector<double> paintMs;
    std::vector<double> gapMs;
    // The window thread's CPU time in each gap, up to the end of its frame.
    std::vector<double> cpuMs;

    // Called just before something starts to animate.
    void startAnimation()
    {
        lastFrameNs = clock.nsecsElapsed();
        lastCpuNs = threadCpuNs();
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched != window || event->type() != QEvent::UpdateRequest)
            return false;
        const qint64 start = clock.nsecsElapsed();
        const bool inAnimation = lastFrameNs >= 0;
        if (inAnimation)
            gapMs.push_back((start - lastFrameNs) / 1e6);
        paintFrame(event);
        paintMs.push_back((clock.nsecsElapsed() - start) / 1e6);
        const qint64 cpuNs = threadCpuNs();
        if (inAnimation)
            cpuMs.push_back((cpuNs - lastCpuNs) / 1e6);
        lastCpuNs = cpuNs;
        lastFrameNs = animating() ? start : -1;
        return true;
    }

private:
    // Out of line, so that callgrind finds it by its name.
    Q_NEVER_INLINE void paintFrame(QEvent *event) { static_cast<QObject *>(window)->event(event); }
    bool animating() const
    {
        const QList<QAbstractAnimation *> animations = window->findChildren<QAbstractAnimation *>();
        return std::any_of(animations.begin(), animations.end(), [](const QAbstractAnimation *a) {
            return a->state() == QAbstractAnimation::Running;
        });
    }

    qint64 lastFrameNs = -1;
    qint64 lastCpuNs = 0;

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

void firstFadeInFreshWindow(benchmark::State &state)
{
    // One letter key (the first of the keyboard's second row), or all.
    std::vector<int> keys{17};
    if (state.range(0) > 1) {
        keys.resize(std::size_t(state.range(0)));
        std::iota(keys.begin(), keys.end(), 1);
    }
    for (auto _ : state) {
        zorimel::deferStartUpWork(true);
        zorimel window;
        zorimel::deferStartUpWork(false);
        if (!QTest::qWaitForWindowExposed(window.menuWindow())
            || !QTest::qWaitFor([&] { return window.startUpWorkDone(); }, 20000)) {
            state.SkipWithError("the menu did not show, or the start-up work did not end");
            return;
        }
        QTest::mouseClick(window.menuWindow()->findChild<QPushButton *>(QStringLiteral("startLearnRussianTyping")),
                          Qt::LeftButton);
        if (!QTest::qWaitForWindowExposed(&window)) {
            state.SkipWithError("the game window was not exposed");
            return;
        }
        // A user takes a moment before the first keystroke.
        benchpace::runFor(1500);
        // The keys' fade-out (1000 ms), its frames counted.
        const auto fadeOut = [&](FrameCounter &frames) {
            frames.startAnimation();
            for (int key : keys)
                window.fadeOut(key);
            benchpace::runFor(1200);
            window.removeEventFilter(&frames);
        };
        FrameCounter fresh(&window);
        fadeOut(fresh);
        // Back in, their effects taken off.
        for (int key : keys)
            window.fadeIn(key);
        benchpace::runFor(1400);
        FrameCounter warm(&window);
        fadeOut(warm);
        double excess = 0;
        for (std::size_t i = 0; i < std::min(fresh.cpuMs.size(), warm.cpuMs.size()); ++i)
            excess = std::max(excess, fresh.cpuMs[i] - warm.cpuMs[i]);
        state.counters["fresh_gap_worst_ms"] = worst(fresh.gapMs);
        state.counters["fresh_cpu_worst_ms"] = worst(fresh.cpuMs);
        state.counters["warm_gap_worst_ms"] = worst(warm.gapMs);
        state.counters["warm_cpu_worst_ms"] = worst(warm.cpuMs);
        state.counters["excess_cpu_worst_ms"] = excess;
    }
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

// First in the program, so that the first case run is also the process's first fade.
BENCHMARK(firstFadeInFreshWindow)->Arg(1)->Arg(54)->Unit(benchmark::kMillisecond)->Iterations(1);
// Each round is one fade out and in of the whole keyboard (2.8 s).
BENCHMARK(wholeKeyboardFade)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(correctKeystrokeWithFades)->Unit(benchmark::kMicrosecond)->Iterations(150);

BRILLORN_BENCH_MAIN()
