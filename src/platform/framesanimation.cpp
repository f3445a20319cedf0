#include "framesanimation.h"

#include "frames.h"
#include "framescounts.h"
#include "mediacheck.h"
#include "picturereader.h"
#include "stoppablebuffer.h"
#include "threadclock.h"

#include <QBuffer>
#include <QImageReader>
#include <QRunnable>
#include <QThreadPool>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>

#if defined(Q_OS_LINUX)
#include <pthread.h>
#endif

namespace frames {

namespace {

using meter::wallNs;

// The gate on the CPU time of the whole process, every thread of it,
// while animations play: it keeps within what all animations may take
// together, their workers giving way to whatever else it spends (the
// window's own work, a picture read), each no further than leastShare.
// Measured on the process's clock, so that nothing any thread spends
// escapes it. Started afresh when no worker asked for a while: what the
// program spent while none decoded holds none back.
class ProcessCpuGate
{
public:
    qint64 pause(qint64 now)
    {
        const qint64 cpu = threadclock::processNs();
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_lastAsked >= 0 && now - m_lastAsked > Spending::windowNs)
            m_spending = Spending(mostCarriedNs, 0);
        m_lastAsked = std::max(m_lastAsked, now);
        return m_spending.pause(now, cpu, allAnimationsShare);
    }

private:
    // A moment of the program over its share (a picture read, or other
    // work that holds no pace of ours) is paid for, up to two seconds of
    // it: enough for the reads of the animations themselves (six costly
    // ones chosen at once spend about 1.6 s over in their first second),
    // while a larger read holds the animations back only a few seconds.
    static constexpr qint64 mostCarriedNs = 2 * Spending::windowNs;
    std::mutex m_mutex;
    // No burst: a worker's first frames come at once by its own share,
    // but a burst allowed the whole program every second would be a
    // fiftieth of a core over what all animations may take.
    Spending m_spending{mostCarriedNs, 0};
    qint64 m_lastAsked = -1;
};

ProcessCpuGate &processCpuGate()
{
    static ProcessCpuGate *gate = new ProcessCpuGate; // used by workers until they end, even at exit
    return *gate;
}

// The longest a worker pauses before it weighs its share again.
constexpr qint64 pausePieceNs = 50'000'000;

QSize ownSize(const QByteArray &bytes)
{
    // A GIF's frames are shown on its canvas, which its header and first
    // frame give; other pictures say their size in their first bytes.
    const QSize canvas = mediacheck::gifCanvas(bytes);
    if (!canvas.isEmpty())
        return canvas;
    QBuffer buffer(const_cast<QByteArray *>(&bytes));
    buffer.open(QIODevice::ReadOnly);
    return QImageReader(&buffer).size();
}

// The bytes a frame of `size` takes kept with `bytesPerPixel`, rows
// padded as the toolkit pads them.
qint64 frameBytes(const QSize &size, int bytesPerPixel)
{
    const qint64 row = (qint64(qMax(size.width(), 1)) * bytesPerPixel + 3) / 4 * 4;
    return row * qMax(size.height(), 1);
}

// Whether no pixel of `image` (premultiplied, 32 bits) lets anything show
// through.
bool opaque(const QImage &image)
{
    for (int y = 0; y < image.height(); ++y) {
        const auto *line = reinterpret_cast<const quint32 *>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (line[x] < 0xff000000u)
                return false;
        }
    }
    return true;
}

// A decoded frame in the form the window's pixmaps take without more than
// a plain copy, before it is scaled. A frame of a file that could hold
// clear pixels but has none is kept as opaque: the window copies it rather
// than blending it, and shows it without painting what lies under it.
QImage prepared(const QImage &image)
{
    if (!image.hasAlphaChannel())
        return image.convertToFormat(QImage::Format_RGB32);
    QImage frame = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if (opaque(frame))
        frame.reinterpretAsFormat(QImage::Format_RGB32);
    return frame;
}

