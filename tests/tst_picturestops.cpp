// Reads of pictures that stop. Closing the window during a read returns at
// once, decoding included: a 50-megapixel GIF, a
// 50-megapixel PNG, a 50-megapixel photo chosen for the keys, at any moment
// of its read and with every processor busy. A decode that takes more processor time than any
// ordinary picture within the limits (a file made to cost far more than
// its size says) is stopped there and refused, so two such files do not
// hold both reading threads for minutes. A chosen path swapped
// between a pipe and a picture while it is chosen again and again never
// blocks the window: the file is opened once, off the window's thread,
// without waiting. A read inside a call that cannot be stopped is not
// waited for either: it ends on its own, and its result goes nowhere.
#include "testsupport.h"
#include "zorimel.h"

#include "filechooser.h"
#include "gifbytes.h"
#include "heldcall.h"
#include "newestchoice.h"
#include "noisepicture.h"
#include "picturefiles.h"
#include "picturereader.h"
#include "pipewatchdog.h"
#include "giventime.h"
#include "pngbytes.h"
#include "readcpu.h"
#include "stillfiles.h"
#include "threadclock.h"
#include "threadtimes.h"
#include "windowtesting.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QThread>

#include <atomic>
#include <cstdio>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

using picturereader::View;
Q_DECLARE_METATYPE(mediacheck::Verdict)

namespace {

class GameWindow : public zorimel
{
public:
    using zorimelState::pictureReads;
    using zorimelState::pictures;
};

// The processor time the whole process has used, in milliseconds: what the
// reading threads spend, whatever else the machine runs.
qint64 processCpuMs()
{
    return threadclock::processNs() / 1'000'000;
}

picturereader::Request keyRequest(const QString &path)
{
    picturereader::Request request;
    request.path = path;
    request.views = {View{View::Part, 0, QSize(54, 54), Qt::AlignCenter}};
    return request;
}

// The results of a window's reads, by slot.
struct Taken
{
    QMap<int, mediacheck::Verdict> verdicts;

    void start(picturereader::Loads &loads, int slot, const QString &path, QObject *context)
    {
        loads.start(slot, keyRequest(path), context,
                    [this, slot](const picturereader::Result &result) { verdicts.insert(slot, result.verdict); });
    }
};

constexpr int readBound = 60000;

} // namespace

class TestPictureStops : public QObject, windowtesting::GameWindowFixture<GameWindow>
{
    Q_OBJECT

    QTemporaryDir dir;
    QStringList answer;
    QStringList pipes; // made by the test, kept until it ends
    // The processor time a read takes when no one closes the window: by
    // row, and the photo's chosen for the keys (-1 until measured).
    readcpu::WholeReads wholeReads;
    qint64 photoReadMs = -1;

    QString write(const QString &name, const QByteArray &bytes)
    {
        const QString path = dir.filePath(name);
        if (!picturefiles::write(path, bytes))
            qFatal("cannot write %s", qPrintable(path));
        return path;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(dir.isValid());
        filechooser::setChooser([this](const filechooser::Request &) { return answer; });
    }
    void cleanup()
    {
        // A read that waits on the test's pipe (the fault the pipe test
        // looks for) is freed, so that it ends with the window.
        PipesFreed freed(pipes);
        close();
    }

    void closingStopsTheDecode_data();
    void closingStopsTheDecode();
    void closingDuringAPhotoReadReturnsAtOnce_data();
    void closingDuringAPhotoReadReturnsAtOnce();
    void closingDuringACallThatCannotStop_data();
    void closingDuringACallThatCannotStop();
    void slowDecodesStopAtTheirBound();
    void pipeSwappedWithAPictureNeverBlocks();
};

void TestPictureStops::closingStopsTheDecode_data()
{
    QTest::addColumn<QByteArray>("bytes");
    // Every one of its pixels coded on its own: 28 MB of codes to decode.
    QTest::newRow("a 50-megapixel GIF") << gifbytes::gif({7071, 7071}, gifbytes::codedFrames(1, {0, 0, 7071, 7071}, -1),
                                                         true, -1);
    QTest::newRow("a 50-megapixel PNG") << pngbytes::blackPng(10000, 5000);
}

