#pragma once
// What each animation costs, judged from moment to moment on the window's
// thread as its movies are given frames (see framespace.h for the rule).
//
// A Cost is shared by an animation's worker, which adds its CPU time and
// reads the share it may take, the handlers of its movies, which read how
// long to hold its frames, and the meter, which judges it: it outlives the
// animation while any of them holds it.

#include <QtGlobal>

#include <atomic>
#include <memory>
#include <mutex>

namespace frames {

class Cost
{
public:
    // The worker's CPU time, its pool's for it included, in all.
    void addSpent(qint64 ns) { m_spentNs += ns; }
    qint64 spentNs() const { return m_spentNs.load(); }
    // The time the worker paused to keep to its share, in all.
    void addHeld(qint64 ns) { m_heldNs += ns; }
    qint64 heldNs() const { return m_heldNs.load(); }

    // What the worker may take now: its share less the window's painting
    // of its frames, as last judged, and never less than leastShare. Where
    // nothing was judged lately (an animation just begun), its share is
    // that of one of the `animations` played now. Where none of its frames
    // was given for a moment (judgedEveryNs), the window paints none of
    // them now: the worker has its whole share until the next is given, so
    // that a busy moment of the window holds it no longer than that moment.
    double workerShare(int animations, qint64 nowNs) const;
    // A frame of its movies given to the window at `nowNs`.
    void given(qint64 nowNs) { m_givenNs = nowNs; }
    // How many times its own delay a frame is held now.
    double stretch(qint64 nowNs) const;

    // The judgement of the moment that ended at `nowNs`.
    void judged(qint64 nowNs, double share, double window, double stretch);

private:
    // One moment's judgement, taken and read whole: a worker never mixes
    // the share of one moment with the painting of another.
    struct Judgement
    {
        qint64 atNs = -1; // -1: none yet
        double share = 0;
        double window = 0;
        double stretch = 1.0;
    };
    // The last judgement, copied whole; whether it is still taken as true
    // at `nowNs`.
    bool fresh(qint64 nowNs, Judgement &judgement) const;

    std::atomic<qint64> m_spentNs{0};
    std::atomic<qint64> m_heldNs{0};
    std::atomic<qint64> m_givenNs{-1}; // -1: none yet
    // Held only to copy the judgement in or out, never across anything
    // else: the worker and the window each take it for a moment.
    mutable std::mutex m_mutex;
    Judgement m_judgement;
};

namespace meter {

// The wall clock the judgements are timed by.
qint64 wallNs();

// An animation begun: judged from now on with all the others, whether or
// not its movies are given frames (its worker spends all the same), for as
// long as its cost is held by anything but the meter.
void track(const std::shared_ptr<Cost> &cost);

// On the window's thread, as a movie of the animation of `cost` is given a
// frame of `pixels` to show (a new one, or the last one again: either is
// painted): judges the moment past once it is long enough.
void given(const std::shared_ptr<Cost> &cost, qint64 pixels);

// On a worker's thread: judges the moment past once it is long enough and
// no movie was given a frame for staleNs, so that every animation is
// judged while none is shown (while frames are given, the window judges).
void judgeIfDue(qint64 wallNs);

// The most any animation's frames are held now, as a factor of their own
// delays (1 when none is).
double mostStretch();

} // namespace meter
} // namespace frames
