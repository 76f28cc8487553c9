#pragma once

#include "circular_queue.h"

#include <cstdint>

namespace ringqueue {

// What the queue did, as values: the engine reports events, and each face
// (the console, queue-trace, the page) puts them into words of its own.

// One put: the value offered, whether the queue took it, the rule of the
// ring it followed, and the slot it wrote (-1 when refused).
struct PutEvent {
    std::int32_t value = 0;
    bool accepted = false;
    CircularQueue::Rule rule = CircularQueue::Rule::PutRefusedFull;
    std::int32_t slot = -1;
};

// One get: the value taken out (0 when refused), whether there was one, the
// rule it followed, and the slot it was taken from (-1 when refused).
struct GetEvent {
    std::int32_t value = 0;
    bool accepted = false;
    CircularQueue::Rule rule = CircularQueue::Rule::GetRefusedEmpty;
    std::int32_t slot = -1;
};

// The queue's state report: whether it has storage (without, it reports
// nothing), how many elements it holds, how many slots are free, and the
// array itself, `capacity` slots in storage order. Only the array ties it to
// the queue, so that any design of the ring (designs/) reports the same way.
struct ReportEvent {
    const std::int32_t* slots = nullptr;
    bool hasStorage = false;
    std::int32_t count = 0;
    std::int32_t freeSlots = 0;
    std::int32_t capacity = 0; // the slots listed: 0 without storage
};

// Runs put and says what it did.
inline PutEvent tryPut(CircularQueue& queue, std::int32_t value) noexcept
{
    PutEvent event;
    event.value = value;
    event.rule = queue.putRule();
    event.accepted = queue.put(value);
    event.slot = event.accepted ? queue.state().last : -1;
    return event;
}

// Runs get and says what it did.
inline GetEvent tryGet(CircularQueue& queue) noexcept
{
    GetEvent event;
    event.rule = queue.getRule();
    const std::int32_t oldest = queue.state().first;
    event.accepted = queue.get(event.value);
    event.slot = event.accepted ? oldest : -1;
    return event;
}

// The report of the queue as it is now.
inline ReportEvent reportOf(const CircularQueue& queue) noexcept
{
    const CircularQueue::State state = queue.state();
    ReportEvent event;
    event.slots = queue.slots();
    event.hasStorage = state.hasStorage;
    event.count = state.count;
    event.capacity = state.hasStorage ? state.capacity : 0;
    event.freeSlots = event.capacity - state.count;
    return event;
}

} // namespace ringqueue
