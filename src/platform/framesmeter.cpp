#include "framesmeter.h"

#include "framespace.h"
#include "threadclock.h"

#include <algorithm>
#include <chrono>
#include <mutex>
#include <vector>

namespace frames {

namespace {

// The window's thread over the moment being judged, and the animations it
// gave frames to meanwhile, or before (kept while they live, so that their
// workers' time is judged too).
struct Meter
{
    struct Entry
    {
        std::shared_ptr<Cost> cost;
        qint64 pixels = 0;
        qint64 spentSeen = 0;
        double stretch = 1.0;
    };

    std::mutex mutex;
    qint64 startWall = -1;
    qint64 startCpu = 0;
    std::vector<Entry> entries;

    Entry &entry(const std::shared_ptr<Cost> &cost)
    {
        for (Entry &e : entries) {
            if (e.cost == cost)
                return e;
        }
        entries.push_back({cost, 0, cost->spentNs(), 1.0});
        return entries.back();
    }

    void judgeUntil(qint64 wall, qint64 cpu)
    {
        // Animations let go of are held by the meter alone.
        entries.erase(std::remove_if(entries.begin(), entries.end(),
                                     [](const Entry &e) { return e.cost.use_count() == 1; }),
                      entries.end());
        const double elapsed = double(wall - startWall);
        QVector<Judged> judged;
        for (Entry &e : entries) {
            const qint64 spent = e.cost->spentNs();
            judged.append({double(e.pixels), double(spent - e.spentSeen) / elapsed, e.stretch});
            e.spentSeen = spent;
            e.pixels = 0;
        }
        judge(double(cpu - startCpu) / elapsed, judged);
        for (size_t i = 0; i < entries.size(); ++i) {
            const Judged &j = judged.at(int(i));
            entries[i].stretch = j.stretch;
            entries[i].cost->judged(wall, j.share, j.window, j.stretch);
        }
        startWall = wall;
        startCpu = cpu;
    }
};

Meter &theMeter()
{
    static Meter m;
    return m;
}

} // namespace

bool Cost::fresh(qint64 nowNs, Judgement &judgement) const
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        judgement = m_judgement;
    }
    return judgement.atNs >= 0 && nowNs - judgement.atNs < staleNs;
}

double Cost::workerShare(int busyWorkers, qint64 nowNs) const
{
    Judgement j;
    if (!fresh(nowNs, j))
        return std::max(leastShare, std::min(animationShare, allAnimationsShare / std::max(1, busyWorkers)));
    return std::max(leastShare, j.share - j.window);
}

double Cost::stretch(qint64 nowNs) const
{
    Judgement j;
    return fresh(nowNs, j) ? j.stretch : 1.0;
}

void Cost::judged(qint64 nowNs, double share, double window, double stretch)
{
    const Judgement j{nowNs, share, window, stretch};
    std::lock_guard<std::mutex> lock(m_mutex);
    m_judgement = j;
}

namespace meter {

qint64 wallNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

void given(const std::shared_ptr<Cost> &cost, qint64 pixels)
{
    const qint64 wall = wallNs();
    const qint64 cpu = threadclock::nowNs();
    Meter &m = theMeter();
    std::lock_guard<std::mutex> lock(m.mutex);
    m.entry(cost).pixels += pixels;
    if (m.startWall < 0 || wall < m.startWall) {
        m.startWall = wall;
        m.startCpu = cpu;
    } else if (wall - m.startWall >= judgedEveryNs) {
        m.judgeUntil(wall, cpu);
    }
}

double mostStretch()
{
    const qint64 now = wallNs();
    Meter &m = theMeter();
    std::lock_guard<std::mutex> lock(m.mutex);
    double most = 1.0;
    for (const Meter::Entry &e : m.entries)
        most = std::max(most, e.cost->stretch(now));
    return most;
}

} // namespace meter
} // namespace frames
