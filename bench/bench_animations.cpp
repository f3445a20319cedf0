// What an animation costs while the game window plays it: a GIF chosen
// through the window's own open button (the file chooser answered at once)
// on the keys, the wallpaper or as the end-of-key animation, played for
// 10 s once its read has settled. Counters:
//  - "core": the process's CPU time over those 10 s (every thread's, from
//    the process CPU clock) divided by the wall time: its share of a core;
//  - "turn_ms": the window's longest turn over those 10 s, the longest time
//    one event took on the window's thread (timed around the application's
//    notify(), so a timer's tick that decodes a frame counts whole, and
//    nothing is added to the load to measure it); "choice_turn_ms" the same
//    while the file was chosen, read and taken;
//  - "peak_MB": the most memory the process held more than before the
//    choice, from its start to the end of the 10 s;
//  - "preview_frames" (end-of-key case): the frames the preview showed in
//    the 10 s; 0 means it did not play (its movie had stopped), and the
//    other figures then say nothing of the animation;
//  - the label: "taken", or the message the panel showed.
//
// The files (tests/support/gifbytes.h): frames of 1 x 1 whose LZW data
// repeats the longest string the code table holds (17 KB on the keys and at
// 300 % as the end-of-key animation in its preview, 72 KB on the
// wallpaper); six 1000 x 1000 frames whose control blocks are 3 bytes long,
// at 20 ms; two small frames whose control blocks carry 50 MB of
// sub-blocks each (100 MB); eight 1000 x 500 frames at 40 ms, at Normal
// Size and stretched.
//   ./bench/bench_animations --benchmark_filter=wallpaper
#include "zorimel.h"

#include "../tests/support/gifbytes.h"

#include "benchmain.h"
#include "benchmeasures.h"
#include "filechooser.h"

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QMovie>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <atomic>

namespace {

// An application that notes the longest time one event took on its own
// thread: a turn of the window's event loop that nothing else can use.
class TurnTimingApplication : public QApplication
{
public:
    using QApplication::QApplication;

    bool notify(QObject *receiver, QEvent *event) override
    {
        // Events sent from within an event are part of its turn; other
        // threads' events are not the window's.
        thread_local int depth = 0;
        if (depth > 0 || QThread::currentThread() != thread()) {
            ++depth;
            const bool done = QApplication::notify(receiver, event);
            --depth;
            return done;
        }
        QElapsedTimer clock;
        clock.start();
        ++depth;
        const bool done = QApplication::notify(receiver, event);
        --depth;
        const qint64 took = clock.nsecsElapsed();
        if (took > longestNs)
            longestNs = took;
        return done;
    }

