#pragma once
// A worker held to a share of a core that a test chooses (see Judging).

#include "frames.h"
#include "framesmeter.h"

#include <QTimer>

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

namespace animationtesting {

// Judgements of an animation's cost published as the window's meter
// publishes them, kept fresh while this lives: its worker may take `share`
// of a core, and its frames are held `stretch` times their delays for
// painting. The meter's own judgement (a share of 0.45 for a lone
// animation) would stand for a moment every time it judges, and a moment
// at that share is enough for the worker to begin a new window of its
// spending, forgetting what it owes: so this also stands in for the
// window giving frames (of no pixels) on the thread it lives on, which
// keeps the worker from judging, and publishes straight after the meter.
class Judging
{
public:
    Judging(std::shared_ptr<frames::Cost> cost, double share, double stretch = 1.0)
        : m_cost(std::move(cost)), m_share(share), m_stretch(stretch)
    {
        m_given.setTimerType(Qt::PreciseTimer);
        QObject::connect(&m_given, &QTimer::timeout, [this] { given(); });
        m_given.start(frames::staleNs / 2'000'000);
        given();
        m_thread = std::thread([this] {
            std::unique_lock<std::mutex> lock(m_mutex);
            do
                m_cost->judged(frames::meter::wallNs(), m_share, 0.0, m_stretch);
            while (!m_ended.wait_for(lock, std::chrono::milliseconds(20), [this] { return m_end; }));
        });
    }
    ~Judging()
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_end = true;
        }
        m_ended.notify_all();
        m_thread.join();
    }
    void setShare(double share)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_share = share;
        m_cost->judged(frames::meter::wallNs(), m_share, 0.0, m_stretch);
    }

private:
    void given()
    {
        frames::meter::given(m_cost, 0);
        setShare(m_share);
    }

    const std::shared_ptr<frames::Cost> m_cost;
    QTimer m_given;
    std::mutex m_mutex;
    std::condition_variable m_ended;
    double m_share;
    const double m_stretch;
    bool m_end = false;
    std::thread m_thread;
};

} // namespace animationtesting