// `decoded` made in every one of `shapes`: scaled, whole, or the part a
// label shows (converted alone, not with the rest of the frame).
QVector<QImage> madeIn(const QImage &decoded, const QVector<Shape> &shapes)
{
    QImage whole; // prepared once, for the shapes that take all of it
    QVector<QImage> images;
    for (const Shape &shape : shapes) {
        const QRect part = shape.part(decoded.size());
        if (part != decoded.rect()) {
            images.append(prepared(decoded.copy(part)));
            continue;
        }
        if (whole.isNull())
            whole = prepared(decoded);
        images.append(shape.size.isValid() && shape.size != whole.size()
                          ? whole.scaled(shape.size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                          : whole);
    }
    return images;
}

// `decoded` made in every one of `shapes`, on a thread of the toolkit's
// pool. The toolkit splits a large conversion or smooth scale across its
// pool, where the worker's clock would not see it, unless it is already
// running on a thread of that pool: there it does it all on the one
// thread, whose own clock then counts what it cost. The calling worker
// waits for it; `cpuNs` is what it took.
QVector<QImage> madeOnPool(const QImage &decoded, const QVector<Shape> &shapes, qint64 &cpuNs)
{
    QVector<QImage> made;
    std::mutex mutex;
    std::condition_variable done;
    bool finished = false;
    QThreadPool::globalInstance()->start(QRunnable::create([&] {
        const qint64 begun = threadclock::nowNs();
        QVector<QImage> images = madeIn(decoded, shapes);
        const qint64 took = threadclock::nowNs() - begun;
        std::lock_guard<std::mutex> lock(mutex);
        made = std::move(images);
        cpuNs = took;
        finished = true;
        // Told under the lock: the waiting worker may end this call, and
        // its locals with it, as soon as it sees the work finished.
        done.notify_one();
    }));
    std::unique_lock<std::mutex> lock(mutex);
    counting::waiting();
    done.wait(lock, [&] { return finished; });
    lock.unlock();
    counting::backToWork();
    return made;
}

void nameThisThread()
{
#if defined(Q_OS_LINUX)
    pthread_setname_np(pthread_self(), "brillorn frames");
#endif
}

} // namespace

QRect Shape::part(const QSize &own) const
{
    if (size.isValid() || box.isEmpty())
        return QRect(QPoint(0, 0), own);
    return picturereader::shownPart(own, box, alignment);
}

QSize Shape::shownSize(const QSize &own) const
{
    return size.isValid() ? size : part(own).size();
}

View::~View()
{
    for (int n = 0; n < frames.size(); ++n)
        take(n);
    counting::giveBack(reserved);
}

void View::keep(int n, const QImage &image)
{
    made = true;
    if (frames.size() <= n)
        frames.resize(n + 1);
    counting::addKept(image.sizeInBytes() - frames.at(n).sizeInBytes());
    frames[n] = image;
}

QImage View::take(int n)
{
    if (n >= frames.size())
        return QImage();
    QImage image;
    std::swap(image, frames[n]);
    counting::addKept(-image.sizeInBytes());
    return image;
}

// The reader's device: the bytes, through a buffer whose reads fail once
// the animation goes and, once the reader is set up (`paced`), pause the
// worker while it is over its share. Not before: in Qt 5 every reader's
// set-up holds one lock of the toolkit's while the format plugins peek at
// the device, and the window's movies set up readers too (a thumbnail at
// the end of its loop): a pause there would hold them all.
class Animation::Decoding
{
public:
    Decoding(const QByteArray &bytes, Animation *animation)
        : buffer(bytes, [this, animation] { return paced ? animation->keepToShare() : !animation->m_quit; })
    {}
    StoppableBuffer buffer;
    bool paced = false; // the worker's alone
};

Animation::Animation(const QByteArray &bytes) : m_bytes(bytes), m_natural(ownSize(bytes))
{
    // Judged from its first frame on, with every other animation.
    meter::track(m_cost);
    counting::workerBegun();
    try {
        std::thread([this] {
            nameThisThread();
            run();
            delete this;
            counting::workerEnded();
        }).detach();
    } catch (...) {
        counting::workerEnded();
        throw;
    }
}

