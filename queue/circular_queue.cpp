#include "circular_queue.h"

#include "console_line.h"

#include <cstddef>
#include <new>

CircularQueue::CircularQueue(std::int32_t requestedCapacity)
{
    // A capacity below 1 gets no array at all: a ring needs at least one slot.
    if (requestedCapacity < 1) {
        return;
    }
    // The nothrow form answers a request it cannot meet with null. The array
    // is zeroed so that a slot never written lists as 0 rather than as
    // whatever the allocator left there.
    storage = new (std::nothrow) std::int32_t[static_cast<std::size_t>(requestedCapacity)]();
    if (storage != nullptr) {
        capacity = requestedCapacity;
    }
}

CircularQueue::~CircularQueue()
{
    delete[] storage;
    storage = nullptr;
    capacity = 0;
}

bool CircularQueue::put(std::int32_t value)
{
    if (storage == nullptr || count == capacity) {
        return false;
    }
    // The wrap test comes first: an empty queue whose last element sat in the
    // final slot already has `first` at 0, so wrapping lands on slot 0 too.
    if (last == capacity - 1) {
        last = 0;
    } else if (count != 0) {
        ++last;
    } else {
        first = 0;
        last = 0;
    }
    storage[last] = value;
    ++count;
    return true;
}

bool CircularQueue::get(std::int32_t& value)
{
    if (storage == nullptr || count == 0) {
        return false;
    }
    value = storage[first];
    first = (first == capacity - 1) ? 0 : first + 1;
    --count;
    return true;
}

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

CircularQueue::State CircularQueue::state() const
{
    return State{storage != nullptr, capacity, first, last, count};
}
