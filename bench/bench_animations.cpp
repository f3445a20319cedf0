// What an animation costs while the game window plays it: GIFs chosen
// through the window's own open buttons (the file chooser answered at once)
// on the keys, the wallpaper, the end-of-key animation or every one of the
// six picture targets, 1 s apart, a radio clicked after the last where the
// case shows the animation so (Stretch to Fit, the preview at 300 %), then
// played for 10 s once 5 s more have let the choice settle.
// Counters:
//  - "core": the process's CPU time over those 10 s (every thread's, from
//    the process CPU clock) divided by the wall time: its share of a core;
//    "core_window", "core_workers", "core_pool", "core_other" and
//    "core_ended" the same split by the kind of thread that spent it
//    (threadcpu.h: the window's thread, the animation workers, the
//    toolkit's "Thread (pooled)" threads, every other thread, threads that
//    ended within the 10 s), "workers" and "pool" how many of those threads
//    were alive at the end, "animations" how many animations had a worker;
//  - "turn_ms": the window's longest turn over those 10 s, the longest time
//    one event took on the window's thread (timed around the application's
//    notify(), so a timer's tick that decodes a frame counts whole, and
//    nothing is added to the load to measure it); "choice_turn_ms" the same
//    from the first click to the 10 s (each click a turn of its own);
//  - "shown": the frames the chosen targets' movies showed in the 10 s
//    (their frameChanged signals: one movie per target, the one its label
//    in the options shows, which for the keys is the one movie every key
//    shows, and for the end-of-key animation its preview's, the 94 key
//    movies playing only on keystrokes); 0 means none played, and the other
//    figures then say nothing of the animation; "decoded" the frames the
//    workers decoded meanwhile (frames::counts()), "decoded_per_shown" the
//    one over the other;
//  - per target, "fps_<target>": the frames its movie showed a second over
//    those 10 s, "own_fps_<target>" the frames a second the file's own
//    delays ask for at the movie's speed (the end-of-key speeds: 100, 200
//    and 300 %; 0 where the file gives no delays), and "speed" the least
//    of fps over own_fps across the case's targets: 1 where every target
//    plays at its own speed;
//  - "kept_MB": the bytes of frames the workers hold at the end;
//  - "paused": the share of the 10 s the workers paused to keep to theirs;
//  - "peak_MB": the most memory the process held more than before the
//    choice, from its start to the end of the 10 s;
//  - where the case closes the window afterwards: "close_ms", the time from
//    the close to the window's end (its destructor returned), and
//    "close_turn_ms", the longest turn meanwhile, the destructor counted as
//    one;
//  - the label: "taken", or the message a panel showed.
//
// The files (animationfiles.h): frames of 1 x 1 whose LZW data repeats the
// longest string the code table holds (17 KB on the keys and at 300 % as
// the end-of-key animation in its preview, 72 KB on the wallpaper; six of
// 200 KB, no two alike, one on each target, each pass of which costs a
// decoder about 3 s, so that they still decode in the 10 s); six 1000 x
// 1000 frames whose control blocks are 3 bytes long, at 20 ms; two small
// frames whose control blocks carry 50 MB of sub-blocks each (100 MB);
// ordinary animations of slanted bands: 1000 x 500 x 8 frames at 40 ms,
// 800 x 600 x 40 at 50 to 80 ms, 400 x 300 x 30 at 80 ms, 2000 x 2000 x 40
// at 40 ms (a screen recording), 2560 x 1600 x 40 at 40 ms (one file on all
// six targets, the wallpaper at Normal Size), 100 x 100 x 10 at 100 ms.
//   ./bench/bench_animations --benchmark_filter=wallpaper
//   ./bench/bench_animations --benchmark_filter=plain800x600x40_wallpaper_stretch
//   ./bench/bench_animations --benchmark_filter=_preview_plain800x600x40_wallpaper_stretch
#include "zorimel.h"

#include "animationfiles.h"
#include "benchmain.h"
#include "benchmeasures.h"
#include "filechooser.h"
#include "frames.h"
#include "threadcpu.h"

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
#include <map>
#include <memory>
#include <set>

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