Animation::~Animation() = default;

void Animation::release()
{
    // Told under the lock: the worker may see m_quit on its own at its
    // next piece of work and delete the animation as soon as the lock is
    // free, with the condition variable in it.
    std::lock_guard<std::mutex> lock(m_mutex);
    m_quit = true;
    m_wake.notify_all();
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

// Whether `view` keeps all its frames, taking room for them in the budget
// shared by all animations, or keeps a few ahead of the one shown. Known
// once a frame is made (how many bytes a pixel they take), and again as
// more frames are known of.
void Animation::plan(View &view, int bytesPerPixel)
{
    if (!view.keepsAll)
        return;
    const qint64 each = frameBytes(view.shape.shownSize(m_natural), bytesPerPixel);
    const qint64 frames = m_count > 0 ? m_count : std::max(1, int(view.frames.size()) + 1);
    const qint64 need = frames * each;
    if (need > view.reserved) {
        if (counting::reserve(need - view.reserved)) {
            view.reserved = need;
        } else {
            counting::giveBack(view.reserved);
            view.reserved = 0;
            view.keepsAll = false;
            view.ahead = int(qBound(qint64(2), keptFramesBudget / 16 / each, qint64(8)));
            letGoBehind(view);
        }
    }
    view.plannedFor = m_count > 0 ? bytesPerPixel : 0;
    if (m_count > view.frames.size())
        view.frames.resize(m_count);
}

std::shared_ptr<View> Animation::view(Shape shape)
{
    // One shape for what shows the same: a scaled size takes the whole
    // frame, and so does a box that holds it all.
    if (shape.size.isValid() || (m_natural.isValid() && shape.part(m_natural) == QRect(QPoint(0, 0), m_natural)))
        shape = Shape{shape.size, QSize(), Qt::Alignment()};
    std::lock_guard<std::mutex> lock(m_mutex);
    // A view's last movie may let go of it on the window's thread while
    // the worker holds it: it is gone only once it no longer locks.
    std::vector<std::shared_ptr<View>> live;
    for (const std::weak_ptr<View> &weak : m_views) {
        if (std::shared_ptr<View> v = weak.lock())
            live.push_back(std::move(v));
    }
    m_views.assign(live.begin(), live.end());
    for (const std::shared_ptr<View> &v : live) {
        if (v->shape == shape)
            return v;
    }
    auto v = std::make_shared<View>();
    v->shape = shape;
    if (m_bytesPerPixel > 0)
        plan(*v, m_bytesPerPixel);
    m_views.push_back(v);
    m_wake.notify_all();
    return v;
}

void Animation::letGo(std::shared_ptr<View> view)
{
    if (!view)
        return;
    std::lock_guard<std::mutex> lock(m_mutex);
    // The worker holds views only under the lock: the count is every
    // movie's.
    if (view.use_count() > 1)
        return;
    counting::giveBack(view->reserved);
    view->reserved = 0;
    m_views.erase(std::remove_if(m_views.begin(), m_views.end(),
                                 [&view](const std::weak_ptr<View> &weak) { return weak.lock() == view; }),
                  m_views.end());
    m_droppedViews.push_back(std::move(view));
    m_wake.notify_all();
}

qint64 Animation::position(int pass, int n) const
{
    return m_count > 0 ? qint64(pass) * m_count + n : n;
}

bool Animation::held(const View &view, int n) const
{
    return n < view.frames.size() && !view.frames.at(n).isNull();
}

// Whether `view` wants frame `n` of the worker's pass `pass`: a view that
// keeps all its frames wants every one it has not, whatever the pass; one
// that keeps a few wants those from its movie's frame on, in that pass.
bool Animation::needs(const View &view, int n, int pass) const
{
    if (held(view, n))
        return false;
    if (view.keepsAll)
        return true;
    const qint64 at = position(pass, n);
    return at >= view.at && at < view.at + view.ahead;
}

bool Animation::anyNeeds(int from, int to, int pass, bool keptOnly) const
{
    for (const std::weak_ptr<View> &weak : m_views) {
        const std::shared_ptr<View> v = weak.lock();
        if (!v || (keptOnly && !v->keepsAll))
            continue;
        for (int n = from; n < to; ++n) {
            if (needs(*v, n, pass))
                return true;
        }
    }
    return false;
}

// A view that keeps a few frames lets go of those its movie has passed.
void Animation::letGoBehind(View &view)
{
    if (view.keepsAll)
        return;
    const int wanted = m_count > 0 ? int(view.at % m_count) : int(view.at);
    for (int i = 0; i < view.frames.size(); ++i) {
        int distance = i - wanted;
        if (distance < 0 && m_count > 0)
            distance += m_count;
        if (held(view, i) && (distance < 0 || distance >= view.ahead))
            m_droppedFrames.push_back(view.take(i));
    }
}

// Where a movie of `view` goes on when frame `n` is not made and will not be
// made soon (the worker has passed it in its pass, ended the pass, or is
// frames behind it): from the first frame made for the view after it that
// the worker has passed, else from the next frame the worker makes.
int Animation::servedFrom(const View &view, int n) const
{
    for (int i = n + 1; i < std::min(m_decodedAt, m_count); ++i) {
        if (held(view, i))
            return i;
    }
    return m_decodedAt < m_count ? m_decodedAt : 0;
}

Animation::Frame Animation::frame(View &view, int n)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    if (m_broken || (m_count >= 0 && n >= m_count))
        return {State::End, QImage(), 0, 0, 0, n};
    if (m_count > 0) {
        // The frame the worker makes now, or the one after it, is waited
        // for; any other not made yet would be waited for a loop or many
        // frames.
        const bool soon = n >= m_decodedAt && n <= m_decodedAt + 1 && m_decodedAt < m_count;
        if (!held(view, n) && !soon)
            n = servedFrom(view, n);
        // Where the movie is along the frames decoded over and over, for a
        // view that keeps a few of them: a frame still to come in the
        // worker's pass is made in it, one ahead of the worker that is held
        // was made in the last, and the first frame after the pass ended
        // comes in the next one.
        if (!held(view, n) && n == 0 && m_decodedAt >= m_count)
            view.at = position(m_pass + 1, 0);
        else if (n >= m_decodedAt && held(view, n))
            view.at = position(m_pass - 1, n);
        else
            view.at = position(m_pass, n);
        letGoBehind(view);
    } else {
        view.at = n;
    }
    Frame frame{State::Pending, QImage(), 0, 0, 0, n};
    // A movie that switched to a shape nothing is made in yet, while other
    // shapes were, is owed its first frame: the worker makes it without a
    // pause for its share (within an allowance), and pays for it after.
    if (!view.made && !view.owed && m_bytesPerPixel > 0) {
        view.owed = true;
        m_owed = true;
        m_owedFrames = 2;
    }
    if (held(view, n)) {
        frame = {State::Ready, view.frames.at(n), m_delays.value(n), 0, 0, n};
        // The next frame not made yet: this one is held for as long as the
        // worker takes to make one at the share it has now, so that the
        // movie seldom asks for a frame in vain (each ask paints the last
        // frame again).
        // In its first loop, a view that keeps all its frames is held that
        // long on top of any hold for painting, which then costs less
        // while the frames are decoded; but never longer than the most a
        // frame is held for painting, or than the worker's time where that
        // is longer: a worker held to its least share while the painting
        // is over it would otherwise hold a frame for tens of seconds.
        // One that keeps only a few is waited for this way for good: held
        // for the longer of the two, not both, so that it plays beside the
        // animation's other movies whose painting holds them all.
        const int next = m_count > 0 ? (n + 1) % m_count : n + 1;
        if (!held(view, next)) {
            const double share = m_cost->workerShare(liveAnimations(), wallNs());
            const int holdMs = int(double(m_frameCpuNs) / share / 1e6);
            if (view.keepsAll) {
                frame.mostMs = std::max(int(frame.delayMs * mostStretch), holdMs);
                frame.delayMs = std::max(frame.delayMs, holdMs);
            } else {
                frame.holdMs = holdMs;
            }
        }
    }
    lock.unlock();
    m_wake.notify_all();
    return frame;
}

