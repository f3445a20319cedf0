#pragma once
// The two periodic clocks of a game: the play-time counter and the mascot,
// the virtual instructor who peeks up every 20 seconds while a game runs.
//
// Each runs on a QBasicTimer of the window that shows it; the window's timer
// handler hands every timer id to tick(), which counts only ids of its own
// running timer (a stopped timer has no id, so no stale id ever matches).

#include "stepscheduler.h"

#include <QBasicTimer>

class QObject;

class PlayClock
{
public:
    static constexpr int intervalMs = 1000;

    // Works on the window's timer and seconds, so the window keeps them.
    PlayClock(QBasicTimer &timer, int &seconds)
        : m_timer(timer), m_seconds(seconds)
    {
    }

    // Starts counting on `receiver`'s timer events; a running timer is
    // stopped first. The count goes on from where it stood.
    void start(QObject *receiver) { m_timer.start(intervalMs, receiver); }
    // Stops counting; the count stays.
    void stop() { m_timer.stop(); }
    // Stops and sets the count back to 0.
    void reset()
    {
        stop();
        m_seconds = 0;
    }

    bool isRunning() const { return m_timer.isActive(); }
    int seconds() const { return m_seconds; }

    // Counts one second if `timerId` is the running clock's; true then.
    bool tick(int timerId)
    {
        if (!m_timer.isActive() || timerId != m_timer.timerId())
            return false;
        ++m_seconds;
        return true;
    }

private:
    QBasicTimer &m_timer;
    int &m_seconds;
};

class MascotClock
{
public:
    static constexpr int intervalMs = 1000;
    static constexpr int ticksPerRise = 20;

    enum class Pose { Down = 0, Middle = 1, Up = 2 };

    // One rise, delays after the rise's base delay: up in a quick step,
    // back to the middle after two seconds, up again after four, down after
    // six. The number is not used.
    static constexpr TimedStep<Pose> rise[] = {
        {0, Pose::Down, 0},     {200, Pose::Middle, 0}, {250, Pose::Up, 0},
        {2000, Pose::Middle, 0}, {4000, Pose::Up, 0},   {6000, Pose::Down, 0},
    };

    MascotClock(QBasicTimer &timer, int &ticks)
        : m_timer(timer), m_ticks(ticks)
    {
    }

    // Starts from tick 0; a running timer is stopped first.
    void start(QObject *receiver)
    {
        stop();
        m_timer.start(intervalMs, receiver);
    }
    void stop()
    {
        m_timer.stop();
        m_ticks = 0;
    }
    bool isRunning() const { return m_timer.isActive(); }
    int ticks() const { return m_ticks; }

    // Result of a timer event: not the mascot's, a plain tick, or the tick
    // that starts a rise; for a rise, `baseDelayMs` is the delay before its
    // first frame (the tick count read as milliseconds).
    enum class Tick { NotMine, Counted, Rise };
    Tick tick(int timerId, int *baseDelayMs = nullptr)
    {
        if (!m_timer.isActive() || timerId != m_timer.timerId())
            return Tick::NotMine;
        ++m_ticks;
        if (m_ticks % ticksPerRise != 0)
            return Tick::Counted;
        if (baseDelayMs)
            *baseDelayMs = m_ticks;
        return Tick::Rise;
    }

private:
    QBasicTimer &m_timer;
    int &m_ticks;
};
