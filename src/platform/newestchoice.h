#pragma once
// Work chosen again and again for a few slots, of which only each slot's
// newest choice counts: the read of a picture or a sound the user picks runs
// on a pool, off the window's thread, and its result is handed to the
// object that asked, on that object's thread, only while no newer choice of
// its slot, nor a cancel, came meanwhile. A result that is not taken is
// dropped (with the files it made). Work no longer the newest is told so
// when it asks between its pieces, and stops early.

#include <QMetaObject>
#include <QObject>
#include <QThreadPool>

#include <atomic>
#include <functional>
#include <memory>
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
};

// One choice of one slot.
class Ticket
{
public:
    // A newer choice of `slot`: every older one of it is no longer current.
    Ticket(std::shared_ptr<Counts> counts, int slot);
    // Whether this is still its slot's newest choice.
    bool current() const;
    // Its result was taken: its slot waits on nothing now.
    void take() const;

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
    // A newer choice of `slot`: every older one of it is no longer current.
    Ticket choose(int slot);
    // A choice of `slot` that needs no work: the one under way is no longer
    // current, and nothing waits to be taken.
    void cancel(int slot);
    // Every slot's choice under way is no longer current.
    void cancelAll();
    // Whether `slot`'s newest choice waits for its result to be taken.
    bool pending(int slot) const;

private:
    std::shared_ptr<Counts> counts_;
};

// Runs `work` for `ticket`'s choice on `pool`, unless a newer choice came
// first; `work` is given a std::function<bool()> to ask between its pieces
// whether the choice is still current. Its result goes to `done` on
// `context`'s thread, if the choice is still current then; otherwise to
// `drop`, on whichever thread sees that first. `context` must outlive the
// pool's work; its posted results that are never delivered are dropped
// with it, untaken.
template<typename Work, typename Drop, typename Done>
void run(QThreadPool &pool, const Ticket &ticket, QObject *context, Work work, Drop drop, Done done)
{
    pool.start([ticket, context, work = std::move(work), drop = std::move(drop), done = std::move(done)]() mutable {
        if (!ticket.current())
            return;
        auto result = work(std::function<bool()>([ticket] { return ticket.current(); }));
        if (!ticket.current()) {
            drop(result);
            return;
        }
        QMetaObject::invokeMethod(
            context,
            [ticket, result = std::move(result), drop, done]() mutable {
                if (!ticket.current()) {
                    drop(result);
                    return;
                }
                ticket.take();
                done(result);
            },
            Qt::QueuedConnection);
    });
}

} // namespace newestchoice
