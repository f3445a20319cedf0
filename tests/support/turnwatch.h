#pragma once
// How long the window's thread stays away from its event loop, turn by turn:
// the longest turn is the longest the window made a user wait. A turn ends
// at every timer the thread serves (one of 5 ms is kept running). Timers
// that fell due together are served one after another in one round of the
// event loop (on a loaded machine, after the thread waited for a processor:
// the frames of movies that came due meanwhile), and each is a turn of its
// own.
//
// Each turn is split as the system counts the thread's time. Its time on a
// processor is the window's work, bounded tightly. The time it spent off
// one by its own doing, asleep or blocked on a lock or a file, is bounded
// nearly as tightly: a window that waits for a worker's lock holds the user
// as surely as one that works. (On a loaded machine a worker that holds a
// lock may itself wait for a processor, and the window with it: tens of
// milliseconds.) The time it was ready to run but waited for a processor
// is the machine's (other programs' load), and is bounded loosely: only a
// window starved for seconds by the program's own threads goes past it.
//
// Turns in which a window of the program painted itself (the game window,
// or the options beside it), or was activated or deactivated (which every
// one of its 1,850 widgets is told), are kept apart: such a turn is the
// whole window's own cost (30 to 60 ms for its widgets, twice that on a
// loaded machine, where its caches are shared), in which no worker is
// waited for.
//
// The thread's waits in its event loop for something to do are no part of
// a turn: they are taken out of it, and so the test waits for what it
// expects in the event loop too (waitFor()), never in a sleep of its own
// between rounds of events as QTest::qWait and the QTRY macros do. (A turn
// that held such sleeps counted the test's own waiting as the window's: on
// a loaded machine, ten of them in a row with no timer served between.)
// Where a turn was asleep or blocked longest, what the thread waited in
// throughout it is sampled, and told with the figures (its waits in the
// event loop, in a poll, among them).
//
// Where the system does not tell the thread's waits apart (Linux does),
// only the time on a processor is counted.

#include "testsupport.h"
#include "threadclock.h"
#ifdef Q_OS_LINUX
#include "threadtimes.h"
#include "waitsampler.h"
#endif

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEvent>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>

class TurnWatch : public QObject
{
public:
    // The longest a turn may be asleep or blocked, in milliseconds: a
    // window held longer is one a user feels.
    static constexpr double blockedBoundMs = 100 * testsupport::slowdown;
    // The longest a turn may wait for a processor, in milliseconds: on a
    // machine loaded several times over, a turn of the window's waits
    // seconds for one.
    static constexpr double queuedBoundMs = 10000 * testsupport::slowdown;

    // One turn's time, in nanoseconds.
    struct Turn
    {
        qint64 runNs = 0;     // on a processor
        qint64 blockedNs = 0; // off it by the thread's own doing
        qint64 queuedNs = 0;  // ready, waiting for a processor
        QString describe() const
        {
            return QStringLiteral("%1 ms on a processor, %2 asleep or blocked, %3 waiting for a processor")
                .arg(runNs / 1e6, 0, 'f', 1)
                .arg(blockedNs / 1e6, 0, 'f', 1)
                .arg(queuedNs / 1e6, 0, 'f', 1);
        }
    };

