#pragma once
// Work chosen again and again for a few slots, of which only each slot's
// newest choice counts: the read of a picture or a sound the user picks runs
// on a pool, off the window's thread, and its result is handed to the
// object that asked, on that object's thread, only while no newer choice of
// its slot, nor a cancel, came meanwhile. A result that is not taken is
// dropped (with the files it made). Work no longer the newest is told so
// when it asks between its pieces, and stops early.
//
// Letting go never waits for the work: the owner of the choices may go
// while its work is inside a call that cannot be stopped (a library's
// decode, a read of a slow disk). The work runs on a pool that is never
// destroyed, holds only what it was given and what it shares with its
// choices, and hands its result to the owner's object only while the owner
// is there; once the owner is gone the work ends on its own and drops its
// result.
//
// As the program ends (settleAtExit), the work let go of is given a moment
// to end; past it, work that comes back from its call stays where it asks
// next and touches nothing more, and where some is still inside a call the
// program ends at once, so that no work ever runs while the toolkit and the
// program's statics are taken down.

#include <QMetaObject>
#include <QObject>
#include <QThreadPool>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

namespace newestchoice {

// The latest choice of each slot and the latest one taken, shared with the
// work under way, which may outlive the Choices that started it.
struct Counts
{
    explicit Counts(int slotCount) : latest(size_t(slotCount)), taken(size_t(slotCount)) {}
    std::vector<std::atomic<int>> latest;
    std::vector<std::atomic<int>> taken;
    // Held while a result is posted, and taken by the Choices as they go:
    // once they are gone, nothing is posted to their owner's object.
    std::mutex posting;
    // The work started and not ended, queued included.
    std::mutex mutex;
    std::condition_variable ended;
    int underWay = 0;
};

// One choice of one slot.
class Ticket
{
public:
    // A newer choice of `slot`: every older one of it is no longer current.
    Ticket(std::shared_ptr<Counts> counts, int slot);
    // Whether this is still its slot's newest choice.
    bool current() const;
    // Whether the work should go on: past the program's end, it stays here.
    bool wanted() const;
    // Its result was taken: its slot waits on nothing now.
    void take() const;
    Counts &counts() const { return *counts_; }

private:
    std::shared_ptr<Counts> counts_;
    int slot_;
    int mine_;
};

// The choices of `slotCount` slots.
class Choices
{
public:
    explicit Choices(int slotCount);
    // Every choice under way is no longer current, and once this returns no
    // result is posted to the owner's object any more. Returns at once.
    ~Choices();
    Choices(const Choices &) = delete;
    Choices &operator=(const Choices &) = delete;

    // A newer choice of `slot`: every older one of it is no longer current.
    Ticket choose(int slot);
    // A choice of `slot` that needs no work: the one under way is no longer
    // current, and nothing waits to be taken.
    void cancel(int slot);
    // Every slot's choice under way is no longer current.
    void cancelAll();
    // Whether `slot`'s newest choice waits for its result to be taken.
    bool pending(int slot) const;
    // Blocks until no work of these choices is queued or under way (for
    // tests: the owner never waits on its work).
    void waitForWork();

private:
    std::shared_ptr<Counts> counts_;
};

// A pool for work of one kind that is never destroyed, so that the work
// let go of can end on its own whatever is gone by then.
QThreadPool &keptPool(int maxThreads);

// The work under way in the whole process: queued, running or parked past
// the program's end.
int underWay();

// As the program ends, once its windows are gone: waits up to `bound` for
// the work under way to end (work let go of stops within a few
// milliseconds of processor time, and the windows' teardown before gave it
// as long again); from then on, any work that comes back stays
// where it is. Returns where none runs any more; otherwise the program ends
// at once with `status`, without taking down what such work may touch.
void settleAtExit(int status, std::chrono::milliseconds bound = std::chrono::milliseconds(250));

namespace detail {

// Counts one piece of work, on its thread, for as long as it runs; past the
// program's end it stays in its constructor.
class Running
{
public:
    explicit Running(Counts &counts);
    ~Running();
    Running(const Running &) = delete;
    Running &operator=(const Running &) = delete;

private:
    Counts &counts_;
};

// Past the program's end, the calling work stays here for good.
void stayIfEnded();

void queued(Counts &counts);

// A result posted to its owner's object: dropped unless it is delivered,
// also where the object goes first and the call posted to it goes unrun.
template<typename Result, typename Drop>
class Posted
{
public:
    Posted(Result result, Drop drop) : result_(std::move(result)), drop_(std::move(drop)) {}
    ~Posted() { dropUnlessSettled(); }
    Posted(const Posted &) = delete;
    Posted &operator=(const Posted &) = delete;

    template<typename Done>
    void deliver(Done &done)
    {
        settled_ = true;
        done(result_);
    }
    void dropUnlessSettled()
    {
        if (settled_)
            return;
        settled_ = true;
        drop_(result_);
    }

private:
    Result result_;
    Drop drop_;
    bool settled_ = false;
};

} // namespace detail

// Runs `work` for `ticket`'s choice on `pool`, unless a newer choice came
// first; `work` is given a std::function<bool()> to ask between its pieces
// whether the choice is still current. Its result goes to `done` on
// `context`'s thread, if the choice is still current then; otherwise to
// `drop`, on whichever thread sees that first. `context` must outlive the
// Choices of `ticket`; its posted results that are never delivered go to
// `drop` as it goes, on its thread. Everything the work holds is let go of
// on its thread before it counts as ended.
template<typename Work, typename Drop, typename Done>
void run(QThreadPool &pool, const Ticket &ticket, QObject *context, Work work, Drop drop, Done done)
{
    struct Job
    {
        Ticket ticket;
        QObject *context;
        Work work;
        Drop drop;
        Done done;
    };
    auto shared = std::make_shared<Job>(Job{ticket, context, std::move(work), std::move(drop), std::move(done)});
    detail::queued(ticket.counts());
    pool.start([shared]() mutable {
        const Ticket mine = shared->ticket;
        const detail::Running running(mine.counts());
        // Let go of here, inside the count, not when the pool deletes it.
        const std::shared_ptr<Job> job = std::move(shared);
        if (!mine.current())
            return;
        auto result = job->work(std::function<bool()>([mine] { return mine.wanted(); }));
        detail::stayIfEnded();
        {
            std::lock_guard<std::mutex> lock(mine.counts().posting);
            if (mine.current()) {
                auto posted = std::make_shared<detail::Posted<decltype(result), Drop>>(std::move(result), job->drop);
                QMetaObject::invokeMethod(
                    job->context,
                    [mine, posted, done = job->done]() mutable {
                        if (!mine.current()) {
                            posted->dropUnlessSettled();
                            return;
                        }
                        mine.take();
                        posted->deliver(done);
                    },
                    Qt::QueuedConnection);
                return;
            }
        }
        job->drop(result);
    });
}

} // namespace newestchoice