// After each choice, then after the last and its radio, before the 10 s.
constexpr int betweenChoicesMs = 1000;
constexpr int settleMs = 5000;
constexpr int playMs = 10'000;
constexpr int closeBoundMs = 10'000;

enum class Target { Keys, Keypress, Highlight, Mouseover, Wallpaper, EndOfKey };

// Each target's open button, the label in the options that shows its
// movie, and its name in the counters.
const struct
{
    const char *open;
    const char *label;
    const char *name;
} targets[] = {
    {"openImageKeys", "displayKeys", "keys"},
    {"openImageKeypress", "displayKeypress", "keypress"},
    {"openImageHighlight", "displayHighlight", "highlight"},
    {"openImageMouseover", "displayMouseover", "mouseover"},
    {"openImageMain", "wallpaper", "wallpaper"},
    {"openImageFinished", "tnCurrentImage", "endOfKey"},
};

const auto &targetOf(Target t)
{
    return targets[int(t)];
}

struct Choice
{
    Target target;
    QByteArray (*file)();
};

struct Case
{
    QVector<Choice> choices;
    std::vector<const char *> radios = {}; // clicked in turn once the files are taken
    bool close = false;                // the window closed after the 10 s
};

// Clicks the window's button `name` as the user's click would: in a turn
// of the window's event loop of its own, which the turns timed include.
void click(const QWidget &window, const char *name)
{
    auto *button = window.findChild<QAbstractButton *>(QLatin1String(name));
    QMetaObject::invokeMethod(button, "click", Qt::QueuedConnection);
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

struct WrittenFile
{
    QString path;
    double framesPerSecond; // as the file's delays ask
};
using WrittenFiles = std::map<QByteArray (*)(), WrittenFile>;

// Each file of a case, written once into `dir`.
WrittenFiles writeFiles(benchmark::State &state, const QTemporaryDir &dir, const Case &c)
{
    WrittenFiles files;
    qint64 written = 0;
    for (const Choice &choice : c.choices) {
        if (files.count(choice.file))
            continue;
        const QString file = dir.filePath(QStringLiteral("played%1.gif").arg(files.size()));
        const QByteArray bytes = choice.file();
        QFile out(file);
        if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size())
            state.SkipWithError("a GIF was not written");
        written += bytes.size();
        files[choice.file] = {file, animationfiles::framesPerSecond(bytes)};
    }
    state.counters["KB"] = double(written) / 1024;
    return files;
}

// Chooses each file on its target through the target's open button, the
// end-of-key panel opened first for the end-of-key animation (its preview
// shows there).
void choose(const zorimel &window, const Case &c, const WrittenFiles &files)
{
    for (const Choice &choice : c.choices) {
        if (choice.target == Target::EndOfKey) {
            click(window, "options");
            click(window, "menuBrillornKeyboard");
            benchpace::runFor(300);
        }
        const QString file = files.at(choice.file).path;
        const filechooser::Chooser previous =
            filechooser::setChooser([file](const filechooser::Request &) { return QStringList{file}; });
        click(window, targetOf(choice.target).open);
        benchpace::runFor(betweenChoicesMs);
        filechooser::setChooser(previous);
    }
}

// Counts the frames the chosen targets' movies show from now on, in all
// and per target.
class ShownFrames
{
public:
    struct Played
    {
        const Choice *choice;
        QMovie *movie;
        int shown = 0;
    };

    ShownFrames(const QWidget &window, const Case &c)
    {
        played.reserve(size_t(c.choices.size())); // the counting lambdas hold pointers into it
        std::set<QMovie *> movies;
        for (const Choice &choice : c.choices) {
            const auto *label = window.findChild<QLabel *>(QLatin1String(targetOf(choice.target).label));
            if (!label || !label->movie())
                continue;
            QMovie *movie = label->movie();
            Played *target = &played.emplace_back(Played{&choice, movie});
            const bool again = !movies.insert(movie).second; // counted in all once
            connections.push_back(QObject::connect(movie, &QMovie::frameChanged, [this, target, again] {
                ++target->shown;
                if (!again)
                    ++shown;
            }));
        }
    }
    ~ShownFrames()
    {
        for (const QMetaObject::Connection &c : connections)
            QObject::disconnect(c);
    }

