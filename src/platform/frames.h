#pragma once
// Animations played on a measured budget.
//
// A movie of the window (a QMovie) plays a user's animation from its
// checked bytes. Decoding a frame can be made to cost anything a file
// wants, and scaling it to a stretched window costs more than a keystroke
// may wait, so neither happens on the window's thread: each animation has a
// worker thread of its own that decodes its frames from the bytes and has
// them converted and scaled to every size a movie shows them at, for the
// movies to show. The window's thread only takes a prepared frame.
//
// What an animation costs is measured where it is spent. The worker counts
// its own CPU time and that of the pool thread that converts and scales
// for it (run there, the toolkit does not split the work further across
// its pool, where no clock of ours would see it). The window counts the
// CPU time its thread takes as movies are given frames, painting
// included, and splits it among the animations by the pixels painted for
// each (framespace.h). An animation plays at its own speed while its
// worker and the window's painting of its frames keep within its share
// (animationShare; all of them together allAnimationsShare, one that
// takes less leaving the rest to the others). Over it, its worker pauses,
// and where the painting alone is over it, its own frames are held longer.
// That animation plays slower; never the window, never another animation.
// A stand-in shown while a frame is made is charged as the painting of
// its own pixels, not of a frame's.
//
// A movie is served from where the worker is: a frame the worker has
// passed without making it for the movie's size is not waited for a loop;
// the movie goes on from the next frame made.
// A movie switched to a new size is given a frame of it soon: the frame
// the worker is making is made in the new shape too, and a first frame of
// a shape is made without a pause for the share (a quarter of a core at
// most on top of it, paid for after).
//
// The movies that play the same bytes share one animation: the 94 key
// movies of the end-of-key animation and its two previews decode it once,
// in one pass for every size they show. An animation whose frames, at the
// sizes shown, fit in what is left of keptFramesBudget keeps them all
// after its first loop, and from then on costs only its painting. Frames
// are kept as the window's pixmaps take them without a copy (4 bytes a
// pixel): kept in 3, every frame shown would cost the window a conversion
// into a new buffer of its size. A larger animation keeps a few
// frames ahead of the one shown, decodes each frame once a loop, and a
// movie that falls behind that pass skips ahead to it.
//
// Letting go of an animation tells its worker to stop and returns: the
// worker stops within one piece of its work and ends on its own.
//
// A movie reads an animation through a Feed, the device the window gives
// the movie in place of a buffer of the bytes, with the format name
// `formatName`; the program's own image handler of that name hands the
// movie the frames. The movie keeps its own speed, scaled size, start and
// stop; the frames come at its scaled size (its own size where it has
// none), so the movie scales nothing itself. A movie at its own size on a
// label smaller than its frames is given only the part the label shows
// (setShownPart): the window neither converts nor paints the rest.

#include <QByteArray>
#include <QIODevice>
#include <QImage>
#include <QMovie>
#include <QPointer>
#include <QSize>

#include <chrono>
#include <memory>

#include "framespace.h"

namespace frames {

// The format a movie that reads a Feed is given.
extern const char *const formatName;

// The most bytes of frames kept whole, across all animations: 160 MiB.
// An 800 x 600 animation of 40 frames stretched over the window (1211 x
// 695) takes 135 MB of it, 400 x 300 at 30 frames stretched 101 MB; shown
// at their own size, 77 and 14 MB.
constexpr qint64 keptFramesBudget = qint64(160) << 20;


class Animation;

// The bytes a movie plays, as its device: the window keeps one per movie,
// where it kept a buffer of the bytes.
class Feed : public QIODevice
{
    Q_OBJECT
public:
    explicit Feed(QObject *parent = nullptr);
    // Leaves its movie, where that still reads this feed, stopped and
    // without a device.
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
    // The label's box and alignment that the part of the frames shown at
    // their own size is taken for (an empty box: the whole frames).
    QSize shownBox() const { return m_box; }
    Qt::Alignment shownAlignment() const { return m_alignment; }
    std::shared_ptr<Animation> animation() const { return m_animation; }

    bool isSequential() const override { return false; }

protected:
    qint64 readData(char *, qint64) override { return 0; }
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    friend void showAs(QMovie &, const QSize &, const QSize &, Qt::Alignment);

    std::shared_ptr<Animation> m_animation;
    QPointer<QMovie> m_movie;
    QSize m_box;
    Qt::Alignment m_alignment;
};

// Shows the frames of `movie` at `size` from now on (invalid: their own
// size, whole). A movie that plays a Feed asks for a frame at once: a frame
// of the old size may be held long (an animation slowed to its share).
void setShownSize(QMovie &movie, const QSize &size);

// Shows the frames of `movie` at their own size from now on, only the part
// of each that a label whose contents are `box` shows with `alignment`
// (already made visual: QStyle::visualAlignment). The label aligns that
// part as it aligned the whole frame, so it shows the same pixels at the
// same places. Kept by the movie's Feed for the bytes it plays later; a
// movie that reads no Feed shows its frames whole.
void setShownPart(QMovie &movie, const QSize &box, Qt::Alignment alignment);

// What the workers and movies have done since the program started, for
// tests and benchmarks: frames decoded (each frame of the bytes once per
// pass), frames made at a size a movie shows, frames given to movies, the
// CPU time the workers counted as theirs (the pool's for them included),
// the part of it spent on the pool, the time they paused to keep to their
// share, and the bytes of frames held now.
struct Counts
{
    qint64 decoded = 0;
    qint64 scaled = 0;
    qint64 shown = 0;
    qint64 spentNs = 0;
    qint64 pooledNs = 0;
    qint64 pausedNs = 0;
    qint64 keptBytes = 0;
};
Counts counts();

// How long the window's thread holds the frames of the animation whose
// are held longest, as a factor of the frames' own delays: above 1 while
// painting that animation's frames takes more than its share.
double windowStretch();

// How many animations are played now, and how many workers have not ended
// yet (one that was let go of ends within a piece of its work).
int liveAnimations();
int liveWorkers();

// As the program ends, once its windows are gone and have let go of their
// animations: waits up to `bound` for the workers to end, and for the
// frames the toolkit's pool makes for them; from then on a worker that
// comes back from a wait stays there. Returns where no worker is at its
// work any more and the pool is idle; otherwise (a worker inside a decode
// of the toolkit's, which nothing stops) the program ends at once with
// `status`, without taking down what such a worker may touch. A program
// that never calls it waits for its workers as its application goes.
void settleAtExit(int status, std::chrono::milliseconds bound = std::chrono::milliseconds(250));

} // namespace frames
