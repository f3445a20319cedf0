#include "frames.h"

#include "framesanimation.h"
#include "framescounts.h"
#include "framesmeter.h"

#include <QCoreApplication>
#include <QMovie>
#include <QThreadPool>
#include <QtPlugin>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <mutex>
#include <system_error>
#include <utility>

// The image handler that gives the movies the frames (frameshandler.cpp),
// registered with the toolkit's image readers before main() runs.
Q_IMPORT_PLUGIN(FramesPlugin)

namespace frames {

const char *const formatName = "brillornframes";

namespace {

std::atomic<qint64> decodedFrames{0};
std::atomic<qint64> scaledFrames{0};
std::atomic<qint64> shownFrames{0};
std::atomic<qint64> spentNs{0};
std::atomic<qint64> pooledNs{0};
std::atomic<qint64> pausedNs{0};
std::atomic<qint64> keptBytes{0};
std::atomic<qint64> reservedBytes{0};
std::atomic<int> animations{0};

// The workers not ended yet: the program waits a moment for them as it
// ends, so that none is still decoding while the toolkit is taken down. A
// worker that outlives that wait touches nothing of the toolkit's, or
// anything static, afterwards: from then on a worker that comes back from a
// wait (for its share, for work, for the pool to make a frame) stays there
// until the process ends. One still at its work by then is inside a call
// that nothing stops: the program ends at once (settleAtExit), or, where it
// never settles its workers, waits for that call as its application goes.
struct Workers
{
    std::mutex mutex;
    std::condition_variable changed;
    int running = 0;
    int working = 0; // running, and not in a wait
    bool over = false; // the program's wait at its end has passed
};

Workers &workers()
{
    static Workers *w = new Workers; // outlives every worker, even at exit
    return *w;
}

// Run as the application goes.
void waitForWorkers()
{
    Workers &w = workers();
    std::unique_lock<std::mutex> lock(w.mutex);
    // Settled by the program already: those left stay where they are.
    if (w.over)
        return;
    // Each stops within a piece of its work once let go of.
    w.changed.wait_for(lock, std::chrono::seconds(2), [&w] { return w.running == 0; });
    // Those left are let go of too: each is in a wait by the end of its
    // piece of work, and stays there.
    w.over = true;
    w.changed.wait(lock, [&w] { return w.working == 0; });
}

// The animations played now, by their bytes: feeds given the same bytes (a
// copy of one array shares its data) share one.
struct Registry
{
    std::mutex mutex;
    std::map<std::pair<const char *, int>, std::weak_ptr<Animation>> played;
};

Registry &registry()
{
    static Registry r;
    return r;
}

std::shared_ptr<Animation> animationOf(const QByteArray &bytes)
{
    Registry &r = registry();
    std::lock_guard<std::mutex> lock(r.mutex);
    const auto key = std::make_pair(bytes.constData(), bytes.size());
    if (std::shared_ptr<Animation> shared = r.played[key].lock())
        return shared;
    // The array is kept by the animation, so its data cannot be reused by
    // other bytes while the entry is alive. Where no worker can be started
    // (the system has no thread to give), the bytes are not played.
    Animation *animation = nullptr;
    try {
        animation = new Animation(bytes);
    } catch (const std::system_error &) {
        return nullptr;
    }
    ++animations;
    std::shared_ptr<Animation> made(animation, [](Animation *a) {
        a->release();
        --animations;
    });
    r.played[key] = made;
    for (auto it = r.played.begin(); it != r.played.end();)
        it = it->second.expired() ? r.played.erase(it) : std::next(it);
    return made;
}

} // namespace

namespace counting {

void addDecoded()
{
    ++decodedFrames;
}

void addScaled(int frames)
{
    scaledFrames += frames;
}

void addShown()
{
    ++shownFrames;
}

void addSpent(qint64 ns)
{
    spentNs += ns;
}

void addPooled(qint64 ns)
{
    pooledNs += ns;
}

void addPaused(qint64 ns)
{
    pausedNs += ns;
}

void addKept(qint64 bytes)
{
    keptBytes += bytes;
}

bool reserve(qint64 bytes)
{
    qint64 now = reservedBytes.load();
    do {
        if (now + bytes > keptFramesBudget)
            return false;
    } while (!reservedBytes.compare_exchange_weak(now, now + bytes));
    return true;
}

void giveBack(qint64 bytes)
{
    reservedBytes -= bytes;
}

void workerBegun()
{
    Workers &w = workers();
    std::lock_guard<std::mutex> lock(w.mutex);
    ++w.working;
    if (w.running++ == 0) {
        static std::once_flag waits;
        std::call_once(waits, [] { qAddPostRoutine(waitForWorkers); });
    }
}

void workerEnded()
{
    Workers &w = workers();
    std::lock_guard<std::mutex> lock(w.mutex);
    --w.running;
    --w.working;
    w.changed.notify_all();
}

void waiting()
{
    Workers &w = workers();
    std::lock_guard<std::mutex> lock(w.mutex);
    --w.working;
    w.changed.notify_all();
}

void backToWork()
{
    Workers &w = workers();
    std::unique_lock<std::mutex> lock(w.mutex);
    // Past the program's wait, for as long as the process lasts.
    w.changed.wait(lock, [&w] { return !w.over; });
    ++w.working;
}

} // namespace counting

void settleAtExit(int status, std::chrono::milliseconds bound)
{
    const auto deadline = std::chrono::steady_clock::now() + bound;
    Workers &w = workers();
    std::unique_lock<std::mutex> lock(w.mutex);
    // Each stops within a piece of its work once let go of.
    w.changed.wait_until(lock, deadline, [&w] { return w.running == 0; });
    w.over = true;
    const bool atWork = w.working > 0;
    lock.unlock();
    // A worker that waits for the pool to make a frame stays once it comes
    // back, but the application waits for the pool as it goes: the pool is
    // given what is left of the bound.
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count();
    if (!atWork && QThreadPool::globalInstance()->waitForDone(int(std::max<qint64>(left, 0))))
        return;
    // Some worker is inside a call that cannot be stopped, or the pool
    // inside one for a worker: the program ends here, before the toolkit
    // and the statics they may touch are taken down.
    std::fflush(nullptr);
    std::_Exit(status);
}

Counts counts()
{
    return {decodedFrames.load(), scaledFrames.load(), shownFrames.load(), spentNs.load(),
            pooledNs.load(),      pausedNs.load(),     keptBytes.load()};
}

double windowStretch()
{
    return meter::mostStretch();
}

int liveAnimations()
{
    return animations.load();
}

int liveWorkers()
{
    Workers &w = workers();
    std::lock_guard<std::mutex> lock(w.mutex);
    return w.running;
}

Feed::Feed(QObject *parent) : QIODevice(parent)
{
    open(QIODevice::ReadOnly);
}

Feed::~Feed()
{
    // A movie that outlives its feed is left stopped, without a device:
    // its reader would read this one once it is gone. One that reads
    // another device by now keeps it.
    if (m_movie && m_movie->device() == this) {
        m_movie->stop();
        m_movie->setDevice(nullptr);
    }
}

void Feed::play(QMovie &movie, const QByteArray &bytes)
{
    movie.stop();
    m_movie = &movie;
    m_animation = bytes.isEmpty() ? nullptr : animationOf(bytes);
    movie.setFormat(formatName);
    // Given again, the movie makes a new reader, and so a new handler.
    movie.setDevice(this);
}

void Feed::clear()
{
    m_animation.reset();
}

// The movie's frames at `size`, or at their own size the part a label of
// `box` shows with `alignment`; a movie that plays a Feed asks for a frame
// of the new shape at once.
void showAs(QMovie &movie, const QSize &size, const QSize &box, Qt::Alignment alignment)
{
    auto *feed = qobject_cast<Feed *>(movie.device());
    bool changed = movie.scaledSize() != size;
    if (changed)
        movie.setScaledSize(size);
    if (feed && (feed->m_box != box || feed->m_alignment != alignment)) {
        feed->m_box = box;
        feed->m_alignment = alignment;
        changed = true;
    }
    if (changed && feed && movie.state() == QMovie::Running)
        movie.jumpToNextFrame();
}

void setShownSize(QMovie &movie, const QSize &size)
{
    showAs(movie, size, QSize(), Qt::Alignment());
}

void setShownPart(QMovie &movie, const QSize &box, Qt::Alignment alignment)
{
    showAs(movie, QSize(), box, alignment);
}

const QByteArray &Feed::bytes() const
{
    static const QByteArray none;
    return m_animation ? m_animation->bytes() : none;
}

} // namespace frames