// The window's reads are stopped when it closes, whatever they are doing.
// Closed a third of the way through the processor time its read takes when
// no one closes (measured once for each picture, as the decoders of one
// machine or build read some kinds several times faster than others): the
// read is surely under way, its decode included, and it stops there.
// Closing takes well under a second, the reading threads spend less than a
// quarter of the whole read after it, until the read ends (a decode that
// went on would spend two thirds more), and no result comes.
void TestPictureStops::closingStopsTheDecode()
{
    QFETCH(QByteArray, bytes);
    const QString path = write(QStringLiteral("picture"), bytes);
    const qint64 whole = wholeReads.ms(QString::fromLatin1(QTest::currentDataTag()), keyRequest(path));
    QVERIFY2(whole >= 0, "the picture does not read undisturbed");
    // Declared before the reads, which post to them: they outlive the reads.
    QObject context;
    Taken taken;
    auto loads = std::make_unique<picturereader::Loads>();
    const qint64 start = readcpu::readingMs();
    taken.start(*loads, 0, path, &context);
    QVERIFY2(QTest::qWaitFor([&] { return readcpu::readingMs() - start >= whole / 3; }, readBound),
             "the read never spent a third of what it takes");
    QVERIFY2(loads->pending(0), "the read ended before the window closed");

    const qint64 dropped = readcpu::readingMs();
    QElapsedTimer closing;
    closing.start();
    loads.reset();
    const qint64 took = closing.elapsed();
    // Closing does not wait for the read: what it spends until it ends is
    // counted once it has.
    QVERIFY2(QTest::qWaitFor([] { return newestchoice::underWay() == 0; }, readBound), "the read never ended");
    const qint64 after = readcpu::readingMs() - dropped;
    qInfo("closed after %lld ms of a %lld ms read; %lld ms spent after, in %lld ms", dropped - start, whole, after,
          took);
    QVERIFY2(took < 1000, qPrintable(QStringLiteral("closing took %1 ms").arg(took)));
    QVERIFY2(after < whole / 4 * testsupport::slowdown,
             qPrintable(QStringLiteral("%1 ms spent after the closing").arg(after)));
    QCoreApplication::sendPostedEvents();
    QVERIFY(taken.verdicts.isEmpty());
}

void TestPictureStops::closingDuringAPhotoReadReturnsAtOnce_data()
{
    QTest::addColumn<int>("tenths"); // of its whole read, spent by the read when the window closes
    QTest::newRow("at its start") << 0;
    QTest::newRow("a tenth of the way through") << 1;
    QTest::newRow("a third of the way through") << 3;
    QTest::newRow("half way through") << 5;
}

// A 50-megapixel photo (7071 x 7071, 40 MB of noise) chosen for the keys,
// and the window closed while it is read, at several moments of the read
// (shares of the processor time its read takes when the window stays,
// measured once), every processor kept busy by as many loops: the window
// is gone within a second, and its thread waits for the read less than a
// quarter of the whole read (a decode that went on would keep it waiting
// for the rest); the sanitizers' slowdown times both in their build.
void TestPictureStops::closingDuringAPhotoReadReturnsAtOnce()
{
    QFETCH(int, tenths);
    static const QString photo = write(QStringLiteral("photo.jpg"),
                                       noisepicture::jpeg(noisepicture::noise({7071, 7071}, 11)));
    threadtimes::BusyLoops busy(QThread::idealThreadCount());
    // The processor time the reads' threads have had since the span began.
    const auto spentMs = [](const giventime::Span &span) { return span.given(giventime::Pool).runNs / 1'000'000; };
    if (photoReadMs < 0) {
        open();
        const giventime::Span span;
        answer = QStringList{photo};
        click(QStringLiteral("openImageKeys"));
        QTRY_VERIFY_WITH_TIMEOUT(!game->pictureReads.pending(0), readBound);
        QVERIFY2(game->pictures.keys.path == photo, "the photo does not read undisturbed");
        photoReadMs = spentMs(span);
        close();
    }
    const qint64 closeAtMs = photoReadMs * tenths / 10;
    open();
    const giventime::Span span;
    answer = QStringList{photo};
    click(QStringLiteral("openImageKeys"));
    QVERIFY2(QTest::qWaitFor([&] { return spentMs(span) >= closeAtMs; }, readBound),
             "the read never spent its share of what it takes");
    QVERIFY2(game->pictureReads.pending(0), "the read ended before the window closed");

    const qint64 spent = spentMs(span);
    const giventime::Span closing;
    close();
    const qint64 took = closing.elapsedNs() / 1'000'000;
    const double waited = closing.windowBlockedMs();
    qInfo("closed after %lld ms of a %lld ms read, in %lld ms, %.0f ms of them waiting", spent, photoReadMs, took,
          waited);
    QVERIFY2(took < 1000 * testsupport::slowdown, qPrintable(QStringLiteral("closing took %1 ms").arg(took)));
    QVERIFY2(waited < photoReadMs / 4 * testsupport::slowdown,
             qPrintable(QStringLiteral("closing waited %1 ms for the read").arg(waited)));
}

