#include "frames.h"

#include "framesanimation.h"
#include "framescounts.h"

#include <QMovie>
#include <QtPlugin>

#include <atomic>
#include <map>
#include <mutex>
#include <utility>

// The image handler that gives the movies the frames (frameshandler.cpp),
// registered with the toolkit's image readers before main() runs.
Q_IMPORT_PLUGIN(FramesPlugin)

namespace frames {

const char *const formatName = "brillornframes";

namespace {

std::atomic<qint64> decodedFrames{0};
std::atomic<qint64> scaledFrames{0};
std::atomic<qint64> pausedNs{0};
std::atomic<qint64> keptBytes{0};
std::atomic<int> animations{0};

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
    ++animations;
    // The array is kept by the animation, so its data cannot be reused by
    // other bytes while the entry is alive.
    std::shared_ptr<Animation> made(new Animation(bytes), [](Animation *a) {
        delete a;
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

void addScaled()
{
    ++scaledFrames;
}

void addPaused(qint64 ns)
{
    pausedNs += ns;
}

void addKept(qint64 bytes)
{
    keptBytes += bytes;
}

} // namespace counting

Counts counts()
{
    return {decodedFrames.load(), scaledFrames.load(), pausedNs.load(), keptBytes.load()};
}

int liveAnimations()
{
    return animations.load();
}

Feed::Feed(QObject *parent) : QIODevice(parent)
{
    open(QIODevice::ReadOnly);
}

Feed::~Feed() = default;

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

const QByteArray &Feed::bytes() const
{
    static const QByteArray none;
    return m_animation ? m_animation->bytes() : none;
}

} // namespace frames
