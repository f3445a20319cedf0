/*
 * Wraps each step in a guard closure and hands it to start(), which either arms a precise
 * single-shot timer tied to this object or, while the shared test clock is on, queues the step
 * there. The game guard compares the game number captured at scheduling with m_game at firing. The
 * lane guard compares the lane's generation, which cancel() raises. The test clock is one static
 * for every scheduler, so it must be on before steps are scheduled for them to be held.
 */
#include "stepscheduler.h"

#include <QPointer>
#include <QTimer>

#include <algorithm>
#include <tuple>
#include <vector>

namespace {

// The test's clock (StepScheduler::useTestClock) and the steps waiting on it.
struct HeldStep
{
    qint64 dueMs;
    quint64 order;
    // Becomes null once its scheduler is destroyed, so advanceTestClock() skips that scheduler's
    // steps instead of calling into it.
    QPointer<QObject> scheduler;
    std::function<void()> fire;
};

struct TestClock
{
    bool on = false;
    qint64 nowMs = 0;
    quint64 added = 0;
    std::vector<HeldStep> held;
};

TestClock &testClock()
{
    static TestClock clock;
    return clock;
}

} // namespace

StepScheduler::StepScheduler(QObject *parent)
    : QObject(parent)
{
}

void StepScheduler::after(int delayMs, std::function<void()> step, Tag tag)
{
    const int game = m_game;
    start(delayMs, [this, game, tag, step = std::move(step)] {
        // A ThisGame step scheduled during game 3 is dropped if beginGame() has since raised
        // m_game to 4.
        if (tag == Tag::Untagged || game == m_game)
            step();
    });
}

void StepScheduler::after(int delayMs, std::function<void()> step, Lane lane)
{
    LaneState &state = m_lanes[lane.id];
    ++state.pending;
    const int generation = state.generation;
    start(delayMs, [this, lane, generation, step = std::move(step)] {
        LaneState &current = m_lanes[lane.id];
        // A step scheduled before a cancel carries the old generation; it returns without touching
        // pending, which cancel() already set to zero.
        if (current.generation != generation)
            return;
        --current.pending;
        step();
    });
}

void StepScheduler::cancel(Lane lane)
{
    LaneState &state = m_lanes[lane.id];
    ++state.generation;
    state.pending = 0;
}

bool StepScheduler::isPending(Lane lane) const
{
    // Uses find rather than operator[] because the method is const; a lane never used counts as
    // not pending.
    const auto found = m_lanes.find(lane.id);
    return found != m_lanes.end() && found->second.pending > 0;
}

void StepScheduler::start(int delayMs, std::function<void()> fire)
{
    TestClock &clock = testClock();
    if (!clock.on) {
        // With this object as context, the step is never called once the scheduler is destroyed.
        QTimer::singleShot(delayMs, Qt::PreciseTimer, this, std::move(fire));
        return;
    }
    clock.held.push_back({clock.nowMs + qMax(0, delayMs), clock.added++, this, std::move(fire)});
}

void StepScheduler::useTestClock(bool on)
{
    TestClock &clock = testClock();
    clock.on = on;
    clock.held.clear();
}

void StepScheduler::advanceTestClock(int ms)
{
    TestClock &clock = testClock();
    const qint64 untilMs = clock.nowMs + qMax(0, ms);
    for (;;) {
        // A linear search for the smallest (due, order) each round. Steps that a fired step adds
        // join held and run in a later round if they fall due by untilMs.
        const auto next = std::min_element(clock.held.begin(), clock.held.end(), [](const HeldStep &a, const HeldStep &b) {
            return std::tie(a.dueMs, a.order) < std::tie(b.dueMs, b.order);
        });
        if (next == clock.held.end() || next->dueMs > untilMs)
            break;
        // Moved out and erased before firing, since fire may push onto held and invalidate the
        // iterator.
        const HeldStep step = std::move(*next);
        clock.held.erase(next);
        // The clock stands at the step's due time while it runs, so a step due at 30 that adds a
        // 50 ms step puts it at 80.
        clock.nowMs = step.dueMs;
        if (step.scheduler)
            step.fire();
    }
    clock.nowMs = untilMs;
}