    // The longest turn since the last call, in ms.
    static double takeLongestMs()
    {
        return double(longestNs.exchange(0)) / 1e6;
    }

private:
    static inline std::atomic<qint64> longestNs{0};
};

constexpr int settleMs = 3000;
constexpr int playMs = 10'000;

enum class Target { Keys, Wallpaper, EndOfKeyAt300 };

struct Case
{
    Target target;
    QByteArray (*file)();
    const char *afterChoice = nullptr; // a radio clicked once the file is taken
};

QByteArray longStrings17k()
{
    return gifbytes::longStrings(17'000);
}

QByteArray longStrings72k()
{
    return gifbytes::longStrings(72'000);
}

QByteArray shortControlBlocks()
{
    return gifbytes::gif({1000, 1000}, gifbytes::shortControl(6, {0, 0, 1000, 1000}, 2, 3));
}

QByteArray controlChains100Mb()
{
    return gifbytes::controlChains(50'000'000);
}

QByteArray ordinary1000x500()
{
    return gifbytes::ordinary({1000, 500}, 8, 4);
}

QAbstractButton *button(const QWidget &window, const char *name)
{
    return window.findChild<QAbstractButton *>(QLatin1String(name));
}

// The message a panel shows over the window, if any.
QString shownMessage(const QWidget &window)
{
    for (const QLabel *label : window.findChildren<QLabel *>(QStringLiteral("mediaMessage"))) {
        if (label->isVisible())
            return label->text();
    }
    return QString();
}

void playInWindow(benchmark::State &state, const Case &c)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("played.gif"));
    {
        const QByteArray bytes = c.file();
        QFile out(file);
        if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size())
            state.SkipWithError("the GIF was not written");
        state.counters["KB"] = double(bytes.size()) / 1024;
    }
    for (auto _ : state) {
        zorimel window;
        window.show();
        if (!QTest::qWaitForWindowExposed(&window))
            state.SkipWithError("the window did not show");
        const char *open = "openImageKeys";
        if (c.target == Target::Wallpaper) {
            open = "openImageMain";
        } else if (c.target == Target::EndOfKeyAt300) {
            // The end-of-key panel shows the preview.
            button(window, "options")->click();
            button(window, "menuBrillornKeyboard")->click();
            open = "openImageFinished";
        }
        benchpace::runFor(300);
        const filechooser::Chooser previous =
            filechooser::setChooser([file](const filechooser::Request &) { return QStringList{file}; });
        const qint64 before = benchmeasures::residentMb();
        benchmeasures::peakMb(true);
        TurnTimingApplication::takeLongestMs();
        button(window, open)->click();
        benchpace::runFor(settleMs);
        filechooser::setChooser(previous);
        if (c.target == Target::EndOfKeyAt300)
            button(window, "speed3")->click();
        if (c.afterChoice)
            button(window, c.afterChoice)->click();
        benchpace::runFor(300);
        state.counters["choice_turn_ms"] = TurnTimingApplication::takeLongestMs();

        // The end-of-key preview's frames shown meanwhile: whether it played.
        int previewFrames = 0;
        const auto *preview = window.findChild<QLabel *>(QStringLiteral("tnCurrentImage"));
        QMetaObject::Connection counting;
        if (c.target == Target::EndOfKeyAt300 && preview && preview->movie())
            counting = QObject::connect(preview->movie(), &QMovie::frameChanged, [&previewFrames] { ++previewFrames; });
        const qint64 cpu = benchmeasures::processCpuUs();
        QElapsedTimer clock;
        clock.start();
        benchpace::runFor(playMs);
        const double wallUs = double(clock.nsecsElapsed()) / 1000;
        state.counters["core"] = double(benchmeasures::processCpuUs() - cpu) / wallUs;
        state.counters["turn_ms"] = TurnTimingApplication::takeLongestMs();
        state.counters["peak_MB"] = double(benchmeasures::peakMb(false) - before);
        if (c.target == Target::EndOfKeyAt300) {
            QObject::disconnect(counting);
            state.counters["preview_frames"] = previewFrames;
        }
        const QString message = shownMessage(window);
        state.SetLabel(message.isEmpty() ? std::string("taken") : message.toStdString());
    }
}

const struct
{
    const char *name;
    Case played;
} cases[] = {
    {"longStrings17KB_keys", {Target::Keys, longStrings17k}},
    {"longStrings72KB_wallpaper", {Target::Wallpaper, longStrings72k}},
    {"longStrings17KB_endOfKey300_preview", {Target::EndOfKeyAt300, longStrings17k}},
    {"shortControl_wallpaper", {Target::Wallpaper, shortControlBlocks}},
    {"controlChains100MB_wallpaper", {Target::Wallpaper, controlChains100Mb}},
    {"plain1000x500_wallpaper_normalSize", {Target::Wallpaper, ordinary1000x500}},
    {"plain1000x500_wallpaper_stretch", {Target::Wallpaper, ordinary1000x500, "stretchYes"}},
};

[[maybe_unused]] const bool registered = [] {
    for (const auto &c : cases) {
        benchmark::RegisterBenchmark((std::string("playInWindow/") + c.name).c_str(), playInWindow, c.played)
            ->Iterations(1)
            ->Unit(benchmark::kSecond);
    }
    return true;
}();

} // namespace

BRILLORN_BENCH_MAIN_WITH(TurnTimingApplication)