qint64 Animation::spentNow() const
{
    return threadclock::nowNs() + m_pooledNs;
}

void Animation::countSpent()
{
    const qint64 spent = spentNow();
    counting::addSpent(spent - m_counted);
    m_cost->addSpent(spent - m_counted);
    m_counted = spent;
}

bool Animation::keepToShare()
{
    // The window's painting of its frames is part of what an animation
    // costs: the worker has what is left of its share, and gives way to
    // the rest of the program while that is over. The pause follows
    // the share as it is judged now: it is taken a piece at a time, each
    // weighed again, so that a moment of a busy window holds the worker no
    // longer than that moment. What it spent is counted before each, and
    // the moment judged where it is due: the share of every animation
    // follows what all of them spend, movies given frames or not.
    for (;;) {
        countSpent();
        const qint64 now = wallNs();
        meter::judgeIfDue(now);
        const qint64 own = m_spending.pause(now, m_counted, m_cost->workerShare(liveAnimations(), now));
        const qint64 givingWay = std::min(processCpuGate().pause(now), m_least.pause(now, m_counted, leastShare));
        const qint64 pause = std::min(std::max(own, givingWay), pausePieceNs);
        const bool roomLeft = m_allowance.left(now, m_counted, m_owing);
        m_owing = false;
        std::unique_lock<std::mutex> lock(m_mutex);
        if (pause <= 0 || m_quit)
            return !m_quit;
        if (roomLeft && m_owed) {
            m_owing = true;
            return true;
        }
        counting::waiting();
        m_wake.wait_for(lock, std::chrono::nanoseconds(pause), [this] { return m_quit.load(); });
        lock.unlock();
        counting::backToWork();
        const qint64 paused = wallNs() - now;
        counting::addPaused(paused);
        m_cost->addHeld(paused);
    }
}

