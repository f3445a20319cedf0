#pragma once
// The arithmetic that keeps animations to their share of a core, apart
// from the clocks it reads, so that it can be checked with made-up times.
//
// Spending: a worker's CPU time (its own and that of the threads that work
// for it) against the wall clock. When it has spent more than its share
// allows, it pauses for as long as makes the share hold again.
//
// judge(): what the window's thread spent over the last moments, split
// among the animations whose frames it painted, by the pixels of each. An
// animation's cost is that painting and its worker's time; the shares are
// levelled so that all of them together keep to allAnimationsShare, none
// over animationShare, and one that costs less leaves the rest to the
// others (one whose worker was held to its share costs more than it
// spent). An animation whose painting alone is over its share has its
// frames held longer, it alone, in proportion to its own cost.

#include <QVector>
#include <QtGlobal>

#include <limits>

namespace frames {

// The share of a core one animation may take, its painting included, and
// all of them together.
constexpr double animationShare = 0.45;
constexpr double allAnimationsShare = 0.9;
// No worker is ever held to less than this share, so that every animation
// goes on, however slowly: the window's painting of one animation may take
// its share less this.
constexpr double leastShare = 0.05;
// A movie that shows nothing in its shape yet (one just switched to a new
// size) is owed its first frame: its worker makes it without a pause for
// its share, spending at most owedMostNs so at once and owedShare of a
// core over time, so that a window resized at every moment costs little
// more than the share. What it spends is paid for after it.
constexpr qint64 owedMostNs = 250'000'000;
constexpr double owedShare = 0.25;

// How long a worker that has spent `spentNs` of CPU time over `elapsedNs`
// of wall time pauses to come back to `share` of a core, after a first
// `burstNs` spent at once.
qint64 pauseNs(qint64 spentNs, qint64 elapsedNs, double share, qint64 burstNs);

class Spending
{
public:
    // What a worker may spend at once before its share is looked at, so
    // that the first frames of a light animation come without a pause.
    static constexpr qint64 burstNs = 20'000'000;

    // At most `mostCarriedNs` spent over the share is carried from one
    // window into the next; `firstNs` may be spent at once in each.
    explicit Spending(qint64 mostCarriedNs = std::numeric_limits<qint64>::max(), qint64 firstNs = burstNs)
        : m_mostCarried(mostCarriedNs), m_burst(firstNs)
    {}
    // How long its spending is averaged over.
    static constexpr qint64 windowNs = 1'000'000'000;

    // The pause due at `wallNs`, when the worker has spent `cpuNs` in all
    // (a clock that only goes forward) and may take `share` of a core.
    // Its spending is judged over a window that ends once it has kept to
    // its share for windowNs or more: one that keeps over it never ends,
    // unless at most `mostCarriedNs` is carried, which is then what the
    // next one begins with.
    qint64 pause(qint64 wallNs, qint64 cpuNs, double share);

private:
    qint64 m_mostCarried;
    qint64 m_burst;
    qint64 m_startWall = -1;
    qint64 m_startCpu = 0;
};

// What a worker may spend over its share on first frames owed: it fills
// at owedShare of a core, up to owedMostNs, and what the worker spent while
// it went on without a pause for one is taken out of it.
class Allowance
{
public:
    // Whether room is left at `wallNs`, the worker having spent `cpuNs` in
    // all (a clock that only goes forward), what it spent since it last
    // asked taken out where it was spent on a frame owed (`owing`).
    bool left(qint64 wallNs, qint64 cpuNs, bool owing);

private:
    qint64 m_left = owedMostNs;
    qint64 m_filledAt = -1;
    qint64 m_askedAt = 0;
};

// The window's spending is judged over at least this much wall time, and a
// judgement older than staleNs is no longer taken as true.
constexpr qint64 judgedEveryNs = 250'000'000;
constexpr qint64 staleNs = 1'000'000'000;
// Frames are never held more than this many times their own delay.
constexpr double mostStretch = 16.0;

// One animation over a moment judged.
struct Judged
{
    // In: the pixels of the frames the window was given for it (each frame
    // a movie shows costs a painting of its size), and its worker's CPU
    // time as a share of a core.
    double pixels = 0;
    double worker = 0;
    // In: whether its worker paused for its share in the moment.
    bool held = false;
    // In: the stretch of its frames' delays so far. Out: from now on.
    double stretch = 1.0;
    // Out: the window's share of a core spent on its frames, and the share
    // it may take in all.
    double window = 0;
    double share = animationShare;
};

// Judges a moment in which the window's thread took `windowBusy` of a core:
// its time is split among `animations` by the pixels painted for each. An
// animation given no frame in the moment keeps its stretch: nothing was
// learnt of its painting.
void judge(double windowBusy, QVector<Judged> &animations);

// The share each animation may take when they cost `costs`: the same level
// for all, as high as keeps their total within `total` when each spends
// the least of its cost and the level, and at most `most`.
double shareLevel(QVector<double> costs, double total, double most);

} // namespace frames
