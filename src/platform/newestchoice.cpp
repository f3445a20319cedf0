#include "newestchoice.h"

namespace newestchoice {

Ticket::Ticket(std::shared_ptr<Counts> counts, int slot)
    : counts_(std::move(counts)), slot_(slot), mine_(++counts_->latest[size_t(slot)])
{
}

bool Ticket::current() const
{
    return counts_->latest[size_t(slot_)] == mine_;
}

void Ticket::take() const
{
    counts_->taken[size_t(slot_)] = mine_;
}

Choices::Choices(int slotCount) : counts_(std::make_shared<Counts>(slotCount)) {}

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

} // namespace newestchoice
