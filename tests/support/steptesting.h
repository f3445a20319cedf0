#pragma once
// Waiting for the window's timed steps by their order, never by the clock.
//
// The window runs its timed steps (clears, flashes, waves, slides) on precise
// single-shot timers, and the toolkit fires the timers that are due in the
// order they fall due, however late a loaded machine gets to them. A probe
// put on the same queue therefore runs after every step due before it and
// before every step due after it: "still shown at 1.7 s" and "cleared by
// 2.5 s" hold on a slow machine as on a fast one, where a fixed wait followed
// by a check can wake up past the next step, or before the last one ran.
//
// What runs on the clock rather than on timers (the frames of an animation,
// the frame a movie shows) is not ordered by a probe. An animation's end is
// waited for as such (settlesBy); where a check must see an animation end
// before a step runs, the steps go on the schedulers' test clock
// (StepScheduler::useTestClock), which runs them only when the test says.
//
// A wait for a state the steps bring gives up once the steps that bring it
// have run (settlesBy), not after a fixed timeout: a fault fails a check
// within the step's own time, however generous the bound against a hang.

#include <QAbstractAnimation>
#include <QDeadlineTimer>
#include <QObject>
#include <QTimer>
#include <QtTest>

#include <algorithm>
#include <functional>
#include <initializer_list>

namespace steptesting {

// Generous room for a probe to run once it is due, on a machine many times
// slower than usual.
constexpr int lateByMs = 60000;

// Probes on the timer queue; each runs at a delay from the moment it is put
// there. A probe may put further probes, to time them from its own moment.
class Probes : public QObject
{
public:
    // Runs `probe` `ms` from now (at once for 0 or less).
    void at(int ms, std::function<void()> probe)
    {
        ++pending;
        QTimer::singleShot(qMax(0, ms), Qt::PreciseTimer, this, [this, probe = std::move(probe)] {
            probe();
            --pending;
        });
        longestMs = qMax(longestMs, ms);
    }
    // Runs the event loop until every probe has run; false when one has not
    // run long after it was due.
    bool wait() { return QTest::qWaitFor([this] { return pending == 0; }, longestMs + lateByMs); }

private:
    int pending = 0;
    int longestMs = 0;
};

// Runs `probe` `ms` from now and waits until it has run: every step due by
// then has run too, and no step due later. True once it ran.
inline bool probeAt(int ms, std::function<void()> probe = [] {})
{
    Probes probes;
    probes.at(ms, std::move(probe));
    return probes.wait();
}

// Whether an animation under `root` still runs towards its end (one that
// loops for ever does not count).
inline bool animating(const QObject *root)
{
    if (!root)
        return false;
    const QList<QAbstractAnimation *> animations = root->findChildren<QAbstractAnimation *>();
    return std::any_of(animations.begin(), animations.end(), [](const QAbstractAnimation *a) {
        return a->state() == QAbstractAnimation::Running && a->totalDuration() >= 0;
    });
}

// Runs the event loop until `holds()` is true, or else until every step due
// in the next `ms` milliseconds has run, the animations under `root` have
// ended and what their ends left to do has run: as long as a loaded machine
// takes to get there, and no longer. True once `holds()` is.
inline bool settlesBy(int ms, const std::function<bool()> &holds, const QObject *root = nullptr)
{
    bool due = false;
    Probes end;
    end.at(ms, [&due] { due = true; });
    QDeadlineTimer hang(qint64(ms) + lateByMs);
    for (;;) {
        const auto settled = [&] { return holds() || (due && !animating(root)); };
        if (!QTest::qWaitFor(settled, int(qMax<qint64>(0, hang.remainingTime()))))
            return false;
        if (holds())
            return true;
        // An animation's end is followed by what it leaves to do (an effect
        // taken off, the next animation started).
        if (!probeAt(0) || holds())
            return holds();
        if (!animating(root))
            return false;
    }
}

// As settlesBy, for a state that a chain of steps brings, each step
// scheduled by the one before it from the moment that one ran: `hops` are
// the delays along the chain, the first from now. A single probe at their
// sum would come too early on a loaded machine, where every step of the
// chain runs late and the next counts from there; so each hop's probe is
// put once the hop before it has run, and comes after that hop's step.
inline bool settlesAlong(std::initializer_list<int> hops, const std::function<bool()> &holds,
                         const QObject *root = nullptr)
{
    for (int ms : hops) {
        if (settlesBy(ms, holds, root))
            return true;
    }
    return false;
}

// Runs the event loop until every step due in the next `ms` milliseconds has
// run and the animations under `root` have ended; false when that takes
// long past its time.
inline bool settle(int ms, const QObject *root)
{
    bool due = false;
    Probes end;
    end.at(ms, [&due] { due = true; });
    return QTest::qWaitFor([&] { return due && !animating(root); }, ms + lateByMs) && probeAt(0);
}

} // namespace steptesting
