// Cost of the mouse passing over the keyboard: one Enter and Leave on a key
// shield (lighting both characters and the key, then restoring them) and on
// an ABC bar cell, with the repaint they cause.
#include "zorimel.h"

#include "benchmain.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QEnterEvent>
#include <QLabel>

namespace {

void enterAndLeave(benchmark::State &state, const char *name)
{
    zorimel window;
    window.show();
    QCoreApplication::processEvents();
    auto *widget = window.findChild<QLabel *>(QLatin1String(name));
    for (auto _ : state) {
        QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
        QCoreApplication::sendEvent(widget, &enter);
        QCoreApplication::processEvents();
        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(widget, &leave);
        QCoreApplication::processEvents();
    }
}

void keyShield(benchmark::State &state)
{
    enterAndLeave(state, "shield6");
}

void abcCell(benchmark::State &state)
{
    enterAndLeave(state, "r27");
}

} // namespace

BENCHMARK(keyShield)->Unit(benchmark::kMicrosecond);
BENCHMARK(abcCell)->Unit(benchmark::kMicrosecond);

BRILLORN_BENCH_MAIN()
