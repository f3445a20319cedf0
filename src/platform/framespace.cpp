#include "framespace.h"

#include <algorithm>

namespace frames {

qint64 pauseNs(qint64 spentNs, qint64 elapsedNs, double share, qint64 burstNs)
{
    // Spending `spentNs` within `share` takes spentNs / share of wall time.
    const qint64 due = qint64(double(spentNs - burstNs) / share) - elapsedNs;
    return std::max<qint64>(0, due);
}

qint64 Spending::pause(qint64 wallNs, qint64 cpuNs, double share)
{
    if (m_startWall < 0) {
        m_startWall = wallNs;
        m_startCpu = cpuNs;
    } else if (wallNs - m_startWall > windowNs && cpuNs - m_startCpu <= (wallNs - m_startWall) * share) {
        // A new window begins where the last one ended within its share:
        // what was over it is still paid for.
        m_startWall = wallNs;
        m_startCpu = cpuNs;
    }
    return pauseNs(cpuNs - m_startCpu, wallNs - m_startWall, share, burstNs);
}

double Pace::stretch(qint64 wallNs, qint64 cpuNs, double share)
{
    if (m_startWall < 0 || wallNs < m_startWall) {
        m_startWall = wallNs;
        m_startCpu = cpuNs;
        return m_stretch;
    }
    const qint64 elapsed = wallNs - m_startWall;
    if (elapsed < windowNs)
        return m_stretch;
    m_busy = double(cpuNs - m_startCpu) / double(elapsed);
    // Showing fewer frames costs the window less in proportion: the
    // stretch that brings it to its share is the one now, times how far
    // over (or under) it is.
    m_stretch = std::clamp(m_stretch * m_busy / share, 1.0, mostStretch);
    m_startWall = wallNs;
    m_startCpu = cpuNs;
    return m_stretch;
}

} // namespace frames
