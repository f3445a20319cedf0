// The program ended by the desktop (SIGTERM, SIGHUP, SIGINT) ends as after
// Quit: its event loop returns, the windows are taken down, and the folder
// in which the window keeps its pictures (the wallpaper's tiles) is gone
// from the temporary folder. A second request of the same kind, while the
// first one's ending hangs, ends the process at once; a signal the program
// was started to ignore (nohup, a shell's trap) stays ignored. What the
// windows let go of does not hold the end: a read of the user's pictures
// being decoded stops, and a read inside a call that nothing stops, an
// animation's frame inside the toolkit's decode or a frame the toolkit's
// pool makes are left behind as the program ends within a second, by
// Quit or a signal. Work that would start past that end never runs. A
// request made at any moment of the start-up, before the application
// exists or its event loop runs, ends the program as Quit does too, with
// no further window shown; so does one made as the program itself waits
// for the user in its event loop, at the menu or in the game window.
#define QT_STATICPLUGIN

#include "testsupport.h"

#include "animationtesting.h"
#include "childrun.h"
#include "endsignals.h"
#include "frames.h"
#include "gifbytes.h"
#include "heldcall.h"
#include "newestchoice.h"
#include "picturefiles.h"
#include "picturereader.h"
#include "pngbytes.h"
#include "program.h"
#include "startupphases.h"
#include "windowtesting.h"
#include "zorimel.h"

#include <QAbstractEventDispatcher>
#include <QDirIterator>
#include <QImageIOHandler>
#include <QImageIOPlugin>
#include <QLabel>
#include <QProcess>
#include <QSocketNotifier>
#include <QTemporaryDir>
#include <QTimer>
#include <QtPlugin>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <functional>
#include <memory>
#include <thread>

#include <unistd.h>

namespace {

// The first bytes of a picture in the format below.
const QByteArray heldDecodeHeader = QByteArrayLiteral("HELD DECODE\n");

// The decode of a frame in that format.
std::shared_ptr<HeldCall> heldDecode;

// A reader of the toolkit's whose decode of a frame lasts longer than any
// test waits, as a library's decode of a crafted file may, and reads
// nothing of its device meanwhile: nothing stops it.
class HeldDecodeHandler : public QImageIOHandler
{
public:
    bool canRead() const override { return true; }
    bool read(QImage *) override
    {
        if (heldDecode)
            heldDecode->hold();
        return false;
    }
    bool supportsOption(ImageOption option) const override { return option == Size || option == Animation; }
    QVariant option(ImageOption option) const override
    {
        if (option == Size)
            return QSize(64, 64);
        return option == Animation ? QVariant(true) : QVariant();
    }
};

} // namespace

class HeldDecodePlugin : public QImageIOPlugin
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QImageIOHandlerFactoryInterface_iid FILE "tst_programend.json")
public:
    Capabilities capabilities(QIODevice *device, const QByteArray &format) const override
    {
        if (format == "helddecode")
            return CanRead;
        if (!format.isEmpty() || !device || !device->isReadable())
            return Capabilities();
        return device->peek(heldDecodeHeader.size()) == heldDecodeHeader ? CanRead : Capabilities();
    }
    QImageIOHandler *create(QIODevice *device, const QByteArray &) const override
    {
        auto *handler = new HeldDecodeHandler;
        handler->setDevice(device);
        handler->setFormat("helddecode");
        return handler;
    }
};

Q_IMPORT_PLUGIN(HeldDecodePlugin)