bool Animation::restart()
{
    m_reader.reset();
    m_decoding = std::make_unique<Decoding>(m_bytes, this);
    m_reader = std::make_unique<QImageReader>(&m_decoding->buffer);
    m_next = 0;
    // Set up (its handler made) without a pause; from then on its reads
    // may pause. One that cannot be set up is never paced: each read tries
    // the set-up again.
    m_decoding->paced = m_reader->canRead();
    // The toolkit's GIF reader counts the frames and finds the loop count
    // by walking the blocks, without decoding them: once. (It reads
    // through the buffer, which takes the lock to pause; only the worker
    // sets the count, so it reads it without.)
    const bool counted = m_count >= 0;
    const int count = counted ? m_count : m_reader->imageCount();
    const int loops = counted ? 0 : m_reader->loopCount();
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!counted) {
        m_loops = loops;
        if (count > 0)
            m_count = count;
    }
    ++m_pass;
    m_decodedAt = 0;
    // Views that keep a few frames try again to keep them all: the room
    // another view held may be free now (a movie that changed size).
    for (const std::weak_ptr<View> &weak : m_views) {
        const std::shared_ptr<View> v = weak.lock();
        if (v && !v->keepsAll && m_bytesPerPixel > 0 && m_count > 0) {
            const qint64 need = qint64(m_count) * frameBytes(v->shape.shownSize(m_natural), m_bytesPerPixel);
            if (counting::reserve(need)) {
                v->keepsAll = true;
                v->reserved = need;
                v->plannedFor = m_bytesPerPixel;
            }
        }
    }
    return !m_quit;
}

