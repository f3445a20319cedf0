// What a movie of an animation is given, movie by movie: the frame just
// after the one its worker makes is waited for, not passed over for the one
// before; a movie that stops showing a size that another shows leaves that
// one playing; and a movie that outlives the feed it read reads nothing of
// it afterwards.
#include "testsupport.h"

#include "animationtesting.h"
#include "frames.h"
#include "framesanimation.h"
#include "framespace.h"
#include "gifbytes.h"
#include "judging.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QImageReader>
#include <QMovie>

#include <cstring>
#include <memory>
#include <new>

namespace {

using animationtesting::Played;
using animationtesting::PoolHeld;

// Frame `n` of `bytes` at its own size, as the toolkit's reader decodes it.
QImage frameOf(const QByteArray &bytes, int n)
{
    QBuffer buffer(const_cast<QByteArray *>(&bytes));
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    QImage image;
    for (int i = 0; i <= n; ++i)
        reader.read(&image);
    return image;
}

// Asks `animation` for frames of `view` from `n` on until one is ready (or
// `timeoutMs` have passed), as a movie asks: each time for the frame it is
// told to ask for next. The frame given.
frames::Animation::Frame firstReadyFrom(frames::Animation &animation, frames::View &view, int n, int timeoutMs)
{
    frames::Animation::Frame frame;
    QElapsedTimer waited;
    waited.start();
    while ((frame = animation.frame(view, n)).state == frames::Animation::State::Pending &&
           waited.elapsed() < timeoutMs) {
        n = frame.number;
        QTest::qWait(5);
    }
    return frame;
}

bool samePixels(const QImage &a, const QImage &b)
{
    return a.convertToFormat(QImage::Format_ARGB32) == b.convertToFormat(QImage::Format_ARGB32);
}

// A frame of an ordinary animation (opaque bands), not the clear stand-in
// a movie shows while its frame is made.
bool realFrame(const QImage &image)
{
    return !image.isNull() && image.pixelColor(image.width() / 2, image.height() / 2).alpha() == 255;
}

// The images a movie shows that differ from the one before.
class Changes : public QObject
{
public:
    explicit Changes(QMovie *movie)
    {
        connect(movie, &QMovie::frameChanged, this, [this, movie] {
            const QImage image = movie->currentImage();
            if (realFrame(image) && image != m_last) {
                m_last = image;
                ++count;
            }
        });
    }
    int count = 0;

private:
    QImage m_last;
};

} // namespace

class TestAnimationServing : public QObject
{
    Q_OBJECT

    animationtesting::Folder folder;

private slots:
    void cleanup()
    {
        QTRY_COMPARE_WITH_TIMEOUT(frames::liveAnimations(), 0, 30000);
        QTRY_COMPARE_WITH_TIMEOUT(frames::liveWorkers(), 0, 30000);
    }

    void frameAfterTheWorkersIsWaitedFor();
    void movieLeavingASharedSizeLeavesTheOtherPlaying();
    void movieOutlivingItsFeedReadsNothingOfIt_data();
    void movieOutlivingItsFeedReadsNothingOfIt();
    void newShapeIsNotKeptWaitingForTheShare();
    void newShapeIsMadeFromTheFrameBeingMade();
    void keptFramesAreNotHeldForPaintingAndWorkerBoth();
};

// A movie asks for the frame after the one its worker is making (here it
// is sent there while the worker waits to have frame 0 made): it waits for
// that frame and shows it first, and does not go back to the one before.
void TestAnimationServing::frameAfterTheWorkersIsWaitedFor()
{
    const QByteArray bytes = gifbytes::ordinary(QSize(40, 30), 4, 2);
    PoolHeld pool;
    const qint64 decodedBefore = frames::counts().decoded;
    Played played(bytes);
    // Frame 0 asked for: the worker decodes it, then waits for the pool.
    played.movie.jumpToFrame(0);
    QTRY_COMPARE_WITH_TIMEOUT(frames::counts().decoded, decodedBefore + 1, 30000);
    QVERIFY(!realFrame(played.movie.currentImage()));
    // Asked for in vain twice more, as the movie's timer asks, so that the
    // movie's own count is past it; then frame 1, out of turn.
    played.movie.jumpToNextFrame();
    played.movie.jumpToNextFrame();
    played.movie.jumpToFrame(1);
    pool.release();
    QImage first;
    QElapsedTimer waited;
    waited.start();
    while (first.isNull() && waited.elapsed() < 30000) {
        played.movie.jumpToNextFrame();
        if (realFrame(played.movie.currentImage()))
            first = played.movie.currentImage();
        else
            QTest::qWait(5);
    }
    QVERIFY(!first.isNull());
    QVERIFY2(!samePixels(first, frameOf(bytes, 0)), "frame 0 was shown after frame 1 was asked for");
    QVERIFY(samePixels(first, frameOf(bytes, 1)));
}

