#pragma once

#include <cstddef>
#include <cstdint>
#include <new>

namespace ringqueue {

// A bounded first-in first-out queue of integers kept in one fixed array that
// is used as a ring. A full queue refuses `put`, an empty one refuses `get`;
// neither is an error. If the array cannot be obtained the queue has no
// storage and refuses everything for its whole life.
class CircularQueue {
public:
    // A copy of the queue's bookkeeping, for callers that want to look at it.
    struct State {
        bool hasStorage;
        std::int32_t capacity;
        std::int32_t first;
        std::int32_t last;
        std::int32_t count;
    };

    explicit CircularQueue(std::int32_t requestedCapacity) noexcept;
    ~CircularQueue();

    CircularQueue(const CircularQueue&) = delete;
    CircularQueue& operator=(const CircularQueue&) = delete;
    CircularQueue(CircularQueue&&) = delete;
    CircularQueue& operator=(CircularQueue&&) = delete;

    // Stores `value` after the newest element; false (and no change) when the
    // queue is full or has no storage.
    [[nodiscard]] bool put(std::int32_t value) noexcept;

    // Removes the oldest element into `value`; false (and no change, `value`
    // untouched) when the queue is empty or has no storage.
    [[nodiscard]] bool get(std::int32_t& value) noexcept;

    // Writes the state report to standard output, one console line each:
    // nothing without storage, "Fronta je prazdna" (the queue is empty) when
    // empty, otherwise the count line followed by every slot in storage
    // order. The queue itself holds no text: this is defined with the
    // console's words, in words/console_print.cpp, and reportOf()
    // (queue_events.h) gives the same report as a value.
    void print() const;

    [[nodiscard]] State state() const noexcept;

    // True when `slot` holds one of the queue's elements: it lies fewer than
    // `count` steps forward from `first`, counting round the ring. Any other
    // slot is free, though it may still show a removed value.
    [[nodiscard]] bool holds(std::int32_t slot) const noexcept;

    // The rules of the ring: each put and each get follows exactly one.
    enum class Rule {
        PutRefusedFull,     // count equals capacity: nothing changes
        PutIntoEmpty,       // slot 0, which becomes both first and last
        PutWrapsToSlotZero, // last was the final slot: it wraps to slot 0
        PutIntoNextSlot,    // last moves to the next slot
        GetRefusedEmpty,    // count is 0: nothing changes
        GetWrapsToSlotZero, // first was the final slot: it wraps to slot 0
        GetAdvances,        // first moves to the next slot
    };

    // The rule that the next put, or the next get, will follow.
    [[nodiscard]] Rule putRule() const noexcept;
    [[nodiscard]] Rule getRule() const noexcept;

    // The array, read-only: `state().capacity` slots in storage order, or
    // null without storage. For callers that show the ring.
    [[nodiscard]] const std::int32_t* slots() const noexcept { return storage; }

private:
    std::int32_t* storage = nullptr;
    std::int32_t capacity = -1; // -1 until the array is obtained
    std::int32_t first = -1;    // -1 until the first element is put
    std::int32_t last = -1;
    std::int32_t count = 0;
};

// Creation, destruction, put and get are defined here, in the header, so
// that a caller's compiler sees them whole (see the note at the end).

inline CircularQueue::CircularQueue(std::int32_t requestedCapacity) noexcept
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

// Gives the array back and leaves the queue destroyed: no storage and a
// capacity of 0, so that nothing can use the array after its release.
inline CircularQueue::~CircularQueue()
{
    delete[] storage;
    storage = nullptr;
    capacity = 0;
}

inline bool CircularQueue::put(std::int32_t value) noexcept
{
    // Refused when full. A queue without storage has `capacity` -1 and
    // `count` 0, so the same test refuses it.
    if (count >= capacity) {
        return false;
    }
    // Empty: the element goes to slot 0, which becomes both `first` and
    // `last`, wherever earlier elements were.
    if (count <= 0) {
        first = 0;
        last = 0;
        count = 1;
        storage[0] = value;
        return true;
    }
    // Otherwise the slot after the newest element, wrapping from the final
    // slot back to slot 0.
    last = (last == capacity - 1) ? 0 : last + 1;
    storage[static_cast<std::uint32_t>(last)] = value; // unsigned: no sign extension (note)
    ++count;
    return true;
}

inline bool CircularQueue::get(std::int32_t& value) noexcept
{
    // Refused when empty, which a queue without storage always is.
    if (count <= 0) {
        return false;
    }
    // The oldest element leaves, and the one after it becomes the oldest,
    // wrapping from the final slot back to slot 0.
    value = storage[static_cast<std::uint32_t>(first)]; // unsigned: no sign extension (note)
    first = (first == capacity - 1) ? 0 : first + 1;
    --count;
    return true;
}

} // namespace ringqueue

// Maintainer's note: what the code above does for speed. Each device is
// kept because it measured faster with g++ 12 and clang 14 (figures in
// docs/performance.md, as ratios to boost::circular_buffer's time).
// - put, get, creation and destruction are inline, so that the fields can
//   stay in registers in a caller's loop. With put and get out of line,
//   steady state took 2.5 to 3.2 times Boost's time instead of 0.8 to 0.9;
//   with the constructor out of line, which lets the queue's address
//   escape, 1.8 times with clang.
// - The empty case of put is a branch of its own, with its own store and
//   return: merged with the wrap into one choice of slot, both compilers
//   computed `first` and `last` with conditional moves on every put, and
//   steady state took 1.6 times Boost's time.
// - The array is indexed with the slot as an unsigned 32-bit value. A slot
//   in use is never negative, so the value is the same, and the compiler can
//   use the register as an offset without sign-extending it: 11% to 32%
//   less time in steady state (g++) and in fill-then-drain at 1024 (both).