namespace {

const char *const slowChildArgument = "--end-slowly";
const char *const settlingChildArgument = "--settle-with-a-read-queued";
const char *const readyLine = "ready";
const char *const endingLine = "ending";
const char *const quitLine = "quit";
const char *const endAtArgument = "--end-at";
const char *const askedLine = "asked to end";
const char *const afterLine = "after the request, it";
const char *const idleAtArgument = "--end-when-idle-at";
const char *const idleLine = "idle";
const QByteArray atTheMenu = QByteArrayLiteral("menu");
const QByteArray inTheGameWindow = QByteArrayLiteral("game window");
// The start of the checkpoint at which the work the menu does not need is
// done (its report follows).
const QByteArray startUpWorkDone = QByteArrayLiteral("deferred start-up work done");

// What is under way as a program of endDuringWork() is ended, and the
// argument that starts it.
enum class Work { None, Reads, Decode, PoolFrame };
struct WorkChild
{
    Work work;
    const char *argument;
};
constexpr WorkChild workChildren[] = {
    {Work::None, "--end-with-no-work"},
    {Work::Reads, "--end-during-reads"},
    {Work::Decode, "--end-during-a-decode"},
    {Work::PoolFrame, "--end-while-the-pool-makes-a-frame"},
};

const char *argumentOf(Work work)
{
    return std::find_if(std::begin(workChildren), std::end(workChildren),
                        [work](const WorkChild &child) { return child.work == work; })
        ->argument;
}

// How a program is ended: by SIGTERM, or by a click on Quit.
enum class Ending { Signal, Quit };

// How long a process ended by a signal may take to be gone: the system ends
// it as the signal arrives, so "at once" is well within this even for the
// sanitizers' build on a busy machine, and a program the signal left
// running fails in seconds rather than at the ending's ten minutes.
constexpr int endsAtOnceMs = 5000;

// How long the program may take to be gone: from its start, asked to end
// during its start-up (2.5 s at most beside eight busy loops, 29 s in the
// sanitizers' build); and from a request as it waits for the user (0.6 s,
// 8 s). Past them the request is taken for lost.
const int startAndEndMs = testsupport::slowdown > 1 ? 90000 : 10000;
const int endMs = testsupport::slowdown > 1 ? 30000 : 10000;

// The folder under `root` that holds a wallpaper tile; empty if none does.
QString tileFolder(const QString &root)
{
    QDirIterator files(root, {QStringLiteral("tile-*")}, QDir::Files, QDirIterator::Subdirectories);
    return files.hasNext() ? QFileInfo(files.next()).absolutePath() : QString();
}

// Opens the game window as a user does and tiles its wallpaper with a
// picture, so that the window keeps a file in the temporary folder; false
// where the wallpaper never took the picture.
bool openWithTiledWallpaper(zorimel &game)
{
    windowtesting::openFromMenu(&game);
    windowtesting::FileAnswers files;
    files.click(&game, QStringLiteral("openImageMain"),
                QStringLiteral(BRILLORN_SOURCE_DIR "/tests/data/media/red-8x4.png"));
    const auto *wallpaper = windowtesting::child<QLabel>(&game, QStringLiteral("wallpaper"));
    if (!QTest::qWaitFor([wallpaper] { return !wallpaper->pixmap(Qt::ReturnByValue).isNull(); }, 60000)) {
        std::fprintf(stderr, "the wallpaper never took the picture\n");
        return false;
    }
    windowtesting::click(&game, QStringLiteral("repeatYes"));
    return true;
}

void sayLine(const char *line)
{
    std::printf("%s\n", line);
    std::fflush(stdout);
}

// A program that takes the end requests, says it is ready, and once its
// event loop has returned hangs in its ending (as one whose windows took
// long to go would) for longer than any test waits.
int endSlowly(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    endsignals::quitOnEndRequests();
    sayLine(readyLine);
    app.exec();
    sayLine(endingLine);
    std::this_thread::sleep_for(std::chrono::minutes(10));
    return 0;
}

class ReadingWindow : public zorimel
{
public:
    using zorimelState::pictureReads;
};

// A program that opens the game window with a tiled wallpaper and leaves
// `work` under way (where any) as it is ended:
// - Reads: it chooses a 50-megapixel PNG for its keys and, beside it,
//   starts a read that stays inside a call for longer than any test waits
//   (as a library's decode of a crafted file may);
// - Decode: it plays an animation whose first frame the toolkit's reader
//   decodes for longer than any test waits;
// - PoolFrame: it plays an animation whose frame waits for the toolkit's
//   pool, every thread of which is held for a minute.
// It says it is ready while its work is under way, runs until it is ended
// by a signal or by Quit (clicked once a line comes on its input), and
// ends as main() does: with the status of its event loop, 0 after Quit or
// an end request, once its window was taken down.
int endDuringWork(int argc, char *argv[], Work work)
{
    appsetup::beforeApplication();
    testsupport::beginToolkitStartup();
    QApplication app(argc, argv);
    testsupport::endToolkitStartup();
    appsetup::setUpApplication();
    endsignals::quitOnEndRequests();
    const auto call = std::make_shared<HeldCall>(std::chrono::minutes(10));
    heldDecode = call;
    int status = 0;
    {
        QTemporaryDir dir;
        ReadingWindow game;
        if (!openWithTiledWallpaper(game))
            return 2;
        windowtesting::FileAnswers files;
        picturereader::Loads held([call](const picturereader::Request &, const std::function<bool()> &) {
            call->hold();
            return picturereader::Result();
        });
        std::unique_ptr<animationtesting::Played> played;
        bool underWay = true;
        if (work == Work::Reads) {
            const QString large = dir.filePath(QStringLiteral("large.png"));
            if (!picturefiles::write(large, pngbytes::blackPng(10000, 5000)))
                return 2;
            files.click(&game, QStringLiteral("openImageKeys"), large);
            held.start(0, picturereader::Request(), &game, [](const picturereader::Result &) {});
            underWay = call->entered(60000) && game.pictureReads.pending(0);
        } else if (work == Work::Decode) {
            played = std::make_unique<animationtesting::Played>(heldDecodeHeader);
            played->movie.start();
            underWay = call->entered(60000);
        } else if (work == Work::PoolFrame) {
            new animationtesting::PoolHeld; // for its minute, past the end
            const qint64 decoded = frames::counts().decoded;
            played = std::make_unique<animationtesting::Played>(gifbytes::ordinary(QSize(500, 500), 2, 2),
                                                                QSize(800, 800));
            played->movie.start();
            // Decoded, the frame is handed to the pool to be made.
            underWay = QTest::qWaitFor([decoded] { return frames::counts().decoded > decoded; }, 60000);
        }
        if (!underWay) {
            std::fprintf(stderr, "the work was not under way\n");
            return 2;
        }
        QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
        QObject::connect(&input, &QSocketNotifier::activated, &game, [&game, &input] {
            input.setEnabled(false);
            windowtesting::click(&game, QStringLiteral("pbQuit"));
        });
        sayLine(readyLine);
        status = app.exec();
    }
    endsignals::settleAtExit(status);
    return status;
}

// A program whose read of a picture is queued behind a call of its pool
// that nothing stops as the program ends, its choices and the object its
// result goes to still there: the end does not wait for it. The read
// starts once the call returns, past the end: it stays where it starts, so
// that it neither reads nor posts a result, nor drops one. Exits 0 when it
// did none of these.
int settleWithAReadQueued(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QThreadPool &pool = newestchoice::keptPool(1);
    const auto call = std::make_shared<HeldCall>(std::chrono::minutes(10));
    pool.start([call] { call->hold(); });
    if (!call->entered(60000)) {
        std::fprintf(stderr, "the pool was not held\n");
        return 2;
    }
    newestchoice::Choices choices(1);
    QObject context;
    std::atomic<bool> read{false};
    std::atomic<bool> dropped{false};
    bool posted = false;
    newestchoice::run(
        pool, choices.choose(0), &context,
        [&read](const std::function<bool()> &) {
            read = true;
            return 0;
        },
        [&dropped](int) { dropped = true; }, [&posted](int) { posted = true; });
    newestchoice::settleAtExit(0);
    call->letGo();
    // Counted out as it stays, or once it has run.
    if (!QTest::qWaitFor([] { return newestchoice::underWay() == 0; }, 60000)) {
        std::fprintf(stderr, "the read never started\n");
        return 2;
    }
    QCoreApplication::processEvents();
    std::fprintf(stderr, "past the end, the read %s, a result was %s\n", read ? "ran" : "did not run",
                 posted ? "posted" : dropped ? "dropped" : "neither posted nor dropped");
    return read || posted || dropped ? 1 : 0;
}

// Calls `then` once, as the event loop next waits for events. Only a
// running event loop waits (processEvents() called by hand does not):
// `then` runs inside exec().
void onceTheLoopWaits(const std::function<void()> &then)
{
    QAbstractEventDispatcher *dispatcher = QAbstractEventDispatcher::instance();
    const auto connection = std::make_shared<QMetaObject::Connection>();
    *connection = QObject::connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, dispatcher,
                                   [connection, then] {
                                       QObject::disconnect(*connection);
                                       then();
                                   });
}

