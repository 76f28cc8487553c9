#include "slipped_queue.h"

#include "count_design.h"

namespace ringqueue {

SlippedQueue::SlippedQueue(std::int32_t requestedCapacity, Slip made) noexcept
    : storage(requestedCapacity), slip(made), capacity(storage.capacity())
{
}

bool SlippedQueue::put(std::int32_t value) noexcept
{
    const bool full = slip == Slip::FullTestAboveCapacity ? count > capacity : count >= capacity;
    if (!storage.hasStorage() || full) {
        return false;
    }
    // Right: an empty queue starts again at slot 0; otherwise the slot after
    // last, wrapping from the final slot to slot 0.
    std::int32_t slot = 0;
    if (count > 0 || slip == Slip::RestartNotAtSlotZero) {
        slot = last + 1;
        if (slot == capacity && slip != Slip::NoWrapOfLast) {
            slot = 0;
        }
    }
    // The bounds check: only NoWrapOfLast ever comes here past the array.
    if (slot >= capacity) {
        return false;
    }
    if (count <= 0) {
        first = slot;
    }
    last = slot;
    storage[last] = value;
    ++count;
    return true;
}

bool SlippedQueue::get(std::int32_t& value) noexcept
{
    // The bounds check: only NoWrapOfFirst ever leaves first past the
    // array.
    if (count <= 0 || first >= capacity) {
        return false;
    }
    value = storage[first];
    if (slip != Slip::FirstNotAdvanced) {
        ++first;
        if (first == capacity && slip != Slip::NoWrapOfFirst) {
            first = 0;
        }
    }
    if (slip != Slip::CountNotDecremented) {
        --count;
    }
    return true;
}

void SlippedQueue::print() const
{
    printReport(reportOf(*this));
}

SlippedQueue::State SlippedQueue::state() const noexcept
{
    return State{storage.hasStorage(), capacity, first, last, count};
}

bool SlippedQueue::holds(std::int32_t slot) const noexcept
{
    return withinRun(slot, first, count, capacity);
}

std::int32_t newestSlot(const SlippedQueue& queue) noexcept
{
    return queue.state().last;
}

RingFields fieldsOf(const SlippedQueue& queue) noexcept
{
    return fieldsOf(queue.state());
}

ReportEvent reportOf(const SlippedQueue& queue) noexcept
{
    const SlippedQueue::State state = queue.state();
    return designReport(queue.slots(), state.capacity, state.count, state.capacity - state.count);
}

} // namespace ringqueue