    int shown = 0;
    std::vector<Played> played;

private:
    std::vector<QMetaObject::Connection> connections;
};

// Per target, the frames shown a second over `seconds` against the frames a
// second its file asks for at its movie's speed; "speed" the least ratio.
void countSpeeds(benchmark::State &state, const ShownFrames &shownFrames, const WrittenFiles &files, double seconds)
{
    double slowest = 0;
    bool any = false;
    for (const ShownFrames::Played &p : shownFrames.played) {
        const std::string name = targetOf(p.choice->target).name;
        const double fps = p.shown / seconds;
        const double own = files.at(p.choice->file).framesPerSecond * p.movie->speed() / 100;
        state.counters["fps_" + name] = fps;
        state.counters["own_fps_" + name] = own;
        if (own > 0) {
            slowest = any ? std::min(slowest, fps / own) : fps / own;
            any = true;
        }
    }
    state.counters["speed"] = slowest;
}

// The 10 s of playing, with what they cost.
void measurePlaying(benchmark::State &state, const QWidget &window, const Case &c, const WrittenFiles &files)
{
    ShownFrames shownFrames(window, c);
    const frames::Counts before = frames::counts();
    const threadcpu::Sample start = threadcpu::sample();
    QElapsedTimer clock;
    clock.start();
    benchpace::runFor(playMs);
    const threadcpu::Sample end = threadcpu::sample();
    const double wallNs = double(clock.nsecsElapsed());
    const frames::Counts after = frames::counts();
    state.counters["turn_ms"] = TurnTimingApplication::takeLongestMs();

    const threadcpu::Shares shares = threadcpu::between(start, end, wallNs);
    state.counters["core"] = shares.total;
    state.counters["core_window"] = shares.core[threadcpu::Window];
    state.counters["core_workers"] = shares.core[threadcpu::Workers];
    state.counters["core_pool"] = shares.core[threadcpu::Pool];
    state.counters["core_other"] = shares.core[threadcpu::Other];
    state.counters["core_ended"] = shares.ended;
    state.counters["workers"] = shares.threads[threadcpu::Workers];
    state.counters["animations"] = frames::liveAnimations();
    state.counters["pool"] = shares.threads[threadcpu::Pool];

    const qint64 decoded = after.decoded - before.decoded;
    const int shown = shownFrames.shown;
    state.counters["shown"] = shown;
    state.counters["decoded"] = double(decoded);
    state.counters["decoded_per_shown"] = shown > 0 ? double(decoded) / shown : 0;
    state.counters["kept_MB"] = double(after.keptBytes) / (1024 * 1024);
    state.counters["paused"] = double(after.pausedNs - before.pausedNs) / wallNs;
    countSpeeds(state, shownFrames, files, wallNs / 1e9);
}

// Closes the window as its close button would, and lets it go as the
// program does once its last window has closed.
void closeWindow(benchmark::State &state, std::unique_ptr<zorimel> &window)
{
    TurnTimingApplication::takeLongestMs();
    QElapsedTimer clock;
    clock.start();
    QMetaObject::invokeMethod(window.get(), "close", Qt::QueuedConnection);
    while (window->isVisible() && clock.elapsed() < closeBoundMs)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    QElapsedTimer ending;
    ending.start();
    window.reset();
    const double endingMs = double(ending.nsecsElapsed()) / 1e6;
    state.counters["close_ms"] = double(clock.nsecsElapsed()) / 1e6;
    state.counters["close_turn_ms"] = std::max(TurnTimingApplication::takeLongestMs(), endingMs);
}