// The checkpoint of the start-up at which a program of endDuringStartUp()
// asks to be ended.
QByteArray endPhase;
bool askedToEnd = false;

// What that program did after its request that it should not have: each
// window it showed (by class), and whether its event loop ran.
QStringList doneAfterTheRequest;

class ShowWatch : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (askedToEnd && event->type() == QEvent::Show && watched->isWidgetType()
            && static_cast<QWidget *>(watched)->isWindow())
            doneAfterTheRequest << QStringLiteral("showed %1").arg(QLatin1String(watched->metaObject()->className()));
        return false;
    }
};

void askToEndAt(const char *phase)
{
    // Every window shown from the application's start is seen, and the
    // event loop as soon as it runs: after a request it never should, and
    // it is ended at once.
    static bool watching = false;
    if (!watching && QCoreApplication::instance()) {
        watching = true;
        QCoreApplication::instance()->installEventFilter(new ShowWatch(QCoreApplication::instance()));
        QAbstractEventDispatcher *dispatcher = QAbstractEventDispatcher::instance();
        QObject::connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, dispatcher, [] {
            static bool ran = false;
            if (askedToEnd && !ran) {
                ran = true;
                doneAfterTheRequest << QStringLiteral("ran its event loop");
                QCoreApplication::quit();
            }
        });
    }
    if (askedToEnd || endPhase != phase)
        return;
    askedToEnd = true;
    sayLine(askedLine);
    // Handled on this thread before raise() returns: the request is made
    // exactly here.
    std::raise(SIGTERM);
}

