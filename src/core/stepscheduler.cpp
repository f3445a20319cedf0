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
