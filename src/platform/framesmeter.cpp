#include "framesmeter.h"

#include "framespace.h"
#include "threadclock.h"

#include <algorithm>
#include <chrono>
#include <mutex>
#include <vector>

namespace frames {

namespace {

// The moment being judged, the window's thread's CPU time as last read,
// and every animation played (kept while it lives, so that its worker's
// time is judged whether or not its movies are given frames).
struct Meter
{
    struct Entry
    {
        std::shared_ptr<Cost> cost;
        qint64 pixels = 0;
        qint64 spentSeen = 0;
        qint64 heldSeen = 0;
        double stretch = 1.0;
    };

    std::mutex mutex;
    qint64 startWall = -1;
    // The window's CPU time at the start of the moment and as last read
    // (at the last frame given), when that was.
    qint64 startCpu = 0;
    qint64 lastCpu = 0;
    qint64 lastCpuWall = -1;
    std::vector<Entry> entries;

    Entry &entry(const std::shared_ptr<Cost> &cost)
    {
        for (Entry &e : entries) {
            if (e.cost == cost)
                return e;
        }
        entries.push_back({cost, 0, cost->spentNs(), cost->heldNs(), 1.0});
        return entries.back();
    }

    void begin(qint64 wall)
    {
        if (startWall < 0)
            startWall = wall;
    }

    bool due(qint64 wall) const { return startWall >= 0 && wall - startWall >= judgedEveryNs; }

    // The window's time is what it spent up to its last reading: what it
    // spends after it (the painting of the frame last given) falls in the
    // moment of its next reading.
    void judgeUntil(qint64 wall)
    {
        // Animations let go of are held by the meter alone.
        entries.erase(std::remove_if(entries.begin(), entries.end(),
                                     [](const Entry &e) { return e.cost.use_count() == 1; }),
                      entries.end());
        const double elapsed = double(wall - startWall);
        QVector<Judged> judged;
        for (Entry &e : entries) {
            const qint64 spent = e.cost->spentNs();
            const qint64 held = e.cost->heldNs();
            judged.append({double(e.pixels), double(spent - e.spentSeen) / elapsed, held > e.heldSeen, e.stretch});
            e.spentSeen = spent;
            e.heldSeen = held;
            e.pixels = 0;
        }
        judge(double(lastCpu - startCpu) / elapsed, judged);
        for (size_t i = 0; i < entries.size(); ++i) {
            const Judged &j = judged.at(int(i));
            entries[i].stretch = j.stretch;
            entries[i].cost->judged(wall, j.share, j.window, j.stretch);
        }
        startWall = wall;
        startCpu = lastCpu;
    }
};

Meter &theMeter()
{
    // Never destroyed, as the workers' count and the whole's shares are not:
    // a worker or the window may still give or judge a frame while the
    // program's statics are taken down.
    static Meter *m = new Meter;
    return *m;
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

double Cost::workerShare(int animations, qint64 nowNs) const
{
    Judgement j;
    if (!fresh(nowNs, j))
        return std::max(leastShare, std::min(animationShare, allAnimationsShare / std::max(1, animations)));
    const bool painted = nowNs - m_givenNs.load() < judgedEveryNs;
    return std::max(leastShare, j.share - (painted ? j.window : 0.0));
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

void track(const std::shared_ptr<Cost> &cost)
{
    const qint64 wall = wallNs();
    Meter &m = theMeter();
    std::lock_guard<std::mutex> lock(m.mutex);
    m.entry(cost);
    m.begin(wall);
}

void given(const std::shared_ptr<Cost> &cost, qint64 pixels)
{
    const qint64 wall = wallNs();
    const qint64 cpu = threadclock::nowNs();
    Meter &m = theMeter();
    std::lock_guard<std::mutex> lock(m.mutex);
    // After a long time without a frame given, what the window spent
    // meanwhile painted none.
    if (m.lastCpuWall < 0 || wall - m.lastCpuWall > staleNs)
        m.startCpu = cpu;
    m.lastCpu = cpu;
    m.lastCpuWall = wall;
    m.entry(cost).pixels += pixels;
    cost->given(wall);
    m.begin(wall);
    if (m.due(wall))
        m.judgeUntil(wall);
}

void judgeIfDue(qint64 wallNs)
{
    Meter &m = theMeter();
    std::lock_guard<std::mutex> lock(m.mutex);
    // While the window gives frames, it judges: a moment judged between
    // two of them would find the painting of none.
    if (m.due(wallNs) && (m.lastCpuWall < 0 || wallNs - m.lastCpuWall > staleNs))
        m.judgeUntil(wallNs);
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
