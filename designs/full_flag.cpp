/*
 * Works a ring over a fixed array with two indexes and a flag that settles what equal indexes
 * mean. A put moves `next` and a get moves `first`, and both renew the flag; the count, the held
 * slots and the report are derived from these three.
 */
#include "full_flag.h"

namespace ringqueue {

FullFlagQueue::FullFlagQueue(std::int32_t requestedCapacity) noexcept
    : storage(requestedCapacity), capacity(storage.capacity())
{
}

bool FullFlagQueue::put(std::int32_t value) noexcept
{
    // This test also guards the modulo below, since capacity is -1 without storage.
    if (!storage.hasStorage() || full) {
        return false;
    }
    storage[next] = value;
    next = (next + 1) % capacity;
    // `next` has come round to `first`: every slot holds an element.
    full = next == first;
    return true;
}

bool FullFlagQueue::get(std::int32_t& value) noexcept
{
    // Equal indexes and no flag: empty.
    if (first == next && !full) {
        return false;
    }
    value = storage[first];
    first = (first + 1) % capacity;
    // Without this, a full ring drained until the indexes meet would still pass for full, and get
    // would hand out old values.
    full = false;
    return true;
}

void FullFlagQueue::print() const
{
    printReport(reportOf(*this));
}

FullFlagQueue::State FullFlagQueue::state() const noexcept
{
    return {storage.hasStorage(), capacity, first, next, full};
}

std::int32_t FullFlagQueue::count() const noexcept
{
    if (!storage.hasStorage()) {
        return 0;
    }
    // With capacity 5, `first` 3 and `next` 1 this gives (1 - 3 + 5) % 5 = 3: slots 3, 4 and 0.
    // Adding capacity keeps the remainder from going negative.
    return full ? capacity : (next - first + capacity) % capacity;
}

bool FullFlagQueue::holds(std::int32_t slot) const noexcept
{
    return withinRun(slot, first, count(), capacity);
}

std::int32_t newestSlot(const FullFlagQueue& queue) noexcept
{
    const FullFlagQueue::State state = queue.state();
    // With `next` at 0 and capacity 5 this steps back round to slot 4. It names a written slot
    // only once a put has succeeded.
    return (state.next - 1 + state.capacity) % state.capacity;
}

RingFields fieldsOf(const FullFlagQueue& queue) noexcept
{
    const FullFlagQueue::State state = queue.state();
    return {{{{"first", state.first}, {"next", state.next}, {"full", state.full ? 1 : 0, true}}}, 3};
}

ReportEvent reportOf(const FullFlagQueue& queue) noexcept
{
    const std::int32_t count = queue.count();
    return designReport(queue.slots(), queue.state().capacity, count, queue.state().capacity - count);
}

} // namespace ringqueue
