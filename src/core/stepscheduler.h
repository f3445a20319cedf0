#pragma once
// Delayed steps of the game window, run through one small scheduler.
//
// A timed sequence is a constexpr table of {delayMs, action, number}; the
// scheduler starts one precise single-shot timer per step (the toolkit makes
// long single-shots coarse by default, which can reorder 50 ms steps). Steps
// that belong to one game are tagged with it: once the next game has begun
// they are dropped, so a game never receives the clears, questions or waves
// of the game before it. Steps of one lane (a wave over the ABC bar, ...)
// can be dropped together at any time, whatever game they were scheduled in.

#include <QObject>

#include <cstddef>
#include <functional>
#include <map>

template <typename Action>
struct TimedStep
{
    int delayMs;
    Action action;
    int number;
};

class StepScheduler : public QObject
{
    Q_OBJECT

public:
    enum class Tag { ThisGame, Untagged };

    explicit StepScheduler(QObject *parent = nullptr);

    // Runs `step` after `delayMs`. A step tagged ThisGame runs only if no new
    // game has begun in the meantime.
    void after(int delayMs, std::function<void()> step, Tag tag = Tag::ThisGame);

    // Schedules every step of a table, each `offsetMs` later than its
    // delay; `perform(action, number)` runs each.
    template <typename Action, std::size_t N, typename Perform>
    void run(const TimedStep<Action> (&steps)[N], Perform perform, Tag tag = Tag::ThisGame,
             int offsetMs = 0)
    {
        for (const TimedStep<Action> &step : steps) {
            const Action action = step.action;
            const int number = step.number;
            after(offsetMs + step.delayMs, [perform, action, number] { perform(action, number); }, tag);
        }
    }

    // Begins a new game: the pending steps of earlier games are dropped.
    void beginGame() { ++m_game; }
    int game() const { return m_game; }

    // A lane groups steps that are dropped together; each feature takes its
    // own from newLane(). Lane steps do not belong to a game: a new game
    // leaves them alone, cancel() drops those still pending. Steps added to
    // a lane after its cancel run as usual.
    struct Lane
    {
        int id = 0;
    };
    Lane newLane() { return Lane{++m_lastLane}; }
    void after(int delayMs, std::function<void()> step, Lane lane);
    void cancel(Lane lane);
    // Whether steps of the lane are still to run.
    bool isPending(Lane lane) const;

    // For tests that look at an effect halfway: the steps of every
    // scheduler on a clock of the test's own. While it is on, no timer runs
    // a step; advanceTestClock() moves the clock on and runs every step due
    // by then in the order they fall due (steps due together in the order
    // they were added), steps added meanwhile too. Switching it off drops
    // the steps still waiting.
    static void useTestClock(bool on);
    static void advanceTestClock(int ms);

private:
    // Runs `fire` once `delayMs` have passed, on a precise timer or the
    // test's clock.
    void start(int delayMs, std::function<void()> fire);

    struct LaneState
    {
        int generation = 0; // raised by every cancel
        int pending = 0;    // steps of this generation still to run
    };

    int m_game = 0;
    int m_lastLane = 0;
    std::map<int, LaneState> m_lanes;
};
