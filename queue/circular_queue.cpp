#include "circular_queue.h"

#include "console_line.h"

namespace ringqueue {

void CircularQueue::report(LineSink& sink) const
{
    if (storage == nullptr) {
        return;
    }
    if (count == 0) {
        sink.line("Fronta je prazdna");
        return;
    }
    TextLine line;
    line.add("Obsahuje ");
    line.addNumber(count);
    line.add(" objektu (volnych ");
    line.addNumber(capacity - count);
    line.add(")");
    sink.line(line.text());
    // Storage order, every slot, occupied or not.
    for (std::int32_t slot = 0; slot < capacity; ++slot) {
        line.clear();
        line.addNumber(storage[slot]);
        sink.line(line.text());
    }
}

void CircularQueue::print() const
{
    ConsoleLines console;
    report(console);
}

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
    if (count == 0) {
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
