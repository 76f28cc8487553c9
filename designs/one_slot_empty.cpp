#include "one_slot_empty.h"

namespace ringqueue {

OneSlotEmptyQueue::OneSlotEmptyQueue(std::int32_t requestedCapacity) noexcept
    : storage(requestedCapacity), capacity(storage.capacity())
{
}

bool OneSlotEmptyQueue::put(std::int32_t value) noexcept
{
    // Full when the slot after `next` is `first`: that put would leave
    // `next` equal to `first`, which means empty.
    if (!storage.hasStorage() || (next + 1) % capacity == first) {
        return false;
    }
    storage[next] = value;
    next = (next + 1) % capacity;
    return true;
}

bool OneSlotEmptyQueue::get(std::int32_t& value) noexcept
{
    // Empty when the two indexes are equal.
    if (first == next) {
        return false;
    }
    value = storage[first];
    first = (first + 1) % capacity;
    return true;
}

void OneSlotEmptyQueue::print() const
{
    printReport(reportOf(*this));
}

OneSlotEmptyQueue::State OneSlotEmptyQueue::state() const noexcept
{
    return {storage.hasStorage(), capacity, first, next};
}

std::int32_t OneSlotEmptyQueue::count() const noexcept
{
    return storage.hasStorage() ? (next - first + capacity) % capacity : 0;
}

bool OneSlotEmptyQueue::holds(std::int32_t slot) const noexcept
{
    return withinRun(slot, first, count(), capacity);
}

std::int32_t newestSlot(const OneSlotEmptyQueue& queue) noexcept
{
    const OneSlotEmptyQueue::State state = queue.state();
    return (state.next - 1 + state.capacity) % state.capacity;
}

RingFields fieldsOf(const OneSlotEmptyQueue& queue) noexcept
{
    const OneSlotEmptyQueue::State state = queue.state();
    return {{{{"first", state.first}, {"next", state.next}}}, 2};
}

ReportEvent reportOf(const OneSlotEmptyQueue& queue) noexcept
{
    // The empty slot is free but no room: a put there is refused.
    const std::int32_t count = queue.count();
    return designReport(queue.slots(), queue.state().capacity, count, queue.state().capacity - 1 - count);
}

} // namespace ringqueue