// The program itself, as main() starts it, sending itself SIGTERM at the
// checkpoint `phase` of its start-up (saying so first). As it ends, it says
// what it did after that that it should not have, where anything.
int endDuringStartUp(int argc, char *argv[], const char *phase)
{
    endPhase = phase;
    startupphases::watch(askToEndAt);
    const int status = program::run(argc, argv);
    if (!doneAfterTheRequest.isEmpty())
        sayLine(qPrintable(QLatin1String(afterLine) + QLatin1Char(' ') + doneAfterTheRequest.join(QStringLiteral(", "))));
    return status;
}

// Where a program of endWhenIdle() waits to be ended.
QByteArray idlePlace;

// Opens the game window from the menu with a tiled wallpaper, as a user
// does, and says it is idle once the window is on screen and the event loop
// waits again; ends the event loop with 2 where the window never opened.
void openTheGameWindow()
{
    zorimel *game = nullptr;
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (auto *found = qobject_cast<zorimel *>(window))
            game = found;
    }
    if (!game || !openWithTiledWallpaper(*game) || !QTest::qWaitForWindowExposed(game)) {
        std::fprintf(stderr, "the game window never opened\n");
        QCoreApplication::exit(2);
        return;
    }
    onceTheLoopWaits([] { sayLine(idleLine); });
}

void sayWhenIdle(const char *phase)
{
    if (!QByteArray(phase).startsWith(startUpWorkDone))
        return;
    // The menu is up and the work it did not need is done: the event loop
    // has nothing left but to wait for the user.
    onceTheLoopWaits([] {
        if (idlePlace == atTheMenu)
            sayLine(idleLine);
        else
            QTimer::singleShot(0, openTheGameWindow);
    });
}

// The program itself, as main() starts it, saying it is idle once its event
// loop waits for the user at `place`: at the menu, or in the game window
// (opened from the menu, its wallpaper tiled) with the menu gone.
int endWhenIdle(int argc, char *argv[], const char *place)
{
    idlePlace = place;
    startupphases::watch(sayWhenIdle);
    return program::run(argc, argv);
}

// The signals of `mask` (a line of /proc/<pid>/status: SigIgn, SigCgt) for
// the process `pid`.
quint64 signalMask(qint64 pid, const QByteArray &mask)
{
    QFile file(QStringLiteral("/proc/%1/status").arg(pid));
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : file.readAll().split('\n')) {
        if (line.startsWith(mask + ':'))
            return line.mid(mask.size() + 1).trimmed().toULongLong(nullptr, 16);
    }
    return 0;
}

bool inMask(quint64 mask, int signal)
{
    return (mask >> (signal - 1) & 1) != 0;
}

// The environment of a program started as main() starts it, with `temp` as
// its temporary folder, on the offscreen desktop. Under the sanitizers it
// runs as scripts/run-sanitizers.sh runs the program: what the toolkit
// keeps for itself from its start is told by frames of its own, seen only
// with the full unwinder.
QProcessEnvironment programEnvironment(const QString &temp)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("TMPDIR"), temp);
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    if (environment.contains(QStringLiteral("ASAN_OPTIONS"))) {
        environment.insert(QStringLiteral("ASAN_OPTIONS"), environment.value(QStringLiteral("ASAN_OPTIONS")) +
                                                               QStringLiteral(":fast_unwind_on_malloc=0"));
    }
    return environment;
}

// What is in the temporary folder `temp`, the toolkit's own runtime folder
// (where XDG_RUNTIME_DIR is unset) aside.
QStringList leftIn(const QString &temp)
{
    QStringList left = QDir(temp).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    left.erase(std::remove_if(left.begin(), left.end(),
                              [](const QString &name) { return name.startsWith(QLatin1String("runtime-")); }),
               left.end());
    return left;
}