void playInWindow(benchmark::State &state, const Case &c)
{
    QTemporaryDir dir;
    const WrittenFiles files = writeFiles(state, dir, c);
    for (auto _ : state) {
        auto window = std::make_unique<zorimel>();
        window->show();
        if (!QTest::qWaitForWindowExposed(window.get()))
            state.SkipWithError("the window did not show");
        benchpace::runFor(300);
        const qint64 before = benchmeasures::residentMb();
        benchmeasures::peakMb(true);
        TurnTimingApplication::takeLongestMs();
        choose(*window, c, files);
        for (const char *radio : c.radios)
            click(*window, radio);
        benchpace::runFor(settleMs);
        state.counters["choice_turn_ms"] = TurnTimingApplication::takeLongestMs();

        measurePlaying(state, *window, c, files);
        state.counters["peak_MB"] = double(benchmeasures::peakMb(false) - before);
        const QString message = shownMessage(*window);
        state.SetLabel(message.isEmpty() ? std::string("taken") : message.toStdString());
        if (c.close)
            closeWindow(state, window);
    }
}

// One file on every target.
QVector<Choice> onEveryTarget(QByteArray (*file)())
{
    return {{Target::Keys, file},      {Target::Keypress, file},  {Target::Highlight, file},
            {Target::Mouseover, file}, {Target::Wallpaper, file}, {Target::EndOfKey, file}};
}

// The 400 x 300 x 30 at 80 ms as the end-of-key animation in its preview
// at the speed radio `speed`, while the 800 x 600 x 40 plays stretched as
// the wallpaper.
Case previewOverStretchedWallpaper(const char *speed)
{
    return {{{Target::Wallpaper, animationfiles::ordinary800x600}, {Target::EndOfKey, animationfiles::ordinary400x300}},
            {"stretchYes", speed}};
}

using namespace animationfiles;

const struct
{
    const char *name;
    Case played;
} cases[] = {
    {"longStrings17KB_keys", {{{Target::Keys, longStrings17k}}}},
    {"longStrings72KB_wallpaper", {{{Target::Wallpaper, longStrings72k}}}},
    {"longStrings17KB_endOfKey300_preview", {{{Target::EndOfKey, longStrings17k}}, {"speed3"}}},
    {"shortControl_wallpaper", {{{Target::Wallpaper, shortControlBlocks}}}},
    {"controlChains100MB_wallpaper", {{{Target::Wallpaper, controlChains100Mb}}}},
    {"plain1000x500_wallpaper_normalSize", {{{Target::Wallpaper, ordinary1000x500}}}},
    {"plain1000x500_wallpaper_stretch", {{{Target::Wallpaper, ordinary1000x500}}, {"stretchYes"}}},
    {"plain800x600x40_wallpaper_normalSize", {{{Target::Wallpaper, ordinary800x600}}}},
    {"plain800x600x40_wallpaper_stretch", {{{Target::Wallpaper, ordinary800x600}}, {"stretchYes"}}},
    {"plain400x300x30_wallpaper_stretch", {{{Target::Wallpaper, ordinary400x300}}, {"stretchYes"}}},
    {"plain2000x2000x40_wallpaper_normalSize", {{{Target::Wallpaper, ordinary2000x2000}}}},
    {"plain2000x2000x40_wallpaper_stretch", {{{Target::Wallpaper, ordinary2000x2000}}, {"stretchYes"}}},
    {"plain100x100x10_keys_plain800x600x40_wallpaper_stretch",
     {{{Target::Wallpaper, ordinary800x600}, {Target::Keys, ordinary100x100}}, {"stretchYes"}}},
    {"plain400x300x30_endOfKey100_preview_plain800x600x40_wallpaper_stretch", previewOverStretchedWallpaper("speed1")},
    {"plain400x300x30_endOfKey200_preview_plain800x600x40_wallpaper_stretch", previewOverStretchedWallpaper("speed2")},
    {"plain400x300x30_endOfKey300_preview_plain800x600x40_wallpaper_stretch", previewOverStretchedWallpaper("speed3")},
    {"plain2560x1600x40_sixTargets_close", {onEveryTarget(ordinary2560x1600), {}, true}},
    {"longStrings200KB_sixTargets_close",
     {{{Target::Keys, longStrings<200'000>},
       {Target::Keypress, longStrings<200'100>},
       {Target::Highlight, longStrings<200'200>},
       {Target::Mouseover, longStrings<200'300>},
       {Target::Wallpaper, longStrings<200'400>},
       {Target::EndOfKey, longStrings<200'500>}},
      {},
      true}},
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
