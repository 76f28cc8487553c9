#pragma once

#include "circular_queue.h"
#include "ring.h"

#include <cstdint>

namespace ringqueue {

// The count design is this project's queue itself: CircularQueue keeps
// `count`, the number of elements held, beside `first` and `last`, and
// tells full from empty by it alone (count equals capacity, or count is 0),
// so all n slots of its array hold elements. RingOf<CircularQueue> is its
// Ring; these say what it did, beside queue_events.h's reportOf().

// The slot the last put wrote: `last`.
std::int32_t newestSlot(const CircularQueue& queue) noexcept;

// first, last and count: of the queue, and of any with its fields.
RingFields fieldsOf(const CircularQueue::State& state) noexcept;
RingFields fieldsOf(const CircularQueue& queue) noexcept;

} // namespace ringqueue
