// Memory over long use: Start, Stop, Soft and Strict clicked again and
// again must not make the program grow. The counters give the resident set
// after the first 100 rounds, how much it grew over the rounds after them
// (a round is one click of each of the four) and how many objects the window
// gained meanwhile, which must be none.
//
// What grows at this pace is Qt's: each look change of a button makes the
// style draw new button pictures; the picture cache drops the old ones at its
// size (2 MB here), but keeps their names (about 270 bytes each, 18 pictures
// a round) until it trims them every 30 seconds. At over a hundred rounds a
// second that is up to 20 MB before a trim, and the resident set keeps the
// highest mark. At ten rounds a second, still far above a user's pace, the
// growth stays near 1 MB.
//
//   build/bench/bench_clicks
//
// Runs on the offscreen platform unless QT_QPA_PLATFORM says otherwise.
#include "zorimel.h"

#include "benchmain.h"

#include <benchmark/benchmark.h>

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QTest>

namespace {

double residentKb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble();
    }
    return 0;
}

void startStopSoftStrict(benchmark::State &state)
{
    zorimel window;
    window.show();
    QCoreApplication::processEvents();
    QList<QAbstractButton *> buttons;
    for (const char *name : {"start", "stop", "soft", "strict"})
        buttons << window.findChild<QAbstractButton *>(QLatin1String(name));
    long long round = 0;
    double afterWarmUp = 0;
    int objectsAfterWarmUp = 0;
    for (auto _ : state) {
        for (QAbstractButton *button : qAsConst(buttons)) {
            QTest::mouseClick(button, Qt::LeftButton);
            QCoreApplication::processEvents();
        }
        if (++round == 100) {
            afterWarmUp = residentKb();
            objectsAfterWarmUp = window.findChildren<QObject *>().size();
        }
    }
    state.counters["rss_after_100_kB"] = afterWarmUp;
    state.counters["rss_growth_kB"] = residentKb() - afterWarmUp;
    state.counters["objects_gained"] = window.findChildren<QObject *>().size() - objectsAfterWarmUp;
}

} // namespace

BENCHMARK(startStopSoftStrict)->Iterations(10000)->Unit(benchmark::kMillisecond);

BRILLORN_BENCH_MAIN()
