#include "framespace.h"

#include <algorithm>
#include <limits>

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
    } else if (wallNs - m_startWall > windowNs) {
        // A new window begins where the last one ended within its share:
        // what was over it is still paid for. Where at most so much may be
        // carried, it begins anyway, carrying that much.
        const qint64 over = cpuNs - m_startCpu - qint64(double(wallNs - m_startWall) * share);
        if (over <= 0 || m_mostCarried < std::numeric_limits<qint64>::max()) {
            m_startWall = wallNs;
            m_startCpu = cpuNs - std::clamp<qint64>(over, 0, m_mostCarried);
        }
    }
    return pauseNs(cpuNs - m_startCpu, wallNs - m_startWall, share, m_burst);
}

bool Allowance::left(qint64 wallNs, qint64 cpuNs, bool owing)
{
    if (m_filledAt >= 0)
        m_left = std::min(owedMostNs, m_left + qint64(double(wallNs - m_filledAt) * owedShare));
    m_filledAt = wallNs;
    if (owing)
        m_left -= cpuNs - m_askedAt;
    m_askedAt = cpuNs;
    return m_left > 0;
}

double shareLevel(QVector<double> costs, double total, double most)
{
    // The animations that cost least keep what they cost; the rest share
    // what is left alike.
    std::sort(costs.begin(), costs.end());
    double left = total;
    for (int i = 0; i < costs.size(); ++i) {
        const double alike = left / double(costs.size() - i);
        if (costs.at(i) >= alike)
            return std::min(alike, most);
        left -= costs.at(i);
    }
    return most;
}

void judge(double windowBusy, QVector<Judged> &animations)
{
    double pixels = 0;
    for (const Judged &a : animations)
        pixels += a.pixels;
    QVector<double> costs;
    for (Judged &a : animations) {
        a.window = pixels > 0 ? windowBusy * a.pixels / pixels : 0.0;
        // A worker held to its share would have taken more: what it spent
        // is not what it costs, and it is among the costly ones.
        costs.append(a.held ? std::numeric_limits<double>::infinity() : a.window + a.worker);
    }
    const double level = shareLevel(costs, allAnimationsShare, animationShare);
    for (Judged &a : animations) {
        a.share = level;
        // Holding frames longer makes the window paint fewer in proportion:
        // the stretch that brings its painting within the share is the one
        // now, times how far over (or under) it is.
        if (a.pixels > 0)
            a.stretch = std::clamp(a.stretch * a.window / std::max(level - leastShare, leastShare), 1.0, mostStretch);
    }
}

} // namespace frames
