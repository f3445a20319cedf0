#include "stepscheduler.h"

#include <QTimer>

StepScheduler::StepScheduler(QObject *parent)
    : QObject(parent)
{
}

void StepScheduler::after(int delayMs, std::function<void()> step, Tag tag)
{
    const int game = m_game;
    QTimer::singleShot(delayMs, Qt::PreciseTimer, this, [this, game, tag, step = std::move(step)] {
        if (tag == Tag::Untagged || game == m_game)
            step();
    });
}

void StepScheduler::after(int delayMs, std::function<void()> step, Lane lane)
{
    LaneState &state = m_lanes[lane.id];
    ++state.pending;
    const int generation = state.generation;
    QTimer::singleShot(delayMs, Qt::PreciseTimer, this, [this, lane, generation, step = std::move(step)] {
        LaneState &current = m_lanes[lane.id];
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
    const auto found = m_lanes.find(lane.id);
    return found != m_lanes.end() && found->second.pending > 0;
}
