#pragma once

#include "circular_queue.h"
#include "ring.h"
#include "ring_array.h"

#include <cstdint>

namespace ringqueue {

// The slips a learner plausibly makes in this project's queue, each one
// line of put or get written wrong, with the rule of the ring it breaks
// (CircularQueue::Rule). A slip whose index would leave the array meets a
// bounds check before the array is touched, and the operation is refused:
// a slipped queue never reads or writes outside its array.
enum class Slip {
    // put: `last = last + 1`, no wrap. Breaks PutWrapsToSlotZero (from the
    // final slot, last wraps to slot 0). last would pass the final slot: the
    // bounds check refuses that put, so the queue refuses puts with free
    // slots at the start of the array until it is drained.
    NoWrapOfLast,
    // get: `first = first + 1`, no wrap. Breaks GetWrapsToSlotZero. After
    // a get from the final slot, first stands past the array: the bounds
    // check refuses every get while elements are held (a put into a
    // drained queue puts first back at slot 0).
    NoWrapOfFirst,
    // put: full only when `count > capacity`. Breaks PutRefusedFull (count
    // equal to capacity refuses). A full queue takes one more put, which
    // wraps onto the oldest element's slot and overwrites it; count then
    // exceeds capacity. The indexes still wrap, so they stay in the array.
    FullTestAboveCapacity,
    // get: takes the oldest element but leaves `first` where it was. Breaks
    // GetAdvances (first moves to the next slot). Every get then takes the
    // same slot; first never moves, so it stays in the array.
    FirstNotAdvanced,
    // put into an empty queue: `last = last + 1` (wrapping), and first with
    // it, instead of slot 0. Breaks PutIntoEmpty (slot 0 becomes first and
    // last). The indexes wrap, so they stay in the array.
    RestartNotAtSlotZero,
    // get: no `--count`. Breaks the rule of every get that count falls by
    // one as an element leaves: the queue never empties, and after capacity
    // puts it is full for good while gets go on round the ring, taking
    // removed values again. first wraps, so it stays in the array.
    CountNotDecremented,
};

// This project's queue, CircularQueue, with one slip: the same fields,
// first, last and count, and the same interface.
class SlippedQueue {
public:
    using State = CircularQueue::State;

    SlippedQueue(std::int32_t requestedCapacity, Slip made) noexcept;

    [[nodiscard]] bool put(std::int32_t value) noexcept;
    [[nodiscard]] bool get(std::int32_t& value) noexcept;
    // The state report, as CircularQueue's, from the slipped fields (a
    // count above capacity reports fewer than no free slots).
    void print() const;

    [[nodiscard]] State state() const noexcept;
    // As CircularQueue's: fewer than count steps forward from first.
    [[nodiscard]] bool holds(std::int32_t slot) const noexcept;
    [[nodiscard]] const std::int32_t* slots() const noexcept { return storage.data(); }

private:
    RingArray storage;
    Slip slip;
    std::int32_t capacity;
    std::int32_t first = -1;
    std::int32_t last = -1;
    std::int32_t count = 0;
};

std::int32_t newestSlot(const SlippedQueue& queue) noexcept;
// first, last and count.
RingFields fieldsOf(const SlippedQueue& queue) noexcept;
ReportEvent reportOf(const SlippedQueue& queue) noexcept;

} // namespace ringqueue
