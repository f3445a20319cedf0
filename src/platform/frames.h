#pragma once
// Animations played on a measured budget.
//
// A movie of the window (a QMovie) plays a user's animation from its
// checked bytes. Decoding a frame can be made to cost anything a file
// wants, and scaling it to a stretched window costs more than a keystroke
// may wait, so neither happens on the window's thread: each animation has a
// worker thread of its own that decodes its frames from the bytes, scales
// them to every size a movie shows them at, and keeps them for the movies
// to show. The window's thread only takes a prepared frame.
//
// The worker measures its own CPU time as it goes. When an animation would
// take more than half a core (less when several decode at once, so that
// all of them together stay under one core), the worker pauses, and the
// animation plays slower: a movie whose next frame is not ready yet shows
// its frame a little longer. Never the window.
//
// The movies that play the same bytes share one animation: the 94 key
// movies of the end-of-key animation and its two previews decode it once.
// Each size it is shown at keeps all its frames when they take at most
// keptFrameBytes, which nearly every animation does, so a loop after the
// first costs nothing but the painting; a larger one keeps a few frames
// ahead of the one shown and decodes them again as it loops.
//
// A movie reads an animation through a Feed, the device the window gives
// the movie in place of a buffer of the bytes, with the format name
// `formatName`; the program's own image handler of that name hands the
// movie the frames. The movie keeps its own speed, scaled size, start and
// stop; the frames come at its scaled size (its own size where it has
// none), so the movie scales nothing itself.

#include <QByteArray>
#include <QIODevice>
#include <QImage>
#include <QMovie>
#include <QPointer>
#include <QSize>

#include <memory>

namespace frames {

// The format a movie that reads a Feed is given.
extern const char *const formatName;

// The most bytes of frames one size of an animation keeps: 64 MB, all 40
// frames of an 800 x 600 animation, 19 frames of a 1211 x 695 stretched
// wallpaper.
constexpr qint64 keptFrameBytes = 64 << 20;

// The share of a core one animation may take, and all of them together.
constexpr double animationShare = 0.5;
constexpr double allAnimationsShare = 0.9;

class Animation;

// The bytes a movie plays, as its device: the window keeps one per movie,
// where it kept a buffer of the bytes.
class Feed : public QIODevice
{
    Q_OBJECT
public:
    explicit Feed(QObject *parent = nullptr);
    ~Feed() override;

    // Plays `bytes` (an animation's checked bytes, or a still picture's)
    // on `movie`: the movie is stopped, and reads this feed from now on.
    // Every feed given the same bytes shares their decoded frames.
    void play(QMovie &movie, const QByteArray &bytes);
    // Lets go of the bytes and their frames.
    void clear();

    bool hasBytes() const { return m_animation != nullptr; }
    const QByteArray &bytes() const;
    // The movie this feed plays on, whose scaled size the frames are made
    // at.
    QMovie *movie() const { return m_movie; }
    std::shared_ptr<Animation> animation() const { return m_animation; }

    bool isSequential() const override { return false; }

protected:
    qint64 readData(char *, qint64) override { return 0; }
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    std::shared_ptr<Animation> m_animation;
    QPointer<QMovie> m_movie;
};

// What the workers have done since the program started, for tests and
// benchmarks: frames decoded (each frame of the bytes once per pass),
// frames made at a size a movie shows, the time the workers paused to
// keep to their share, and the bytes of the frames kept now.
struct Counts
{
    qint64 decoded = 0;
    qint64 scaled = 0;
    qint64 pausedNs = 0;
    qint64 keptBytes = 0;
};
Counts counts();

// How many animations have a worker now.
int liveAnimations();

} // namespace frames