// Two movies show one animation at one size, too large to keep whole (a
// few frames are made ahead of them at a time): the first goes, and the
// second plays on, its frames still made for it.
void TestAnimationServing::movieLeavingASharedSizeLeavesTheOtherPlaying()
{
    const QByteArray bytes = gifbytes::ordinary(QSize(40, 40), 40, 2);
    const QSize size(1300, 1000); // 5.2 MB a frame, 208 MB in all
    auto first = std::make_unique<Played>(bytes, size);
    Played second(bytes, size);
    Changes firstShown(&first->movie);
    Changes secondShown(&second.movie);
    first->movie.start();
    second.movie.start();
    QTRY_VERIFY_WITH_TIMEOUT(firstShown.count >= 3 && secondShown.count >= 3, 60000);
    first.reset();
    // A loop: many more than the few frames made ahead of it.
    const int before = secondShown.count;
    QTRY_VERIFY2_WITH_TIMEOUT(secondShown.count >= before + 40,
                              qPrintable(QStringLiteral("%1 new frames since the first went").arg(secondShown.count - before)),
                              60000);
}

void TestAnimationServing::movieOutlivingItsFeedReadsNothingOfIt_data()
{
    QTest::addColumn<bool>("readsAnother");
    QTest::newRow("its movie") << false;
    QTest::newRow("a movie that reads another feed by then") << true;
}

// A feed goes while its movie lives on, and its memory is given to
// something else: the movie, asked for a frame, shown at another size and
// started again as the window does, reads nothing of it. Left without a
// device, it plays a file given to it next; one that reads another feed by
// then plays on from that one.
void TestAnimationServing::movieOutlivingItsFeedReadsNothingOfIt()
{
    QFETCH(bool, readsAnother);
    const QByteArray bytes = gifbytes::ordinary(QSize(40, 30), 4, 2);
    QMovie movie;
    Changes shown(&movie);
    frames::Feed other;
    alignas(frames::Feed) unsigned char memory[sizeof(frames::Feed)];
    auto *feed = new (memory) frames::Feed;
    feed->play(movie, bytes);
    movie.start();
    QTRY_VERIFY_WITH_TIMEOUT(shown.count >= 2, 30000);
    if (readsAnother) {
        other.play(movie, gifbytes::ordinary(QSize(40, 30), 5, 2));
        movie.start();
        const int before = shown.count;
        QTRY_VERIFY_WITH_TIMEOUT(shown.count >= before + 2, 30000);
    }
    // The feed goes, and its memory holds something else: cleared, so that
    // any read of the feed from now on fails at once.
    feed->~Feed();
    std::memset(memory, 0, sizeof memory);
    movie.jumpToNextFrame();
    frames::setShownSize(movie, QSize(20, 15));
    movie.start();
    if (readsAnother) {
        QCOMPARE(movie.device(), static_cast<QIODevice *>(&other));
        const int before = shown.count;
        QTRY_VERIFY_WITH_TIMEOUT(shown.count >= before + 3 && movie.currentImage().size() == QSize(20, 15), 30000);
    } else {
        QCOMPARE(movie.device(), static_cast<QIODevice *>(nullptr));
        QCOMPARE(movie.state(), QMovie::NotRunning);
        // As the window drops a movie's picture for a file.
        movie.setFormat(QByteArray());
        movie.setFileName(folder.file(QStringLiteral("next.gif"), gifbytes::ordinary(QSize(30, 20), 3, 2)));
        movie.start();
        QTRY_VERIFY_WITH_TIMEOUT(movie.currentImage().size() == QSize(20, 15) && realFrame(movie.currentImage()),
                                 30000);
    }
}