// Starts the test's executable as the program itself with `argument` and
// its `value`, with `temp` as its temporary folder; true once it runs.
bool startProgram(QProcess &program, const QString &temp, const char *argument, const QByteArray &value)
{
    program.setProcessEnvironment(programEnvironment(temp));
    program.setProcessChannelMode(QProcess::SeparateChannels);
    program.start(QCoreApplication::applicationFilePath(), {QLatin1String(argument), QString::fromLatin1(value)});
    return program.waitForStarted();
}

// Waits up to `waitMs` for `program`, asked to end, to be gone (ending it
// where it is not), and says where it did not end as Quit ends it: by its
// own exit with 0, nothing left in its temporary folder `temp`. Empty where
// it did.
QString endFault(QProcess &program, const QString &temp, int waitMs)
{
    if (program.state() != QProcess::NotRunning && !program.waitForFinished(waitMs)) {
        program.kill();
        program.waitForFinished();
        return QStringLiteral("still running %1 s after the request").arg(waitMs / 1000.0);
    }
    if (program.exitStatus() != QProcess::NormalExit)
        return QStringLiteral("ended where it stood by the signal");
    if (program.exitCode() != 0) {
        return QStringLiteral("ended with %1: %2")
            .arg(program.exitCode())
            .arg(QString::fromLocal8Bit(program.readAllStandardError()));
    }
    const QStringList left = leftIn(temp);
    return left.isEmpty() ? QString() : QStringLiteral("left behind: ") + left.join(QLatin1Char(' '));
}

// The next line `child` says within `timeoutMs`, trimmed; empty where it
// ends or says none.
QByteArray nextLine(QProcess &child, int timeoutMs)
{
    if (!QTest::qWaitFor([&child] { return child.canReadLine() || child.state() != QProcess::Running; }, timeoutMs))
        return QByteArray();
    return child.readLine().trimmed();
}

// Starts the test's executable with `argument`, with `temp` as its
// temporary folder; true once it said it is ready. Where it did not, it is
// ended, and what it said on its error output is warned.
bool startReady(QProcess &child, const QString &temp, const char *argument)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("TMPDIR"), temp);
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::SeparateChannels);
    child.start(QCoreApplication::applicationFilePath(), {QLatin1String(argument)});
    if (child.waitForStarted() && nextLine(child, 120000) == readyLine)
        return true;
    child.kill();
    child.waitForFinished();
    qWarning("the program never said it was ready: %s", child.readAllStandardError().constData());
    return false;
}

// Starts the program of `work` with its own temporary folder, and ends it
// once it is ready by `ending`, waiting up to `waitMs`; the time it took
// to end, or -1 where it did not. The program must end by its own exit,
// with 0, and leave nothing in the temporary folder, where its window kept
// a folder.
qint64 endingMs(Work work, Ending ending, qint64 waitMs)
{
    QTemporaryDir temp;
    QProcess child;
    if (!startReady(child, temp.path(), argumentOf(work)))
        return -1;
    const bool kept = !tileFolder(temp.path()).isEmpty();
    QElapsedTimer ended;
    ended.start();
    if (ending == Ending::Quit)
        child.write(QByteArray(quitLine) + '\n');
    else
        ::kill(pid_t(child.processId()), SIGTERM);
    const bool gone = child.waitForFinished(int(waitMs));
    const qint64 took = ended.elapsed();
    if (!gone) {
        child.kill();
        child.waitForFinished();
        qWarning("the program was still there %lld ms after it was asked to end", took);
        return -1;
    }
    if (child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0) {
        qWarning("the program did not end by its own exit with 0: %s", child.readAllStandardError().constData());
        return -1;
    }
    if (!kept) {
        qWarning("the window kept no tile in the temporary folder");
        return -1;
    }
    const QStringList left = leftIn(temp.path());
    if (!left.isEmpty()) {
        qWarning("left behind: %s", qPrintable(left.join(QLatin1Char(' '))));
        return -1;
    }
    return took;
}

} // namespace

class TestProgramEnd : public QObject
{
    Q_OBJECT

private slots:
    void endRequestEndsAsQuitDoes_data();
    void endRequestEndsAsQuitDoes();
    void secondRequestEndsAtOnce_data();
    void secondRequestEndsAtOnce();
    void programTakesEndRequests();
    void requestDuringStartUpEndsAsQuitDoes_data();
    void requestDuringStartUpEndsAsQuitDoes();
    void requestInTheEventLoopEndsAsQuitDoes_data();
    void requestInTheEventLoopEndsAsQuitDoes();
    void endsWithinASecondWhateverIsUnderWay_data();
    void endsWithinASecondWhateverIsUnderWay();
    void aReadPastTheEndDoesNothing();
};

