#include "framesanimation.h"

#include "frames.h"
#include "framescounts.h"
#include "mediacheck.h"
#include "stoppablebuffer.h"
#include "threadclock.h"

#include <QBuffer>
#include <QImageReader>

#include <algorithm>
#include <atomic>
#include <chrono>

namespace frames {

namespace {

// The workers decoding now (not waiting for work): their shares together
// stay within allAnimationsShare.
std::atomic<int> busyWorkers{0};

qint64 wallNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// What a worker may spend at once before its share is looked at, so that
// the first frames of a light animation come without a pause.
constexpr qint64 burstNs = 20'000'000;
// How long a worker's spending is averaged over.
constexpr qint64 shareWindowNs = 1'000'000'000;

QSize ownSize(const QByteArray &bytes)
{
    // A GIF's header gives its canvas; other pictures say their size in
    // their first bytes.
    const QSize canvas = mediacheck::gifCanvas(bytes.left(10));
    if (canvas.isValid())
        return canvas;
    QBuffer buffer(const_cast<QByteArray *>(&bytes));
    buffer.open(QIODevice::ReadOnly);
    return QImageReader(&buffer).size();
}

qint64 frameBytes(const QSize &size)
{
    return qint64(qMax(size.width(), 1)) * qMax(size.height(), 1) * 4;
}

// A decoded frame in the form the window's pixmaps take without
// converting it.
QImage prepared(const QImage &image)
{
    return image.convertToFormat(image.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied
                                                         : QImage::Format_RGB32);
}

} // namespace

View::~View()
{
    for (int n = 0; n < frames.size(); ++n)
        keep(n, QImage());
}

void View::keep(int n, const QImage &image)
{
    if (frames.size() <= n)
        frames.resize(n + 1);
    counting::addKept(image.sizeInBytes() - frames.at(n).sizeInBytes());
    frames[n] = image;
}

// The reader's device: the bytes, through a buffer whose reads pause the
// worker while it is over its share and fail once the animation goes.
class Animation::Decoding
{
public:
    Decoding(const QByteArray &bytes, Animation *animation)
        : buffer(bytes, [animation] { return animation->keepToShare(); })
    {
    }
    StoppableBuffer buffer;
};

Animation::Animation(const QByteArray &bytes) : m_bytes(bytes), m_natural(ownSize(bytes))
{
    m_thread = std::thread([this] { run(); });
}

Animation::~Animation()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_quit = true;
    }
    m_wake.notify_all();
    m_thread.join();
}

int Animation::frameCount() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_broken ? 0 : m_count;
}

int Animation::loopCount() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_loops;
}

namespace {

// Whether a view that keeps `count` frames of `size` keeps them all, and
// how far ahead it makes them where it does not.
void plan(View &view, int count, const QSize &natural)
{
    const qint64 each = frameBytes(view.size.isValid() ? view.size : natural);
    view.keepsAll = count < 0 || count * each <= keptFrameBytes;
    view.ahead = int(qBound(qint64(2), keptFrameBytes / each - 1, qint64(8)));
    if (count > view.frames.size())
        view.frames.resize(count);
}

} // namespace

std::shared_ptr<View> Animation::view(const QSize &size)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_views.erase(std::remove_if(m_views.begin(), m_views.end(), [](const std::weak_ptr<View> &v) { return v.expired(); }),
                  m_views.end());
    for (const std::weak_ptr<View> &weak : m_views) {
        std::shared_ptr<View> v = weak.lock();
        if (v->size == size)
            return v;
    }
    auto v = std::make_shared<View>();
    v->size = size;
    plan(*v, m_count, m_natural);
    m_views.push_back(v);
    m_wake.notify_all();
    return v;
}

bool Animation::needs(const View &view, int n) const
{
    if (n < view.frames.size() && !view.frames.at(n).isNull())
        return false;
    if (view.keepsAll)
        return true;
    // Ahead of the frame wanted, counted round the loop.
    int distance = n - view.wanted;
    if (distance < 0 && m_count > 0)
        distance += m_count;
    return distance >= 0 && distance < view.ahead;
}

bool Animation::anyNeeds(int n) const
{
    for (const std::weak_ptr<View> &weak : m_views) {
        if (const std::shared_ptr<View> v = weak.lock()) {
            if (needs(*v, n))
                return true;
        }
    }
    return false;
}

bool Animation::anyNeedsBefore(int n) const
{
    for (int i = 0; i < n; ++i) {
        if (anyNeeds(i))
            return true;
    }
    return false;
}

