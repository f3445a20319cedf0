#pragma once
// The CPU time the window's thread spends without coming back to its event
// loop, noted at every turn of a timer of 5 ms: the longest is the longest
// the window made a user wait (its own time, so that other programs' load
// does not count). Timers that fell due together are served one after
// another in one round of the event loop (on a loaded machine, after the
// thread waited for a processor: the frames of movies that came due
// meanwhile), and each is a turn of its own. Turns in which a window of
// the program painted itself (the game window, or the options beside it),
// or was activated or deactivated (which every one of its 1,850 widgets is
// told), are kept apart: such a turn is the whole window's own cost (30 to
// 60 ms for its widgets, twice that on a loaded machine, where its caches
// are shared), in which no worker is waited for.

#include "threadclock.h"

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QTimer>

class TurnWatch : public QObject
{
public:
    TurnWatch()
    {
        QCoreApplication::instance()->installEventFilter(this);
        m_last = threadclock::nowNs();
        m_timer.setTimerType(Qt::PreciseTimer);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { note(); });
        m_timer.start(5);
    }
    // Notes the turn that ends here (a step of the test's own counts).
    void note()
    {
        const qint64 now = threadclock::nowNs();
        qint64 &longest = m_wholeWindow ? m_longestWholeWindow : m_longest;
        longest = qMax(longest, now - m_last);
        m_last = now;
        m_wholeWindow = false;
    }
    double longestMs() const { return double(m_longest) / 1e6; }
    double longestWholeWindowMs() const { return double(m_longestWholeWindow) / 1e6; }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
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
    QTimer m_timer;
    qint64 m_last = 0;
    qint64 m_longest = 0;
    qint64 m_longestWholeWindow = 0;
    bool m_wholeWindow = false;
};
