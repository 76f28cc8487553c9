#pragma once

#include "ring.h"
#include "ring_array.h"

#include <cstdint>

namespace ringqueue {

// The ring with a full flag: the indexes of the one-slot-empty ring,
// `first` (the oldest element's slot) and `next` (the slot the next put
// writes), and beside them `full`, set by the put that fills the ring and
// cleared by every get. When `first` equals `next` the ring is either empty
// or full, and the flag tells which, so all n slots hold elements.
class FullFlagQueue {
public:
    struct State {
        bool hasStorage;
        std::int32_t capacity; // -1 without storage
        std::int32_t first;
        std::int32_t next;
        bool full;
    };

    explicit FullFlagQueue(std::int32_t requestedCapacity) noexcept;

    // Stores `value` at `next`; false (and no change) when full or without
    // storage.
    [[nodiscard]] bool put(std::int32_t value) noexcept;
    // Takes the oldest element out of `first` into `value`; false (and no
    // change) when empty, which a ring without storage always is.
    [[nodiscard]] bool get(std::int32_t& value) noexcept;
    // The state report, as CircularQueue's.
    void print() const;

    [[nodiscard]] State state() const noexcept;
    // The elements held: all the slots when full, otherwise the steps from
    // `first` forward to `next`.
    [[nodiscard]] std::int32_t count() const noexcept;
    [[nodiscard]] bool holds(std::int32_t slot) const noexcept;
    [[nodiscard]] const std::int32_t* slots() const noexcept { return storage.data(); }

private:
    RingArray storage;
    std::int32_t capacity;
    std::int32_t first = 0;
    std::int32_t next = 0;
    bool full = false;
};

// The slot the last put wrote: the one before `next`.
std::int32_t newestSlot(const FullFlagQueue& queue) noexcept;
// first, next and full.
RingFields fieldsOf(const FullFlagQueue& queue) noexcept;
ReportEvent reportOf(const FullFlagQueue& queue) noexcept;

} // namespace ringqueue