Animation::Frame Animation::frame(View &view, int n)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    if (m_broken || (m_count >= 0 && n >= m_count))
        return {State::End, QImage(), 0};
    const bool moved = view.wanted != n;
    view.wanted = n;
    if (!view.keepsAll && moved) {
        // Frames behind the one wanted are let go of; it is kept.
        for (int i = 0; i < view.frames.size(); ++i) {
            if (i != n && !needs(view, i) && !view.frames.at(i).isNull())
                view.keep(i, QImage());
        }
    }
    Frame frame;
    if (n < view.frames.size() && !view.frames.at(n).isNull()) {
        frame = {State::Ready, view.frames.at(n), m_delays.value(n)};
        // The next frame not made yet: this one is held for as long as the
        // worker has been taking to make one, so that the movie seldom
        // asks for a frame in vain.
        const int next = m_count > 0 ? (n + 1) % m_count : n + 1;
        if (next >= view.frames.size() || view.frames.at(next).isNull())
            frame.delayMs = std::max(frame.delayMs, int(m_frameWallNs / 1'000'000));
    }
    // The worker is woken only where it has something to make.
    bool work = !view.keepsAll && moved;
    for (int i = 0; !work && i < view.frames.size(); ++i)
        work = view.frames.at(i).isNull() && needs(view, i);
    if (work || m_count < 0) {
        lock.unlock();
        m_wake.notify_all();
    }
    return frame;
}

bool Animation::keepToShare()
{
    const qint64 wall = wallNs();
    const qint64 cpu = threadclock::nowNs();
    if (m_windowWallNs == 0 || wall - m_windowWallNs > shareWindowNs) {
        // A new window begins where the last one ended within its share.
        if (m_windowWallNs == 0 || cpu - m_windowCpuNs <= (wall - m_windowWallNs) * animationShare) {
            m_windowWallNs = wall;
            m_windowCpuNs = cpu;
        }
    }
    const double share = std::min(animationShare, allAnimationsShare / std::max(1, busyWorkers.load()));
    const qint64 spent = cpu - m_windowCpuNs;
    const qint64 over = qint64(double(spent - burstNs) / share) - (wall - m_windowWallNs);
    std::unique_lock<std::mutex> lock(m_mutex);
    if (over > 0) {
        counting::addPaused(over);
        m_wake.wait_for(lock, std::chrono::nanoseconds(over), [this] { return m_quit; });
    }
    return !m_quit;
}

bool Animation::restart()
{
    m_reader.reset();
    m_decoding = std::make_unique<Decoding>(m_bytes, this);
    m_reader = std::make_unique<QImageReader>(&m_decoding->buffer);
    m_next = 0;
    // The toolkit's GIF reader counts the frames and finds the loop count
    // by walking the blocks, without decoding them.
    const int count = m_reader->imageCount();
    const int loops = m_reader->loopCount();
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_count < 0 && count > 0) {
        m_count = count;
        for (const std::weak_ptr<View> &weak : m_views) {
            if (const std::shared_ptr<View> v = weak.lock())
                plan(*v, m_count, m_natural);
        }
    }
    m_loops = loops;
    return !m_quit;
}

void Animation::store(int n, const QImage &decoded, int delayMs)
{
    std::vector<std::shared_ptr<View>> wanting;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_delays.size() <= n)
            m_delays.resize(n + 1);
        m_delays[n] = delayMs;
        for (const std::weak_ptr<View> &weak : m_views) {
            std::shared_ptr<View> v = weak.lock();
            if (v && needs(*v, n))
                wanting.push_back(std::move(v));
        }
    }
    for (const std::shared_ptr<View> &v : wanting) {
        QImage image = decoded;
        if (v->size.isValid() && v->size != decoded.size())
            image = decoded.scaled(v->size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        counting::addScaled();
        if (!keepToShare())
            return;
        std::lock_guard<std::mutex> lock(m_mutex);
        if (!needs(*v, n))
            continue;
        v->keep(n, image);
    }
}

void Animation::run()
{
    ++busyWorkers;
    std::unique_lock<std::mutex> lock(m_mutex);
    for (;;) {
        if (m_quit)
            break;
        const bool atEnd = m_broken || (m_count >= 0 && m_next >= m_count);
        bool wanted = !atEnd && anyNeeds(m_next);
        // A frame further on is reached by decoding this one; one before
        // it, by beginning again (the animation loops).
        for (int n = m_next + 1; !wanted && !atEnd && n < (m_count < 0 ? m_next + 2 : m_count); ++n)
            wanted = anyNeeds(n);
        const bool again = !wanted && !m_broken && anyNeedsBefore(std::min(m_next, m_count < 0 ? m_next : m_count));
        if (!wanted && !again) {
            m_lastMadeNs = 0;
            --busyWorkers;
            m_wake.wait(lock);
            ++busyWorkers;
            continue;
        }
        lock.unlock();
        if ((again || !m_reader) && !restart()) {
            lock.lock();
            break;
        }
        QImage image;
        const bool read = m_reader->read(&image);
        const int delayMs = m_reader->nextImageDelay();
        if (read) {
            counting::addDecoded();
            store(m_next, prepared(image), delayMs);
            ++m_next;
            const qint64 now = wallNs();
            lock.lock();
            // How long a frame takes, pauses included, over the last few.
            if (m_lastMadeNs > 0)
                m_frameWallNs = (3 * m_frameWallNs + (now - m_lastMadeNs)) / 4;
            m_lastMadeNs = now;
            continue;
        }
        lock.lock();
        if (m_decoding->buffer.stopped() || m_quit)
            break;
        // The frames end here: the last ones may be damaged.
        if (m_next == 0)
            m_broken = true;
        else
            m_count = m_next;
    }
    --busyWorkers;
}

} // namespace frames
