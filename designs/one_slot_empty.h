#pragma once

#include "ring.h"
#include "ring_array.h"

#include <cstdint>

namespace ringqueue {

// The ring that keeps one slot always empty, as many textbooks and exam
// tasks write it. It keeps no count, only two indexes: `first`, the slot of
// the oldest element, and `next`, the slot the next put writes. The queue is
// empty when they are equal. A put into the one free slot left would move
// `next` onto `first`, and a full ring would look empty; so the ring counts
// as full one put earlier, when the slot after `next` is `first`, and that
// free slot, at `next`, stays empty. n slots hold at most n - 1 elements.
class OneSlotEmptyQueue {
public:
    struct State {
        bool hasStorage;
        std::int32_t capacity; // -1 without storage
        std::int32_t first;
        std::int32_t next;
    };

    explicit OneSlotEmptyQueue(std::int32_t requestedCapacity) noexcept;

    // Stores `value` at `next`; false (and no change) when full or without
    // storage.
    [[nodiscard]] bool put(std::int32_t value) noexcept;
    // Takes the oldest element out of `first` into `value`; false (and no
    // change) when empty, which a ring without storage always is.
    [[nodiscard]] bool get(std::int32_t& value) noexcept;
    // The state report, as CircularQueue's: the elements held, the room
    // left (one less than the free slots: the empty one is no room), every
    // slot.
    void print() const;

    [[nodiscard]] State state() const noexcept;
    // The elements held: the steps from `first` forward to `next`.
    [[nodiscard]] std::int32_t count() const noexcept;
    [[nodiscard]] bool holds(std::int32_t slot) const noexcept;
    [[nodiscard]] const std::int32_t* slots() const noexcept { return storage.data(); }

private:
    RingArray storage;
    std::int32_t capacity;
    std::int32_t first = 0;
    std::int32_t next = 0;
};

// The slot the last put wrote: the one before `next`.
std::int32_t newestSlot(const OneSlotEmptyQueue& queue) noexcept;
// first and next.
RingFields fieldsOf(const OneSlotEmptyQueue& queue) noexcept;
ReportEvent reportOf(const OneSlotEmptyQueue& queue) noexcept;

} // namespace ringqueue