void TestPictureStops::closingDuringACallThatCannotStop_data()
{
    QTest::addColumn<bool>("contextStays"); // the object the results go to outlives the reads' end
    QTest::newRow("the window's object stays") << true;
    QTest::newRow("the window's object goes with its reads") << false;
}

// A read inside a call that nothing stops (it stays for up to 10 s, as a
// library's decode of a crafted file may): the reads let go of it and
// return at once, the window's thread blocked well under a second, however
// long the call lasts. Once the call returns, its result is never handed
// to the object that asked, whether that is still there or gone (the
// sanitizers see any touch of it), and its tile is removed.
void TestPictureStops::closingDuringACallThatCannotStop()
{
    QFETCH(bool, contextStays);
    const QString tile = write(QStringLiteral("tile-held"), QByteArrayLiteral("tile"));
    const auto call = std::make_shared<HeldCall>(std::chrono::seconds(10));
    auto context = std::make_unique<QObject>();
    Taken taken;
    auto loads = std::make_unique<picturereader::Loads>(
        [call, tile](const picturereader::Request &, const std::function<bool()> &) {
            call->hold();
            picturereader::Result result;
            result.size = QSize(54, 54);
            result.images = {QImage(54, 54, QImage::Format_ARGB32_Premultiplied)};
            result.tileFile = tile;
            return result;
        });
    taken.start(*loads, 0, dir.filePath(QStringLiteral("held.png")), context.get());
    QVERIFY2(call->entered(readBound), "the read never began");

    const giventime::Span closing;
    loads.reset();
    const double waited = closing.windowBlockedMs();
    if (!contextStays)
        context.reset();
    qInfo("let go of a read inside a call in %.1f ms, %.1f ms of them waiting", closing.elapsedNs() / 1e6, waited);
    QVERIFY2(waited < 250 * testsupport::slowdown,
             qPrintable(QStringLiteral("letting go waited %1 ms for the read").arg(waited)));
    QVERIFY2(!call->returned(), "letting go waited for the call to return");

    call->letGo();
    QVERIFY2(QTest::qWaitFor([&] { return !QFile::exists(tile); }, readBound), "the result kept its tile");
    QVERIFY2(QTest::qWaitFor([] { return newestchoice::underWay() == 0; }, readBound), "the read never ended");
    QCoreApplication::sendPostedEvents();
    QVERIFY2(taken.verdicts.isEmpty(), "the result of a read let go of was handed on");
}

// Two pictures within every limit that would decode for minutes each, read
// at once on the window's two reading threads, are stopped once each has
// taken maxPictureReadCpuNs, and refused as too slow (only that: the file
// passes every check before it); a small picture chosen after them is read
// as soon as a thread is free. Counted in the processor time the process
// spends, not the clock.
void TestPictureStops::slowDecodesStopAtTheirBound()
{
    // A progressive JPEG of 6000 x 4000 (48 MB of coefficients) whose last
    // scan comes 5000 times: 0.35 MB, made in half a second, about 200 s
    // to decode whole on a busy machine here (40 ms a scan), 10 times the
    // bound.
    const QString slow = write(QStringLiteral("slow.jpg"), stillfiles::repeatedRefinement({6000, 4000}, 5000));
    const QString small = write(QStringLiteral("small.png"), pngbytes::blackPng(8, 4));
    // Declared before the reads, which post to them: they outlive the reads.
    QObject context;
    Taken taken;
    picturereader::Loads loads;
    const qint64 before = processCpuMs();
    taken.start(loads, 0, slow, &context);
    taken.start(loads, 1, slow, &context);
    taken.start(loads, 2, small, &context);
    const qint64 boundMs = mediacheck::maxPictureReadCpuNs / 1'000'000;
    // Waited for in the processor time the reads spend, which the other
    // programs of a loaded machine do not move; the clock's limit is a
    // last resort, for reads that stop spending and never end.
    const auto spentMs = [before] { return processCpuMs() - before; };
    QVERIFY2(QTest::qWaitFor([&] { return taken.verdicts.size() == 3 || spentMs() > 3 * boundMs; }, 10 * readBound),
             "the reads never ended");
    const qint64 spent = spentMs();
    QVERIFY2(taken.verdicts.size() == 3,
             qPrintable(QStringLiteral("the reads went on past %1 ms of processor time").arg(spent)));

    QCOMPARE(taken.verdicts.value(0), mediacheck::Verdict::TooSlow);
    QCOMPARE(taken.verdicts.value(1), mediacheck::Verdict::TooSlow);
    QCOMPARE(taken.verdicts.value(2), mediacheck::Verdict::Usable);
    // Each slow read stops within a piece of its input past its bound.
    QVERIFY2(spent < 2 * boundMs + 5000, qPrintable(QStringLiteral("%1 ms of processor time spent").arg(spent)));
    QCOMPARE(mediacheck::refusal(mediacheck::Verdict::TooSlow, mediacheck::Kind::Picture),
             QStringLiteral("Too slow to open."));
}

