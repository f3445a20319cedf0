// Costs of the gradient editor: one change of a keys-area control that
// restyles the whole keyboard (54 key faces and 94 ABC bar cells), one step
// of a drag of the keys' stop slider, one step of a colour dialog's live
// preview, and what the colour dialog bank costs when it is built.
//
// Runs on the offscreen platform unless QT_QPA_PLATFORM says otherwise. Each
// step processes the pending events, so the repaint it causes is counted.
#include "zorimel.h"

#include "benchmain.h"

#include <QApplication>
#include <QColorDialog>
#include <QSlider>

#include <memory>

namespace {

QSlider *sliderOf(zorimel &window, const char *name)
{
    return window.findChild<QSlider *>(QLatin1String(name));
}

// The keys' type slider between two types: the engine, the previews, every
// face and cell and the game and highlight refresh; with the argument 1 all
// 30 colour dialogs are built first.
void keysTypeChange(benchmark::State &state)
{
    zorimel window;
    window.show();
    if (state.range(0) == 1) {
        for (int role = 1; role <= colourdialogs::roleCount; ++role)
            window.colourDialog(role);
    }
    QCoreApplication::processEvents();
    QSlider *type = sliderOf(window, "hoSlider1");
    int value = 1;
    for (auto _ : state) {
        value = value == 1 ? 2 : 1;
        type->setValue(value);
        QCoreApplication::processEvents();
    }
}

// One step of a drag of the keys' stop slider (no refresh until release).
void keysStopStep(benchmark::State &state)
{
    zorimel window;
    window.show();
    QCoreApplication::processEvents();
    QSlider *stop = sliderOf(window, "slider1");
    stop->setSliderDown(true);
    int value = 5;
    for (auto _ : state) {
        value = value == 5 ? 6 : 5;
        stop->setValue(value);
        QCoreApplication::processEvents();
    }
    stop->setSliderDown(false);
}

// A change that leaves every look as it was: the cost of the comparisons.
void keysUnchangedRestyle(benchmark::State &state)
{
    zorimel window;
    window.show();
    QCoreApplication::processEvents();
    for (auto _ : state) {
        window.grad1Main();
        QCoreApplication::processEvents();
    }
}

// One step of the live preview while a colour dialog is open (the argument
// is its role: 3 the keys' colour, which restyles the whole keyboard; 10 the
// finished keys' text colour, which restyles a few samples): the slots and
// the record of what they change, kept for Cancel.
void livePreviewStep(benchmark::State &state)
{
    zorimel window;
    window.show();
    const int role = int(state.range(0));
    window.enableColor(role);
    QColorDialog *dialog = window.colourDialog(role);
    QCoreApplication::processEvents();
    bool red = false;
    for (auto _ : state) {
        red = !red;
        dialog->setCurrentColor(red ? QColor(200, 20, 20) : QColor(20, 20, 200));
        QCoreApplication::processEvents();
    }
}

// Building the 30 colour dialogs, the work start-up leaves to first use.
void colourDialogBank(benchmark::State &state)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto window = std::make_unique<zorimel>();
        state.ResumeTiming();
        for (int role = 1; role <= colourdialogs::roleCount; ++role)
            benchmark::DoNotOptimize(window->colourDialog(role));
        state.PauseTiming();
        window.reset();
        state.ResumeTiming();
    }
}

} // namespace

BENCHMARK(keysTypeChange)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(livePreviewStep)->Arg(3)->Arg(10)->Unit(benchmark::kMillisecond);
BENCHMARK(colourDialogBank)->Unit(benchmark::kMillisecond);
BENCHMARK(keysStopStep)->Unit(benchmark::kMillisecond);
BENCHMARK(keysUnchangedRestyle)->Unit(benchmark::kMicrosecond);

BRILLORN_BENCH_MAIN()
