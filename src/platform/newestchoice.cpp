#include "newestchoice.h"

#include <cstdio>
#include <cstdlib>

namespace newestchoice {

namespace {

// The work of every Choices in the process. Never destroyed: work let go
// of may still count itself in or out after the program's statics are gone.
struct Process
{
    std::mutex mutex;
    std::condition_variable changed;
    int underWay = 0; // queued or running, not staying for good
    int running = 0;  // begun, not ended, not staying for good
    // The program's end has passed: work that comes back stays. Written
    // under the mutex, read without it by work that asks whether it is
    // wanted, which it does often.
    std::atomic<bool> over{false};
};

Process &process()
{
    static Process *p = new Process; // outlives every piece of work, even at exit
    return *p;
}

// Past the program's end, for as long as the process lasts.
[[noreturn]] void stay(std::unique_lock<std::mutex> &lock)
{
    Process &p = process();
    p.changed.notify_all();
    for (;;)
        p.changed.wait(lock);
}

} // namespace

Ticket::Ticket(std::shared_ptr<Counts> counts, int slot)
    : counts_(std::move(counts)), slot_(slot), mine_(++counts_->latest[size_t(slot)])
{
}

bool Ticket::current() const
{
    return counts_->latest[size_t(slot_)] == mine_;
}

bool Ticket::wanted() const
{
    detail::stayIfEnded();
    return current();
}

void Ticket::take() const
{
    counts_->taken[size_t(slot_)] = mine_;
}

Choices::Choices(int slotCount) : counts_(std::make_shared<Counts>(slotCount)) {}

Choices::~Choices()
{
    cancelAll();
    // A result being posted now is posted before this returns; any later
    // one sees its choice no longer current.
    const std::lock_guard<std::mutex> lock(counts_->posting);
}

Ticket Choices::choose(int slot)
{
    return Ticket(counts_, slot);
}

void Choices::cancel(int slot)
{
    const int now = ++counts_->latest[size_t(slot)];
    counts_->taken[size_t(slot)] = now;
}

void Choices::cancelAll()
{
    for (std::atomic<int> &latest : counts_->latest)
        ++latest;
}

bool Choices::pending(int slot) const
{
    return counts_->taken[size_t(slot)] != counts_->latest[size_t(slot)];
}

void Choices::waitForWork()
{
    std::unique_lock<std::mutex> lock(counts_->mutex);
    counts_->ended.wait(lock, [this] { return counts_->underWay == 0; });
}

QThreadPool &keptPool(int maxThreads)
{
    auto *pool = new QThreadPool; // never destroyed: see keptPool's comment
    pool->setMaxThreadCount(maxThreads);
    return *pool;
}

int underWay()
{
    Process &p = process();
    const std::lock_guard<std::mutex> lock(p.mutex);
    return p.underWay;
}

void settleAtExit(int status, std::chrono::milliseconds bound)
{
    Process &p = process();
    std::unique_lock<std::mutex> lock(p.mutex);
    // What was let go of stops within a piece of its work, and ends.
    p.changed.wait_for(lock, bound, [&p] { return p.underWay == 0; });
    p.over = true;
    if (p.running == 0)
        return;
    // Some work is inside a call that cannot be stopped, and would go on
    // once it returns: the program ends here, before the toolkit and the
    // statics it may touch are taken down.
    lock.unlock();
    std::fflush(nullptr);
    std::_Exit(status);
}

namespace detail {

void queued(Counts &counts)
{
    {
        const std::lock_guard<std::mutex> lock(counts.mutex);
        ++counts.underWay;
    }
    Process &p = process();
    const std::lock_guard<std::mutex> lock(p.mutex);
    ++p.underWay;
}

Running::Running(Counts &counts) : counts_(counts)
{
    Process &p = process();
    std::unique_lock<std::mutex> lock(p.mutex);
    if (p.over) {
        --p.underWay;
        stay(lock);
    }
    ++p.running;
}

Running::~Running()
{
    {
        const std::lock_guard<std::mutex> lock(counts_.mutex);
        --counts_.underWay;
        counts_.ended.notify_all();
    }
    Process &p = process();
    const std::lock_guard<std::mutex> lock(p.mutex);
    --p.underWay;
    --p.running;
    p.changed.notify_all();
}

void stayIfEnded()
{
    Process &p = process();
    if (!p.over)
        return;
    std::unique_lock<std::mutex> lock(p.mutex);
    if (!p.over)
        return;
    --p.underWay;
    --p.running;
    stay(lock);
}

} // namespace detail
} // namespace newestchoice
