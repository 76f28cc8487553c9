#include "circular_queue.h"

#include "console_line.h"

namespace ringqueue {

void CircularQueue::print() const
{
    if (storage == nullptr) {
        return;
    }
    if (count == 0) {
        writeConsoleLine("Fronta je prazdna");
        return;
    }
    writeConsoleLine("Obsahuje ", count, " objektu (volnych ", capacity - count, ")");
    // Storage order, every slot, occupied or not.
    for (std::int32_t slot = 0; slot < capacity; ++slot) {
        writeConsoleLine(storage[slot]);
    }
}

CircularQueue::State CircularQueue::state() const noexcept
{
    return State{storage != nullptr, capacity, first, last, count};
}

} // namespace ringqueue
