// The program ended by the desktop (SIGTERM, SIGHUP, SIGINT) ends as after
// Quit: its event loop returns, the windows are taken down, and the folder
// in which the window keeps its pictures (the wallpaper's tiles) is gone
// from the temporary folder. A second request of the same kind, while the
// first one's ending hangs, ends the process at once; a signal the program
// was started to ignore (nohup, a shell's trap) stays ignored. Reads of the
// user's pictures under way do not hold the end: one being decoded stops,
// and one inside a call that nothing stops is left behind as the program
// ends within a second.
#include "testsupport.h"

#include "endsignals.h"
#include "heldcall.h"
#include "newestchoice.h"
#include "picturefiles.h"
#include "picturereader.h"
#include "pngbytes.h"
#include "windowtesting.h"
#include "zorimel.h"

#include <QDirIterator>
#include <QLabel>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <thread>

namespace {

const char *const childArgument = "--wait-to-be-ended";
const char *const slowChildArgument = "--end-slowly";
const char *const readingChildArgument = "--end-during-reads";
const char *const idleChildArgument = "--end-with-no-read";
const char *const readyLine = "ready";
const char *const endingLine = "ending";

// How long a process ended by a signal may take to be gone: the system ends
// it as the signal arrives, so "at once" is well within this even for the
// sanitizers' build on a busy machine, and a program the signal left
// running fails in seconds rather than at the ending's ten minutes.
constexpr int endsAtOnceMs = 5000;

// The folder under `root` that holds a wallpaper tile; empty if none does.
QString tileFolder(const QString &root)
{
    QDirIterator files(root, {QStringLiteral("tile-*")}, QDir::Files, QDirIterator::Subdirectories);
    return files.hasNext() ? QFileInfo(files.next()).absolutePath() : QString();
}

// A program that opens the game window as a user does, tiles its wallpaper
// with a picture (so the window keeps a file in the temporary folder), says
// it is ready and runs until it is ended. Exits 0 when its event loop
// returned and the window was taken down.
int waitToBeEnded(int argc, char *argv[])
{
    appsetup::beforeApplication();
    testsupport::beginToolkitStartup();
    QApplication app(argc, argv);
    testsupport::endToolkitStartup();
    appsetup::setUpApplication();
    endsignals::quitOnEndRequests();
    {
        zorimel game;
        windowtesting::openFromMenu(&game);
        windowtesting::FileAnswers files;
        files.click(&game, QStringLiteral("openImageMain"),
                    QStringLiteral(BRILLORN_SOURCE_DIR "/tests/data/media/red-8x4.png"));
        const auto *wallpaper = windowtesting::child<QLabel>(&game, QStringLiteral("wallpaper"));
        if (!QTest::qWaitFor([wallpaper] { return !wallpaper->pixmap(Qt::ReturnByValue).isNull(); }, 60000)) {
            std::fprintf(stderr, "the wallpaper never took the picture\n");
            return 2;
        }
        windowtesting::click(&game, QStringLiteral("repeatYes"));
        std::printf("%s\n", readyLine);
        std::fflush(stdout);
        app.exec();
    }
    return 0;
}

// A program that takes the end requests, says it is ready, and once its
// event loop has returned hangs in its ending (as one whose windows took
// long to go would) for longer than any test waits.
int endSlowly(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    endsignals::quitOnEndRequests();
    std::printf("%s\n", readyLine);
    std::fflush(stdout);
    app.exec();
    std::printf("%s\n", endingLine);
    std::fflush(stdout);
    std::this_thread::sleep_for(std::chrono::minutes(10));
    return 0;
}

class ReadingWindow : public zorimel
{
public:
    using zorimelState::pictureReads;
};

// A program that opens the game window and, with `reading`, chooses a
// 50-megapixel PNG for its keys and, beside it, starts a read that stays
// inside a call for longer than any test waits (as a library's decode of a
// crafted file may); it says it is ready while both are under way, and ends
// as main() does.
int endDuringReads(int argc, char *argv[], bool reading)
{
    appsetup::beforeApplication();
    testsupport::beginToolkitStartup();
    QApplication app(argc, argv);
    testsupport::endToolkitStartup();
    appsetup::setUpApplication();
    endsignals::quitOnEndRequests();
    const auto call = std::make_shared<HeldCall>(std::chrono::minutes(10));
    int status = 0;
    {
        QTemporaryDir dir;
        const QString large = dir.filePath(QStringLiteral("large.png"));
        if (!picturefiles::write(large, pngbytes::blackPng(10000, 5000)))
            return 2;
        ReadingWindow game;
        windowtesting::openFromMenu(&game);
        windowtesting::FileAnswers files;
        picturereader::Loads held([call](const picturereader::Request &, const std::function<bool()> &) {
            call->hold();
            return picturereader::Result();
        });
        if (reading) {
            files.click(&game, QStringLiteral("openImageKeys"), large);
            held.start(0, picturereader::Request(), &game, [](const picturereader::Result &) {});
        }
        if (reading && (!call->entered(60000) || !game.pictureReads.pending(0))) {
            std::fprintf(stderr, "the reads were not under way\n");
            return 2;
        }
        std::printf("%s\n", readyLine);
        std::fflush(stdout);
        status = app.exec();
    }
    newestchoice::settleAtExit(status);
    return status;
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
    void endsWithinASecondDuringReads();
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
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("TMPDIR"), temp.path());
    QProcess child;
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::SeparateChannels);
    child.start(QCoreApplication::applicationFilePath(), {QLatin1String(childArgument)});
    QVERIFY(child.waitForStarted());
    QVERIFY2(QTest::qWaitFor([&child] { return child.canReadLine() || child.state() != QProcess::Running; }, 120000),
             "the program never said it was ready");
    QCOMPARE(child.readLine().trimmed(), QByteArray(readyLine));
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
// own. A request ends the event loop; a second one of the same kind, sent
// while that ending hangs, ends the process at once, by the signal.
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
    QVERIFY2(QTest::qWaitFor([&child] { return child.canReadLine() || child.state() != QProcess::Running; }, 120000),
             "the program never said it was ready");
    QCOMPARE(child.readLine().trimmed(), QByteArray(readyLine));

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
    QVERIFY2(QTest::qWaitFor([&child] { return child.canReadLine() || child.state() != QProcess::Running; }, 60000),
             "the event loop never returned");
    QCOMPARE(child.readLine().trimmed(), QByteArray(endingLine));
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
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("TMPDIR"), temp.path());
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    // Under the sanitizers the program runs as scripts/run-sanitizers.sh
    // runs it: what the toolkit keeps for itself from its start is told by
    // frames of its own, seen only with the full unwinder.
    if (environment.contains(QStringLiteral("ASAN_OPTIONS"))) {
        environment.insert(QStringLiteral("ASAN_OPTIONS"), environment.value(QStringLiteral("ASAN_OPTIONS")) +
                                                               QStringLiteral(":fast_unwind_on_malloc=0"));
    }
    QProcess program;
    program.setProcessEnvironment(environment);
    program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    program.start(QStringLiteral(BRILLORN_PROGRAM), QStringList());
    QVERIFY(program.waitForStarted());
    // The signals a process catches are in its status, as a mask in hex.
    const QString status = QStringLiteral("/proc/%1/status").arg(program.processId());
    const auto catchesSigterm = [&status] {
        QFile file(status);
        if (!file.open(QIODevice::ReadOnly))
            return false;
        for (const QByteArray &line : file.readAll().split('\n')) {
            if (line.startsWith("SigCgt:"))
                return (line.mid(7).trimmed().toULongLong(nullptr, 16) >> (SIGTERM - 1) & 1) != 0;
        }
        return false;
    };
    QVERIFY2(QTest::qWaitFor(catchesSigterm, 120000), "the program never took SIGTERM");
    ::kill(pid_t(program.processId()), SIGTERM);
    QVERIFY(program.waitForFinished(60000));
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 0);
}

