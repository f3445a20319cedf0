// Theme files opened in the window are read off its thread: a path that is
// a pipe, or turns into one between any two steps, never stops the window,
// and the newest theme opened wins over one still being read. Closing the
// window never waits for a read, even one inside a call nothing stops.
#include "testsupport.h"
#include "windowtesting.h"
#include "zorimel.h"

#include "heldcall.h"
#include "newestchoice.h"
#include "pipewatchdog.h"
#include "giventime.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QTemporaryDir>

#include <atomic>
#include <optional>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

class ThemeWindow : public zorimel
{
public:
    using zorimelState::areas;
    using zorimelState::themeFile;
};

QString fixture(const QString &name)
{
    return QFINDTESTDATA(QStringLiteral("data/themes/") + name);
}

// What a read of a theme may take on a loaded machine.
constexpr int readBound = 20000;

} // namespace

class TestThemeReads : public QObject, windowtesting::GameWindowFixture<ThemeWindow>
{
    Q_OBJECT

    windowtesting::FileAnswers files;
    QTemporaryDir dir;
    // Frees a reader that opened a test's pipe and waits on it, so that a
    // test that finds one still ends: it goes only after the window, whose
    // read would otherwise hold its closing for ever.
    std::optional<PipeWatchdog> watchdog;

    // Clicks `button`; its dialog chooses `file`. The read is not waited for.
    void open(const QString &button, const QString &file)
    {
        files.answer = file;
        click(button);
    }
    bool settled() const
    {
        return QTest::qWaitFor([this] { return !game->readsTheme(); }, readBound);
    }

private slots:
    void init() { GameWindowFixture::open(); }
    void cleanup()
    {
        close();
        watchdog.reset();
    }

    void pipeNeverStopsTheWindow_data();
    void pipeNeverStopsTheWindow();
    void pipeSwappedInNeverStopsTheWindow();
    void newestOpenWins_data();
    void newestOpenWins();
    void closingDuringAReadThatCannotStop_data();
    void closingDuringAReadThatCannotStop();
};

void TestThemeReads::pipeNeverStopsTheWindow_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("message");
    QTest::newRow("openKeyboard") << "openKeyboard" << "keyboardTheme_3";
    QTest::newRow("openPaint") << "openPaint" << "paintTheme_3";
}

