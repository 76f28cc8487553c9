#include "circular_queue.h"

namespace ringqueue {

CircularQueue::State CircularQueue::state() const noexcept
{
    return State{storage != nullptr, capacity, first, last, count};
}

bool CircularQueue::holds(std::int32_t slot) const noexcept
{
    if (slot < 0 || slot >= capacity || count == 0) {
        return false;
    }
    // Steps forward from `first` to `slot`, going round the ring; 64 bits,
    // so that no capacity can overflow the sum.
    const std::int64_t stepsFromFirst = (std::int64_t{slot} - first + capacity) % capacity;
    return stepsFromFirst < count;
}

CircularQueue::Rule CircularQueue::putRule() const noexcept
{
    if (count >= capacity) {
        return Rule::PutRefusedFull;
    }
    if (count <= 0) {
        return Rule::PutIntoEmpty;
    }
    return last == capacity - 1 ? Rule::PutWrapsToSlotZero : Rule::PutIntoNextSlot;
}

CircularQueue::Rule CircularQueue::getRule() const noexcept
{
    if (count <= 0) {
        return Rule::GetRefusedEmpty;
    }
    return first == capacity - 1 ? Rule::GetWrapsToSlotZero : Rule::GetAdvances;
}

} // namespace ringqueue
