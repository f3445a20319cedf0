#pragma once
// The CPU time the window's thread spends without coming back to its event
// loop, noted at every turn of a timer of 5 ms: the longest is the longest
// the window made a user wait (its own time, so that other programs' load
// does not count). Turns in which a window of the program painted itself
// (the game window, or the options beside it) are kept apart: a painting
// of a whole window is its own cost (some 30 ms for its widgets, more on a
// loaded machine, where its caches are shared), in which no worker is
// waited for.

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
        qint64 &longest = m_painted ? m_longestPainting : m_longest;
        longest = qMax(longest, now - m_last);
        m_last = now;
        m_painted = false;
    }
    double longestMs() const { return double(m_longest) / 1e6; }
    double longestPaintingMs() const { return double(m_longestPainting) / 1e6; }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        const QEvent::Type type = event->type();
        if (type == QEvent::UpdateRequest || type == QEvent::Expose || type == QEvent::Paint)
            m_painted = true;
        return false;
    }

private:
    QTimer m_timer;
    qint64 m_last = 0;
    qint64 m_longest = 0;
    qint64 m_longestPainting = 0;
    bool m_painted = false;
};
