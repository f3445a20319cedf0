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
// the frame a movie shows) is not ordered by a probe: wait for its end state
// with QTRY_* and a generous timeout.

#include <QObject>
#include <QTimer>
#include <QtTest>

#include <functional>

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

} // namespace steptesting