// A pipe that no program writes to: opening it as a file waits for ever. It
// is refused at once as not a regular file, and changes nothing.
void TestThemeReads::pipeNeverStopsTheWindow()
{
    QFETCH(QString, button);
    QFETCH(QString, message);
    const QString pipe = dir.filePath(QStringLiteral("a pipe.txt"));
    QFile::remove(pipe);
    QCOMPARE(mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    const QString keyLook = game->areas.key.bgStyle;
    watchdog.emplace(pipe, std::chrono::seconds(30));
    QElapsedTimer answered;
    answered.start();
    open(button, pipe);
    QVERIFY2(answered.elapsed() < 15000, "the window waited on the pipe");
    QVERIFY(settled());
    QVERIFY(!watchdog->freedReader());
    QCOMPARE(text(message), QStringLiteral("Not opened: not a regular file"));
    QVERIFY(!widget(message)->isHidden());
    QCOMPARE(game->themeFile.name, QString());
    QCOMPARE(game->areas.key.bgStyle, keyLook);
}

// A path swapped between a theme and a pipe again and again while it is
// opened: the window never opens the pipe as a file, so it never waits on
// it, and the last open, made while the path is the theme, is applied.
void TestThemeReads::pipeSwappedInNeverStopsTheWindow()
{
    const QString theme = dir.filePath(QStringLiteral("theme"));
    QVERIFY(QFile::copy(fixture(QStringLiteral("keyboard.txt")), theme));
    const QString pipe = dir.filePath(QStringLiteral("pipe"));
    QCOMPARE(mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    const QString path = dir.filePath(QStringLiteral("swapped.txt"));
    const QString through = dir.filePath(QStringLiteral("link"));
    QVERIFY(linkOver(theme, through, path));

    std::atomic<bool> stop{false};
    std::atomic<int> swaps{0};
    std::atomic<bool> swapping{true};
    std::thread swapper([&] {
        while (!stop && swapping) {
            swapping = linkOver(pipe, through, path) && linkOver(theme, through, path);
            ++swaps;
        }
    });
    watchdog.emplace(pipe, std::chrono::seconds(30));
    for (int i = 0; i < 300; ++i) {
        // The path changes between any two opens.
        for (const int seen = swaps; swaps == seen && swapping;)
            std::this_thread::yield();
        open(i % 2 ? QStringLiteral("openKeyboard") : QStringLiteral("openPaint"), path);
    }
    stop = true;
    swapper.join();
    QVERIFY(settled());
    QVERIFY(!watchdog->freedReader());
    QVERIFY(swapping);
    QVERIFY(QFileInfo(path).isFile());
    open(QStringLiteral("openKeyboard"), path);
    QVERIFY(settled());
    QCOMPARE(game->themeFile.name, QStringLiteral("swapped"));
    QCOMPARE(text(QStringLiteral("keyboardTheme")), QStringLiteral("swapped"));
    QVERIFY(widget(QStringLiteral("keyboardTheme_3"))->isHidden());
}

void TestThemeReads::newestOpenWins_data()
{
    QTest::addColumn<QString>("newer");   // the button of the newer open, of a damaged file
    QTest::addColumn<QString>("message"); // where it is refused
    QTest::addColumn<QString>("said");
    QTest::newRow("a keyboard theme, then another") << "openKeyboard" << "keyboardTheme_3"
                                                    << "Not opened: line 4 is damaged";
    QTest::newRow("a keyboard theme, then a paint theme") << "openPaint" << "paintTheme_3"
                                                          << "This is not a Paint theme";
}

// A theme opened while the one opened before is still being read: only the
// newer counts. Refused, it leaves the window as it was before both, not
// as the older theme would have made it.
void TestThemeReads::newestOpenWins()
{
    QFETCH(QString, newer);
    QFETCH(QString, message);
    QFETCH(QString, said);
    const QString keyLook = game->areas.key.bgStyle;
    // Both clicks run before the window's thread takes any result.
    open(QStringLiteral("openKeyboard"), fixture(QStringLiteral("keyboard.txt")));
    open(newer, fixture(QStringLiteral("bad-colour.txt")));
    QVERIFY(settled());
    QCoreApplication::processEvents();
    QCOMPARE(text(message), said);
    QCOMPARE(game->themeFile.name, QString());
    QCOMPARE(text(QStringLiteral("keyboardTheme")), QString());
    QCOMPARE(game->areas.key.bgStyle, keyLook);
}

void TestThemeReads::closingDuringAReadThatCannotStop_data()
{
    QTest::addColumn<bool>("contextStays"); // the object the theme goes to outlives the read's end
    QTest::newRow("the window's object stays") << true;
    QTest::newRow("the window's object goes with its reads") << false;
}

// A theme read stuck inside a call (a read of a slow disk stays for up to
// 10 s): the reads let go of it and return at once, the window's thread
// blocked well under a second. The read ends on its own later, and its
// theme is never handed to the object that asked, there or gone.
void TestThemeReads::closingDuringAReadThatCannotStop()
{
    QFETCH(bool, contextStays);
    const auto call = std::make_shared<HeldCall>(std::chrono::seconds(10));
    auto context = std::make_unique<QObject>();
    bool taken = false;
    auto reads = std::make_unique<themefile::Reads>([call](const QString &, themes::ThemeKind kind) {
        call->hold();
        themefile::Read read;
        read.kind = kind;
        return read;
    });
    reads->start(fixture(QStringLiteral("keyboard.txt")), themes::ThemeKind::Keyboard, context.get(),
                 [&taken](const themefile::Read &) { taken = true; });
    QVERIFY2(call->entered(readBound), "the read never began");

    const giventime::Span closing;
    reads.reset();
    const double waited = closing.windowBlockedMs();
    if (!contextStays)
        context.reset();
    QVERIFY2(waited < 250 * testsupport::slowdown,
             qPrintable(QStringLiteral("letting go waited %1 ms for the read").arg(waited)));
    QVERIFY2(!call->returned(), "letting go waited for the call to return");

    call->letGo();
    QVERIFY2(QTest::qWaitFor([] { return newestchoice::underWay() == 0; }, readBound), "the read never ended");
    QCoreApplication::sendPostedEvents();
    QVERIFY2(!taken, "the theme of a read let go of was handed on");
}

BRILLORN_TEST_MAIN(TestThemeReads)
#include "tst_themereads.moc"