    TurnWatch()
    {
        QCoreApplication::instance()->installEventFilter(this);
        m_last = now();
        m_timer.setTimerType(Qt::PreciseTimer);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { note(); });
        m_timer.start(5);
        // The thread waits in its event loop from aboutToBlock until the
        // first event it is given, or until it is awake again with none.
        QAbstractEventDispatcher *dispatcher = QAbstractEventDispatcher::instance();
        QObject::connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, this, [this] {
            m_idleFrom = now();
            m_idle = true;
        });
        QObject::connect(dispatcher, &QAbstractEventDispatcher::awake, this, [this] { endIdle(); });
    }

    // Waits in the event loop until `done` holds or `timeoutMs` have passed,
    // as the program's own event loop waits for its events; whether `done`
    // holds.
    template <typename Done>
    bool waitFor(Done done, int timeoutMs)
    {
        const QDeadlineTimer deadline(timeoutMs);
        while (!done()) {
            if (deadline.hasExpired())
                return done();
            // The watch's own timer wakes the loop within 5 ms.
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        return true;
    }
    // Notes the turn that ends here (a step of the test's own counts).
    void note()
    {
        const Times at = now();
        Turn turn;
        turn.runNs = at.runNs - m_last.runNs;
        turn.queuedNs = at.queuedNs - m_last.queuedNs;
        turn.blockedNs = qMax<qint64>(0, at.blockedSince(m_last) - m_idleNs);
        m_idleNs = 0;
        Turn &longest = m_wholeWindow ? m_longestWholeWindow : m_longest;
        if (turn.runNs > longest.runNs)
            longest = turn;
        if (turn.blockedNs > m_mostBlocked.blockedNs) {
            m_mostBlocked = turn;
#ifdef Q_OS_LINUX
            // Told now: the samples of a turn long past are written over.
            m_mostBlockedIn = m_waits.between(m_last.wallNs, at.wallNs);
#endif
        }
        if (turn.queuedNs > m_mostQueued.queuedNs)
            m_mostQueued = turn;
        m_last = at;
        m_wholeWindow = false;
    }
    // The longest turn's time on a processor, in milliseconds.
    double longestMs() const { return m_longest.runNs / 1e6; }
    double longestWholeWindowMs() const { return m_longestWholeWindow.runNs / 1e6; }
    // The longest a turn was asleep or blocked, and waited for a
    // processor, in milliseconds.
    double longestBlockedMs() const { return m_mostBlocked.blockedNs / 1e6; }
    double longestQueuedMs() const { return m_mostQueued.queuedNs / 1e6; }

    // The longest turns, for the test's log.
    QString figures() const
    {
        return QStringLiteral("the longest turns: at work %1; for a whole window %2; blocked %3 (in %4); waiting %5")
            .arg(m_longest.describe(), m_longestWholeWindow.describe(), m_mostBlocked.describe(), m_mostBlockedIn,
                 m_mostQueued.describe());
    }
    // What went over its bound, or nothing where no turn did: a turn's time
    // on a processor at most `workMs` (`wholeWindowMs` where a whole window
    // painted itself or was activated), asleep or blocked at most
    // blockedBoundMs, and waiting for a processor at most queuedBoundMs.
    QString overBounds(double workMs, double wholeWindowMs) const
    {
        QStringList over;
        if (longestMs() > workMs)
            over << QStringLiteral("a turn of %1 against %2 ms at work").arg(m_longest.describe()).arg(workMs);
        if (longestWholeWindowMs() > wholeWindowMs) {
            over << QStringLiteral("a turn of %1 for a whole window against %2 ms at work")
                        .arg(m_longestWholeWindow.describe())
                        .arg(wholeWindowMs);
        }
        if (longestBlockedMs() > blockedBoundMs) {
            over << QStringLiteral("a turn of %1 against %2 ms blocked (in %3)")
                        .arg(m_mostBlocked.describe())
                        .arg(blockedBoundMs)
                        .arg(m_mostBlockedIn);
        }
        if (longestQueuedMs() > queuedBoundMs) {
            over << QStringLiteral("a turn of %1 against %2 ms waiting")
                        .arg(m_mostQueued.describe())
                        .arg(queuedBoundMs);
        }
        return over.join(QStringLiteral("; "));
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        endIdle();
        switch (event->type()) {
        case QEvent::Timer:
            note();
            break;
        case QEvent::UpdateRequest:
        case QEvent::Expose:
        case QEvent::Paint:
        case QEvent::WindowActivate:
        case QEvent::WindowDeactivate:
            m_wholeWindow = true;
            break;
        default:
            break;
        }
        return false;
    }

private:
    // The wait in the event loop, if the thread was in one, is over.
    void endIdle()
    {
        if (!m_idle)
            return;
        m_idle = false;
        const Times at = now();
        m_idleNs += at.blockedSince(m_idleFrom);
    }

#ifdef Q_OS_LINUX
    using Times = threadtimes::Times;
    static Times now() { return threadtimes::ofThisThread(); }
#else
    struct Times
    {
        qint64 wallNs = 0;
        qint64 runNs = 0;
        qint64 queuedNs = 0;
        qint64 blockedSince(const Times &) const { return 0; }
    };
    // The time on a processor alone: the turn's wall time is left out, so
    // that the machine's load does not count.
    static Times now()
    {
        const qint64 run = threadclock::nowNs();
        return Times{run, run, 0};
    }
#endif

#ifdef Q_OS_LINUX
    WaitSampler m_waits; // of the thread the watch is made on
#endif
    QString m_mostBlockedIn = QStringLiteral("not sampled");
    QTimer m_timer;
    Times m_last;
    Times m_idleFrom;
    bool m_idle = false;
    qint64 m_idleNs = 0; // asleep in the event loop since the last turn ended
    Turn m_longest;
    Turn m_longestWholeWindow;
    Turn m_mostBlocked;
    Turn m_mostQueued;
    bool m_wholeWindow = false;
};
