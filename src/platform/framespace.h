#pragma once
// The arithmetic that keeps animations to their share of a core, apart
// from the clocks it reads, so that it can be checked with made-up times.
//
// Spending: a worker's CPU time (its own and that of the threads that work
// for it) against the wall clock. When it has spent more than its share
// allows, it pauses for as long as makes the share hold again.
//
// Pace: the window's thread, which shows the frames. Its CPU time over
// the last moments against the wall clock says how busy showing frames
// keeps it; over its share, every frame is held longer, by the same
// factor, until it is within it again.

#include <QtGlobal>

namespace frames {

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
    // How long its spending is averaged over.
    static constexpr qint64 windowNs = 1'000'000'000;

    // The pause due at `wallNs`, when the worker has spent `cpuNs` in all
    // (a clock that only goes forward) and may take `share` of a core.
    qint64 pause(qint64 wallNs, qint64 cpuNs, double share);

private:
    qint64 m_startWall = -1;
    qint64 m_startCpu = 0;
};

class Pace
{
public:
    // The window's business is judged over at least this much wall time.
    static constexpr qint64 windowNs = 500'000'000;
    // Frames are never held more than this many times their own delay.
    static constexpr double mostStretch = 16.0;

    // At a frame shown, at `wallNs`, when the window's thread has spent
    // `cpuNs` in all, and showing frames may take `share` of a core: the
    // factor the frames' delays are stretched by from now on.
    double stretch(qint64 wallNs, qint64 cpuNs, double share);
    // The share of a core the window's thread took over the last window
    // judged (0 before any).
    double busy() const { return m_busy; }

private:
    qint64 m_startWall = -1;
    qint64 m_startCpu = 0;
    double m_stretch = 1.0;
    double m_busy = 0.0;
};

} // namespace frames
