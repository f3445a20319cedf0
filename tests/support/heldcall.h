#pragma once
// A call that cannot be stopped from outside, as a library's decode or a
// read of a slow disk may be: work that makes it stays inside until the
// test lets it go, or `longest` has passed. Shared (std::shared_ptr) with
// the work, which may outlive the test's own objects.

#include <QTest>

#include <chrono>
#include <condition_variable>
#include <mutex>

class HeldCall
{
public:
    explicit HeldCall(std::chrono::milliseconds longest) : m_longest(longest) {}

    // Made by the work: stays until let go of (or `longest`), whatever the
    // work is asked meanwhile.
    void hold()
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_inside = true;
        m_changed.notify_all();
        m_changed.wait_for(lock, m_longest, [this] { return m_letGo; });
        m_inside = false;
        m_returned = true;
    }

    // Whether the work entered the call within `timeoutMs`.
    bool entered(int timeoutMs)
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        return m_changed.wait_for(lock, std::chrono::milliseconds(timeoutMs), [this] { return m_inside; });
    }

    void letGo()
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_letGo = true;
        m_changed.notify_all();
    }

    // Whether the call returned (let go of, or at `longest`).
    bool returned()
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        return m_returned;
    }

private:
    const std::chrono::milliseconds m_longest;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_inside = false;
    bool m_letGo = false;
    bool m_returned = false;
};
