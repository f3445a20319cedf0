// What a movie of an animation is given, movie by movie: the frame just
// after the one its worker makes is waited for, not passed over for the one
// before; a movie that stops showing a size that another shows leaves that
// one playing; and a movie that outlives the feed it read reads nothing of
// it afterwards.
#include "testsupport.h"

#include "animationtesting.h"
#include "frames.h"
#include "gifbytes.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QImageReader>
#include <QMovie>
#include <QRunnable>
#include <QThreadPool>

#include <condition_variable>
#include <cstring>
#include <memory>
#include <mutex>
#include <new>

namespace {

using animationtesting::Played;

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

// Every thread of the toolkit's pool held until released (at the latest
// when this goes): a worker that has decoded a frame waits to have it made,
// and the frame is not made meanwhile however the threads are scheduled.
class PoolHeld
{
public:
    PoolHeld()
    {
        QThreadPool *pool = QThreadPool::globalInstance();
        for (int t = 0; t < pool->maxThreadCount(); ++t) {
            pool->start(QRunnable::create([this] {
                std::unique_lock<std::mutex> lock(m_mutex);
                m_freed.wait(lock, [this] { return m_free; });
            }));
        }
    }
    ~PoolHeld()
    {
        release();
        QThreadPool::globalInstance()->waitForDone();
    }
    void release()
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_free = true;
        }
        m_freed.notify_all();
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_freed;
    bool m_free = false;
};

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

BRILLORN_TEST_MAIN(TestAnimationServing)
#include "tst_animationserving.moc"
