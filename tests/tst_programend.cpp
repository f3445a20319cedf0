// The program ended by the desktop (SIGTERM, SIGHUP, SIGINT) ends as after
// Quit: its event loop returns, the windows are taken down, and the folder
// in which the window keeps its pictures (the wallpaper's tiles) is gone
// from the temporary folder.
#include "testsupport.h"

#include "endsignals.h"
#include "windowtesting.h"
#include "zorimel.h"

#include <QDirIterator>
#include <QLabel>
#include <QProcess>
#include <QTemporaryDir>

#include <csignal>
#include <cstdio>

namespace {

const char *const childArgument = "--wait-to-be-ended";
const char *const readyLine = "ready";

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

} // namespace

class TestProgramEnd : public QObject
{
    Q_OBJECT

private slots:
    void endRequestEndsAsQuitDoes_data();
    void endRequestEndsAsQuitDoes();
    void programTakesEndRequests();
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

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    testsupport::installMessageHandler();
    Q_INIT_RESOURCE(resources);
    if (argc == 2 && qstrcmp(argv[1], childArgument) == 0)
        return waitToBeEnded(argc, argv);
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