// A path that is a pipe one moment and a GIF the next, chosen again and
// again for the keys: every choice returns at once, each read ends, and no
// one ever waits on the pipe, which the watchdog would otherwise free by
// opening it for writing (the pipe keeps a name of its own, so a read that
// waits on it can always be freed). Once the path stays a GIF, choosing it
// takes it.
void TestPictureStops::pipeSwappedWithAPictureNeverBlocks()
{
    open();
    const QString path = dir.filePath(QStringLiteral("swapped.gif"));
    const QString gif = dir.filePath(QStringLiteral("picture.gif"));
    const QString pipe = dir.filePath(QStringLiteral("pipe.gif"));
    const QString through = dir.filePath(QStringLiteral("link.gif"));
    const QByteArray picture = gifbytes::gif({40, 20}, gifbytes::frames(2, {0, 0, 40, 20}));
    QVERIFY(picturefiles::write(path, picture));
    QCOMPARE(mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    pipes << pipe;
    std::atomic<bool> swapping{true};
    std::thread swapper([&] {
        const QByteArray to = QFile::encodeName(path);
        const QByteArray pictureFrom = QFile::encodeName(gif);
        const QByteArray pipeFrom = QFile::encodeName(pipe);
        const QByteArray link = QFile::encodeName(through);
        while (swapping) {
            // The pipe put at the path under a second name, as one step.
            if (::link(pipeFrom.constData(), link.constData()) == 0)
                std::rename(link.constData(), to.constData());
            if (picturefiles::write(gif, picture))
                std::rename(pictureFrom.constData(), to.constData());
        }
    });
    bool freed = false;
    qint64 longest = 0;
    for (int choice = 0; choice < 150 && !freed; ++choice) {
        PipeWatchdog watchdog(pipe, std::chrono::seconds(5));
        QElapsedTimer answered;
        answered.start();
        answer = QStringList{path};
        click(QStringLiteral("openImageKeys"));
        QCoreApplication::processEvents();
        longest = qMax(longest, answered.elapsed());
        freed = watchdog.freedReader();
    }
    swapping = false;
    swapper.join();
    {
        PipeWatchdog watchdog(pipe, std::chrono::seconds(5));
        QTRY_VERIFY_WITH_TIMEOUT(!game->pictureReads.pending(0), readBound);
        freed = freed || watchdog.freedReader();
    }
    QVERIFY2(!freed, "a read waited on the pipe");
    QVERIFY2(longest < 5000, qPrintable(QStringLiteral("a choice took %1 ms").arg(longest)));

    // The path a picture again, and chosen: it is taken.
    QVERIFY(picturefiles::write(gif, picture));
    QCOMPARE(std::rename(QFile::encodeName(gif).constData(), QFile::encodeName(path).constData()), 0);
    click(QStringLiteral("openImageKeys"));
    QTRY_VERIFY_WITH_TIMEOUT(!game->pictureReads.pending(0), readBound);
    QCOMPARE(game->pictures.keys.path, path);
}

BRILLORN_TEST_MAIN(TestPictureStops)
#include "tst_picturestops.moc"