void Animation::store(int n, const QImage &decoded, int delayMs)
{
    // The shapes wanted, and not the views: while the frame is made, a movie
    // that lets go of its view must give its room in the budget back at
    // once, for the shape it takes next. Views are held only under the lock.
    // A movie that switches to a new shape while the frame is made waits
    // for this frame: it is made in that shape too, from the same decoding.
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_delays.size() <= n)
            m_delays.resize(n + 1);
        m_delays[n] = delayMs;
    }
    QVector<Shape> made;
    for (;;) {
        QVector<Shape> shapes;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            for (const std::weak_ptr<View> &weak : m_views) {
                const std::shared_ptr<View> v = weak.lock();
                if (v && needs(*v, n, m_pass) && !shapes.contains(v->shape) && !made.contains(v->shape))
                    shapes.append(v->shape);
            }
            if (shapes.isEmpty()) {
                m_decodedAt = n + 1;
                // A first frame owed is owed no more once every view has
                // one, or once the worker has made two frames for it in vain.
                if (m_owed && (--m_owedFrames <= 0 || !anyUnmade()))
                    m_owed = false;
                break;
            }
        }
        qint64 cpu = 0;
        const QVector<QImage> images = madeOnPool(decoded, shapes, cpu);
        m_pooledNs += cpu;
        counting::addPooled(cpu);
        counting::addScaled(images.size());
        std::lock_guard<std::mutex> lock(m_mutex);
        for (const QImage &image : images)
            m_bytesPerPixel = std::max(m_bytesPerPixel, image.depth() / 8);
        for (const std::weak_ptr<View> &weak : m_views) {
            const std::shared_ptr<View> v = weak.lock();
            const int at = v ? shapes.indexOf(v->shape) : -1;
            if (at < 0)
                continue;
            if (v->plannedFor != m_bytesPerPixel)
                plan(*v, m_bytesPerPixel);
            if (needs(*v, n, m_pass))
                v->keep(n, images.at(at));
        }
        made += shapes;
    }
    keepToShare();
}

bool Animation::anyUnmade() const
{
    for (const std::weak_ptr<View> &weak : m_views) {
        const std::shared_ptr<View> v = weak.lock();
        if (v && !v->made)
            return true;
    }
    return false;
}

void Animation::run()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    for (;;) {
        if (m_quit)
            break;
        if (!m_droppedViews.empty() || !m_droppedFrames.empty()) {
            std::vector<std::shared_ptr<View>> views;
            std::vector<QImage> images;
            views.swap(m_droppedViews);
            images.swap(m_droppedFrames);
            lock.unlock();
            views.clear();
            images.clear();
            lock.lock();
            continue;
        }
        const bool atEnd = m_broken || (m_count >= 0 && m_next >= m_count);
        // A frame further on is reached by decoding this one; one before
        // it, by beginning again (the animation loops). Before the end,
        // only a view that keeps all its frames makes it begin again: a
        // movie of one that keeps a few skips ahead to this pass instead,
        // so that one pass serves all.
        const bool wanted = !atEnd && anyNeeds(m_next, m_count < 0 ? m_next + 2 : m_count, m_pass);
        const bool again = !wanted && !m_broken &&
            (atEnd ? anyNeeds(0, std::max(m_count, 0), m_pass + 1) : anyNeeds(0, m_next, m_pass, true));
        if (!wanted && !again) {
            counting::waiting();
            m_wake.wait(lock);
            lock.unlock();
            counting::backToWork();
            lock.lock();
            continue;
        }
        lock.unlock();
        const qint64 begun = spentNow();
        if ((again || !m_reader) && !restart()) {
            lock.lock();
            break;
        }
        QImage image;
        const bool read = m_reader->read(&image);
        const int delayMs = m_reader->nextImageDelay();
        if (read) {
            counting::addDecoded();
            store(m_next, image, delayMs);
            ++m_next;
            countSpent();
            const qint64 took = m_counted - begun;
            lock.lock();
            m_decodedAt = m_next;
            // What a frame costs over the last few.
            m_frameCpuNs = m_frameCpuNs > 0 ? (3 * m_frameCpuNs + took) / 4 : took;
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
    lock.unlock();
    countSpent();
}

} // namespace frames