namespace {

// Starts the program of `argument` with its own temporary folder, ends it
// by SIGTERM once it is ready, waiting up to `waitMs`; the time it took to
// end, or -1 where it did not. The program must end by its own exit, with
// 0, and leave nothing in the temporary folder.
qint64 endingMs(const char *argument, qint64 waitMs)
{
    QTemporaryDir temp;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("TMPDIR"), temp.path());
    QProcess child;
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::SeparateChannels);
    child.start(QCoreApplication::applicationFilePath(), {QLatin1String(argument)});
    if (!child.waitForStarted())
        return -1;
    if (!QTest::qWaitFor([&child] { return child.canReadLine() || child.state() != QProcess::Running; }, 120000)
        || child.readLine().trimmed() != readyLine) {
        qWarning("the program never said it was ready: %s", child.readAllStandardError().constData());
        return -1;
    }
    QElapsedTimer ending;
    ending.start();
    ::kill(pid_t(child.processId()), SIGTERM);
    const bool ended = child.waitForFinished(int(waitMs));
    const qint64 took = ending.elapsed();
    if (!ended) {
        child.kill();
        child.waitForFinished();
        return -1;
    }
    if (child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0) {
        qWarning("the program did not end by its own exit with 0: %s", child.readAllStandardError().constData());
        return -1;
    }
    // The toolkit's own runtime folder (where XDG_RUNTIME_DIR is unset) aside.
    QStringList left = QDir(temp.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    left.erase(std::remove_if(left.begin(), left.end(),
                              [](const QString &name) { return name.startsWith(QLatin1String("runtime-")); }),
               left.end());
    if (!left.isEmpty()) {
        qWarning("left behind: %s", qPrintable(left.join(QLatin1Char(' '))));
        return -1;
    }
    return took;
}

} // namespace

// Ended while its window reads a large picture and another read stays
// inside a call: the program is gone within a second more than it takes to
// end with no read at all (the sanitizers' slowdown times that second in
// their build; what the window's teardown takes on a busy machine is not
// the reads'), by its own exit, and leaves nothing in the temporary folder.
void TestProgramEnd::endsWithinASecondDuringReads()
{
    const qint64 bound = qint64(1000 * testsupport::slowdown);
    const qint64 idle = endingMs(idleChildArgument, 60000);
    QVERIFY2(idle >= 0, "the program with no read did not end well");
    const qint64 took = endingMs(readingChildArgument, idle + 2 * bound);
    qInfo("ended %lld ms after the request, %lld ms with no read", took, idle);
    QVERIFY2(took >= 0, "the program during reads did not end well");
    QVERIFY2(took < idle + bound, qPrintable(QStringLiteral("the program took %1 ms to end, %2 ms with no read")
                                                 .arg(took)
                                                 .arg(idle)));
}

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    testsupport::installMessageHandler();
    Q_INIT_RESOURCE(resources);
    if (argc == 2 && qstrcmp(argv[1], childArgument) == 0)
        return waitToBeEnded(argc, argv);
    if (argc == 2 && qstrcmp(argv[1], slowChildArgument) == 0)
        return endSlowly(argc, argv);
    if (argc == 2 && qstrcmp(argv[1], readingChildArgument) == 0)
        return endDuringReads(argc, argv, true);
    if (argc == 2 && qstrcmp(argv[1], idleChildArgument) == 0)
        return endDuringReads(argc, argv, false);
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