void TestProgramEnd::endRequestEndsAsQuitDoes_data()
{
    QTest::addColumn<int>("signal");
    QTest::newRow("SIGTERM") << int(SIGTERM);
    QTest::newRow("SIGHUP") << int(SIGHUP);
    QTest::newRow("SIGINT") << int(SIGINT);
}

void TestProgramEnd::endRequestEndsAsQuitDoes()
{
    QFETCH(int, signal);
    QTemporaryDir temp;
    QProcess child;
    QVERIFY(startReady(child, temp.path(), argumentOf(Work::None)));
    const QString folder = tileFolder(temp.path());
    QVERIFY2(!folder.isEmpty(), "the window keeps no tile in the temporary folder");

    ::kill(pid_t(child.processId()), signal);
    QVERIFY(child.waitForFinished(60000));
    QVERIFY2(child.exitStatus() == QProcess::NormalExit, "ended where it stood by the signal");
    QVERIFY2(child.exitCode() == 0, child.readAllStandardError().constData());
    QVERIFY2(!QFileInfo::exists(folder), qPrintable(folder + QStringLiteral(" was left behind")));
}

void TestProgramEnd::secondRequestEndsAtOnce_data()
{
    QTest::addColumn<QString>("startedBy"); // what the starting shell did first
    QTest::addColumn<int>("ignored");       // the signal it left ignored, or 0
    QTest::addColumn<int>("signal");        // the request, sent twice
    QTest::newRow("SIGTERM") << QString() << 0 << int(SIGTERM);
    QTest::newRow("SIGHUP") << QString() << 0 << int(SIGHUP);
    QTest::newRow("SIGINT") << QString() << 0 << int(SIGINT);
    QTest::newRow("SIGTERM ignored, SIGINT") << QStringLiteral("trap '' TERM") << int(SIGTERM) << int(SIGINT);
    QTest::newRow("SIGHUP ignored (nohup), SIGTERM") << QStringLiteral("trap '' HUP") << int(SIGHUP) << int(SIGTERM);
    QTest::newRow("SIGINT ignored, SIGHUP") << QStringLiteral("trap '' INT") << int(SIGINT) << int(SIGHUP);
}

// Started by a shell that may have left a signal ignored: once the program
// takes the requests, that signal is still ignored and the others are its
// own. A request ends the event loop and gives its own signal its default
// back, the others still taken; a second one of the same kind, sent while
// that ending hangs, ends the process at once, by the signal.
void TestProgramEnd::secondRequestEndsAtOnce()
{
    QFETCH(QString, startedBy);
    QFETCH(int, ignored);
    QFETCH(int, signal);
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    const QString command = (startedBy.isEmpty() ? QString() : startedBy + QStringLiteral("; ")) +
        QStringLiteral("exec \"$0\" %1").arg(QLatin1String(slowChildArgument));
    child.start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), command, QCoreApplication::applicationFilePath()});
    QVERIFY(child.waitForStarted());
    QCOMPARE(nextLine(child, 120000), QByteArray(readyLine));

    const quint64 ignoring = signalMask(child.processId(), "SigIgn");
    const quint64 catching = signalMask(child.processId(), "SigCgt");
    for (const int request : {int(SIGTERM), int(SIGHUP), int(SIGINT)}) {
        if (request == ignored) {
            QVERIFY2(inMask(ignoring, request) && !inMask(catching, request),
                     qPrintable(QStringLiteral("signal %1, ignored at the start, is no longer").arg(request)));
        } else {
            QVERIFY2(inMask(catching, request), qPrintable(QStringLiteral("signal %1 is not taken").arg(request)));
        }
    }

    ::kill(pid_t(child.processId()), signal);
    QCOMPARE(nextLine(child, 60000), QByteArray(endingLine));
    // Taken once, that signal has its default back; a request of another
    // kind is still taken and ends the program as Quit does.
    const quint64 stillCatching = signalMask(child.processId(), "SigCgt");
    for (const int request : {int(SIGTERM), int(SIGHUP), int(SIGINT)}) {
        if (request != ignored) {
            QVERIFY2(inMask(stillCatching, request) == (request != signal),
                     qPrintable(QStringLiteral("after signal %1, signal %2 is %3 taken")
                                    .arg(signal)
                                    .arg(request)
                                    .arg(request == signal ? "still" : "no longer")));
        }
    }
    ::kill(pid_t(child.processId()), signal);
    // Ended by the signal itself, at once.
    const bool ended = child.waitForFinished(endsAtOnceMs);
    if (!ended) {
        child.kill();
        child.waitForFinished();
    }
    QVERIFY2(ended, qPrintable(QStringLiteral("a second signal %1 while the ending hangs left the program running "
                                              "for %2 ms")
                                   .arg(signal)
                                   .arg(endsAtOnceMs)));
    QCOMPARE(child.exitStatus(), QProcess::CrashExit);
    QCOMPARE(child.exitCode(), signal);
}