// A movie switched to a new shape while its worker is held to the least
// share: the first frame of that shape is made as soon as the worker can
// make it, not after the pause it owes for the frames before (each of
// these costs its decoder tens of milliseconds, so at the least share the
// worker pauses near a second after each). Three switches, each to a shape
// nothing was made in yet; the worker pauses at most a piece of a pause it
// was already in before the new shape is made.
void TestAnimationServing::newShapeIsNotKeptWaitingForTheShare()
{
    const int count = 8;
    frames::Feed feed;
    QMovie movie;
    feed.play(movie, gifbytes::longStrings(count * 2'000, count));
    const std::shared_ptr<frames::Animation> animation = feed.animation();
    animationtesting::Judging judging(animation->cost(), frames::leastShare);
    std::shared_ptr<frames::View> view = animation->view(frames::Shape{QSize(), QSize(), {}});
    const auto firstReady = [&](int n) { return firstReadyFrom(*animation, *view, n, 60000); };
    // The worker at its pace: two frames made and shown.
    int next = 0;
    for (int shown = 0; shown < 2; ++shown) {
        const frames::Animation::Frame frame = firstReady(next);
        QCOMPARE(frame.state, frames::Animation::State::Ready);
        next = frame.number + 1;
    }
    for (int s = 0; s < 3; ++s) {
        std::shared_ptr<frames::View> other = animation->view(frames::Shape{QSize(2 + s, 2), QSize(), {}});
        animation->letGo(std::move(view));
        view = std::move(other);
        const qint64 pausedBefore = frames::counts().pausedNs;
        const frames::Animation::Frame frame = firstReady(next % count);
        const double pausedMs = double(frames::counts().pausedNs - pausedBefore) / 1e6;
        qInfo("switch %d: the worker paused %.0f ms before the new shape's first frame", s + 1, pausedMs);
        QCOMPARE(frame.state, frames::Animation::State::Ready);
        QCOMPARE(frame.image.size(), QSize(2 + s, 2));
        QVERIFY2(pausedMs < 150, qPrintable(QStringLiteral("switch %1: paused %2 ms").arg(s + 1).arg(pausedMs)));
        next = frame.number + 1;
    }
    animation->letGo(std::move(view));
}

// A movie switches to a new shape while its worker has decoded a frame and
// waits to have it made in the old one: the frame is made in the new shape
// too, from the same decoding, and is the first the movie shows. (Held to
// the least share, the worker would pause near a second before it decoded
// the next frame for it.)
void TestAnimationServing::newShapeIsMadeFromTheFrameBeingMade()
{
    frames::Feed feed;
    QMovie movie;
    feed.play(movie, gifbytes::longStrings(4 * 2'000, 4));
    const std::shared_ptr<frames::Animation> animation = feed.animation();
    animationtesting::Judging judging(animation->cost(), frames::leastShare);
    PoolHeld pool;
    const qint64 decodedBefore = frames::counts().decoded;
    std::shared_ptr<frames::View> old = animation->view(frames::Shape{QSize(2, 2), QSize(), {}});
    QCOMPARE(animation->frame(*old, 0).state, frames::Animation::State::Pending);
    QTRY_COMPARE_WITH_TIMEOUT(frames::counts().decoded, decodedBefore + 1, 30000);
    std::shared_ptr<frames::View> view = animation->view(frames::Shape{QSize(3, 2), QSize(), {}});
    animation->letGo(std::move(old));
    frames::Animation::Frame frame = animation->frame(*view, 0);
    QCOMPARE(frame.state, frames::Animation::State::Pending);
    pool.release();
    frame = firstReadyFrom(*animation, *view, frame.number, 30000);
    QCOMPARE(frame.state, frames::Animation::State::Ready);
    QCOMPARE(frame.number, 0);
    QCOMPARE(frame.image.size(), QSize(3, 2));
    animation->letGo(std::move(view));
}

// An animation whose painting is over its share (its frames held the most
// for it) and whose worker is held to the least share, in its first loop:
// a frame is held for as long as the worker takes to make the next, or as
// long as painting holds a frame at the most, whichever is longer; not the
// two multiplied, which held a frame for many seconds and stood the movie
// still while other targets played.
void TestAnimationServing::keptFramesAreNotHeldForPaintingAndWorkerBoth()
{
    const int ownMs = 20;
    frames::Feed feed;
    QMovie movie;
    feed.play(movie, gifbytes::numbered(QSize(1200, 1200), 6, ownMs / 10));
    const std::shared_ptr<frames::Animation> animation = feed.animation();
    animationtesting::Judging judging(animation->cost(), frames::leastShare, frames::mostStretch);
    // Each new frame shown, how long the movie was told to hold it, and
    // the worker's time for a frame at the least share as it stood then
    // (what it has spent over what it has decoded): the frame held for the
    // worker waits about that long; its first frame, which also reads the
    // file's header, costs more than those after it.
    struct Held
    {
        int number;
        int ms;
        double workerMs;
    };
    QVector<Held> held;
    const frames::Counts before = frames::counts();
    connect(&movie, &QMovie::frameChanged, this, [&] {
        const int n = gifbytes::numberShown(movie.currentImage());
        if (n < 0 || (!held.isEmpty() && held.last().number == n))
            return;
        const frames::Counts now = frames::counts();
        const double decoded = double(std::max<qint64>(1, now.decoded - before.decoded));
        const double spent = double(now.spentNs - before.spentNs + now.pooledNs - before.pooledNs);
        held.append({n, movie.nextFrameDelay(), spent / decoded / frames::leastShare / 1e6});
    });
    movie.start();
    QTRY_VERIFY_WITH_TIMEOUT(held.size() >= 4, 120000);
    movie.stop();
    QStringList measured;
    for (const Held &frame : held)
        measured.append(QStringLiteral("frame %1 held %2 ms (the worker's time %3 ms)")
                            .arg(frame.number)
                            .arg(frame.ms)
                            .arg(frame.workerMs, 0, 'f', 0));
    qInfo("%s", qPrintable(measured.join(QStringLiteral(", "))));
    for (const Held &frame : held)
        QVERIFY2(frame.ms <= std::max(ownMs * frames::mostStretch, 2 * frame.workerMs),
                 qPrintable(measured.join(QStringLiteral(", "))));
}

BRILLORN_TEST_MAIN(TestAnimationServing)
#include "tst_animationserving.moc"
