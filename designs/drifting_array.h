#pragma once

#include "ring.h"
#include "ring_array.h"

#include <cstdint>

namespace ringqueue {

// The queue before the ring: a plain array whose front drifts right. `next`
// is the slot the next put writes and `first` the oldest element's slot;
// both only ever move right, and nothing wraps. The queue is empty when they
// are equal, and it refuses a put once `next` has reached the end of the
// array, however many slots the gets before have freed at its start: after
// n puts it takes nothing more, even when empty.
class DriftingArrayQueue {
public:
    struct State {
        bool hasStorage;
        std::int32_t capacity; // -1 without storage
        std::int32_t first;
        std::int32_t next;
    };

    explicit DriftingArrayQueue(std::int32_t requestedCapacity) noexcept;

    // Stores `value` at `next`; false (and no change) at the end of the
    // array or without storage.
    [[nodiscard]] bool put(std::int32_t value) noexcept;
    // Takes the oldest element out of `first` into `value`; false (and no
    // change) when empty, which a queue without storage always is.
    [[nodiscard]] bool get(std::int32_t& value) noexcept;
    // The state report, as CircularQueue's: the elements held, the room
    // left before the end of the array, every slot.
    void print() const;

    [[nodiscard]] State state() const noexcept;
    // The elements held: the slots from `first` up to `next`.
    [[nodiscard]] std::int32_t count() const noexcept { return next - first; }
    [[nodiscard]] bool holds(std::int32_t slot) const noexcept { return slot >= first && slot < next; }
    [[nodiscard]] const std::int32_t* slots() const noexcept { return storage.data(); }

private:
    RingArray storage;
    std::int32_t capacity;
    std::int32_t first = 0;
    std::int32_t next = 0;
};

// The slot the last put wrote: the one before `next`.
std::int32_t newestSlot(const DriftingArrayQueue& queue) noexcept;
// first and next.
RingFields fieldsOf(const DriftingArrayQueue& queue) noexcept;
ReportEvent reportOf(const DriftingArrayQueue& queue) noexcept;

} // namespace ringqueue