// The program itself takes the requests from its start: once it handles
// SIGTERM, a SIGTERM ends it with its own exit, not the signal's.
void TestProgramEnd::programTakesEndRequests()
{
    QTemporaryDir temp;
    QProcess program;
    program.setProcessEnvironment(programEnvironment(temp.path()));
    program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    program.start(QStringLiteral(BRILLORN_PROGRAM), QStringList());
    QVERIFY(program.waitForStarted());
    const qint64 pid = program.processId();
    QVERIFY2(QTest::qWaitFor([pid] { return inMask(signalMask(pid, "SigCgt"), SIGTERM); }, 120000),
             "the program never took SIGTERM");
    ::kill(pid_t(program.processId()), SIGTERM);
    QVERIFY(program.waitForFinished(60000));
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 0);
}

void TestProgramEnd::requestDuringStartUpEndsAsQuitDoes_data()
{
    QTest::addColumn<QByteArray>("phase"); // the checkpoint of the start-up it is asked at
    QTest::newRow("before the application is built") << QByteArray("set up for the desktop");
    QTest::newRow("as the application is built") << QByteArray("application");
    QTest::newRow("as the splash shows") << QByteArray("splash shown");
    QTest::newRow("while the menu is built") << QByteArray("menu shown");
    QTest::newRow("as the menu is painted") << QByteArray("menu painted");
    QTest::newRow("before the event loop") << QByteArray("game window built");
    QTest::newRow("as the game window's form is built") << QByteArray("game window's form built");
}

// Asked to end at a moment of its start-up, from before its application
// object exists to the moment before its event loop would run, the program
// ends as after Quit: by its own exit with 0, its windows taken down,
// nothing left in the temporary folder. From the request on it shows no
// more windows, and its event loop never runs: a request it did not keep
// for later would leave it there, running.
void TestProgramEnd::requestDuringStartUpEndsAsQuitDoes()
{
    QFETCH(QByteArray, phase);
    QTemporaryDir temp;
    QProcess program;
    QElapsedTimer started;
    started.start();
    QVERIFY(startProgram(program, temp.path(), endAtArgument, phase));
    const QString fault = endFault(program, temp.path(), startAndEndMs);
    qInfo("gone %lld ms after its start", started.elapsed());
    const QList<QByteArray> said = program.readAllStandardOutput().trimmed().split('\n');
    QVERIFY2(said.first() == askedLine, qPrintable(QStringLiteral("the start-up never reached \"%1\"")
                                                       .arg(QString::fromLatin1(phase))));
    QVERIFY2(said.size() == 1, said.last().constData());
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
}

void TestProgramEnd::requestInTheEventLoopEndsAsQuitDoes_data()
{
    QTest::addColumn<QByteArray>("place"); // where the program waits for the user
    QTest::addColumn<int>("signal");
    QTest::addColumn<int>("then"); // a request of another kind sent at once after it, or 0
    QTest::newRow("at the menu, SIGTERM") << atTheMenu << int(SIGTERM) << 0;
    QTest::newRow("at the menu, SIGHUP") << atTheMenu << int(SIGHUP) << 0;
    QTest::newRow("at the menu, SIGINT") << atTheMenu << int(SIGINT) << 0;
    QTest::newRow("at the menu, SIGHUP then SIGTERM") << atTheMenu << int(SIGHUP) << int(SIGTERM);
    QTest::newRow("in the game window, SIGTERM") << inTheGameWindow << int(SIGTERM) << 0;
}

