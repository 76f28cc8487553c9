#include "drifting_array.h"

namespace ringqueue {

DriftingArrayQueue::DriftingArrayQueue(std::int32_t requestedCapacity) noexcept
    : storage(requestedCapacity), capacity(storage.capacity())
{
}

bool DriftingArrayQueue::put(std::int32_t value) noexcept
{
    // The end of the array; a queue without storage (capacity -1) is there
    // from the start.
    if (next >= capacity) {
        return false;
    }
    storage[next] = value;
    ++next;
    return true;
}

bool DriftingArrayQueue::get(std::int32_t& value) noexcept
{
    if (first == next) {
        return false;
    }
    value = storage[first];
    ++first;
    return true;
}

void DriftingArrayQueue::print() const
{
    printReport(reportOf(*this));
}

DriftingArrayQueue::State DriftingArrayQueue::state() const noexcept
{
    return {storage.hasStorage(), capacity, first, next};
}

std::int32_t newestSlot(const DriftingArrayQueue& queue) noexcept
{
    return queue.state().next - 1;
}

RingFields fieldsOf(const DriftingArrayQueue& queue) noexcept
{
    const DriftingArrayQueue::State state = queue.state();
    return {{{{"first", state.first}, {"next", state.next}}}, 2};
}

ReportEvent reportOf(const DriftingArrayQueue& queue) noexcept
{
    // The slots freed before `first` are no room: puts only go on at `next`.
    const DriftingArrayQueue::State state = queue.state();
    return designReport(queue.slots(), state.capacity, queue.count(), state.capacity - state.next);
}

} // namespace ringqueue