// Asked to end as it sits idle in its event loop, at the menu or in the
// game window with a tiled wallpaper, the program itself ends as after
// Quit: by its own exit with 0, nothing left in the temporary folder. Only
// its event loop can see the request there: one it does not see leaves it
// running. A second request of another kind (a terminal's SIGHUP, then
// TERM) does not end it where it stands: only one of the same kind would.
void TestProgramEnd::requestInTheEventLoopEndsAsQuitDoes()
{
    QFETCH(QByteArray, place);
    QFETCH(int, signal);
    QFETCH(int, then);
    QTemporaryDir temp;
    QProcess program;
    QVERIFY(startProgram(program, temp.path(), idleAtArgument, place));
    if (nextLine(program, 120000) != idleLine) {
        program.kill();
        program.waitForFinished();
        QFAIL(qPrintable(QStringLiteral("the program never sat idle: ") +
                         QString::fromLocal8Bit(program.readAllStandardError())));
    }
    if (place == inTheGameWindow)
        QVERIFY2(!tileFolder(temp.path()).isEmpty(), "the window keeps no tile in the temporary folder");
    QElapsedTimer asked;
    asked.start();
    ::kill(pid_t(program.processId()), signal);
    if (then != 0) {
        // Sent as soon as the first request is taken (its signal has its
        // default back), while the program ends.
        const qint64 pid = program.processId();
        while (inMask(signalMask(pid, "SigCgt"), signal) && asked.elapsed() < endMs) {
        }
        ::kill(pid_t(pid), then);
    }
    const QString fault = endFault(program, temp.path(), endMs);
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
    qInfo("ended %lld ms after the request", asked.elapsed());
}

void TestProgramEnd::endsWithinASecondWhateverIsUnderWay_data()
{
    QTest::addColumn<int>("work");
    QTest::addColumn<int>("ending");
    const struct
    {
        Work work;
        const char *name;
    } works[] = {{Work::Reads, "a read inside a call"},
                 {Work::Decode, "a decode of the toolkit's"},
                 {Work::PoolFrame, "a frame made by the toolkit's pool"}};
    for (const auto &work : works) {
        QTest::addRow("%s, SIGTERM", work.name) << int(work.work) << int(Ending::Signal);
        QTest::addRow("%s, Quit", work.name) << int(work.work) << int(Ending::Quit);
    }
}

// Ended while its window reads a large picture and another read stays
// inside a call, while an animation's frame is inside the toolkit's decode,
// or while the toolkit's pool makes a frame of an animation: the program
// is gone within a second more than it takes to end with no such work at
// all (the sanitizers' slowdown times that second in their build; what
// the window's teardown takes on a busy machine is not the work's), by its
// own exit, and leaves nothing in the temporary folder.
void TestProgramEnd::endsWithinASecondWhateverIsUnderWay()
{
    QFETCH(int, work);
    QFETCH(int, ending);
    const qint64 bound = qint64(1000 * testsupport::slowdown);
    const qint64 idle = endingMs(Work::None, Ending(ending), 60000);
    QVERIFY2(idle >= 0, "the program with no work did not end well");
    const qint64 took = endingMs(Work(work), Ending(ending), idle + 2 * bound);
    QVERIFY2(took >= 0, "the program did not end well");
    qInfo("ended %lld ms after it was asked to, %lld ms with no work", took, idle);
    QVERIFY2(took < idle + bound, qPrintable(QStringLiteral("the program took %1 ms to end, %2 ms with no work")
                                                 .arg(took)
                                                 .arg(idle)));
}

void TestProgramEnd::aReadPastTheEndDoesNothing()
{
    childrun::expectSuccess(settlingChildArgument);
}

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    testsupport::installMessageHandler();
    if (argc == 3 && qstrcmp(argv[1], endAtArgument) == 0)
        return endDuringStartUp(argc, argv, argv[2]);
    if (argc == 3 && qstrcmp(argv[1], idleAtArgument) == 0)
        return endWhenIdle(argc, argv, argv[2]);
    Q_INIT_RESOURCE(resources);
    if (argc == 2 && qstrcmp(argv[1], slowChildArgument) == 0)
        return endSlowly(argc, argv);
    if (argc == 2 && qstrcmp(argv[1], settlingChildArgument) == 0)
        return settleWithAReadQueued(argc, argv);
    for (const WorkChild &child : workChildren) {
        if (argc == 2 && qstrcmp(argv[1], child.argument) == 0)
            return endDuringWork(argc, argv, child.work);
    }
    appsetup::beforeApplication();
    testsupport::beginToolkitStartup();
    QApplication app(argc, argv);
    testsupport::endToolkitStartup();
    appsetup::setUpApplication();
    TestProgramEnd tc;
    QTEST_SET_MAIN_SOURCE_PATH
    const int failed = QTest::qExec(&tc, argc, argv);
    return failed + testsupport::failingWarningCount();
}

#include "tst_programend.moc"
