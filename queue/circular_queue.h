#pragma once

#include <cstdint>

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

    explicit CircularQueue(std::int32_t requestedCapacity);
    ~CircularQueue();

    CircularQueue(const CircularQueue&) = delete;
    CircularQueue& operator=(const CircularQueue&) = delete;
    CircularQueue(CircularQueue&&) = delete;
    CircularQueue& operator=(CircularQueue&&) = delete;

    // Stores `value` after the newest element; false (and no change) when the
    // queue is full or has no storage.
    bool put(std::int32_t value);

    // Removes the oldest element into `value`; false (and no change, `value`
    // untouched) when the queue is empty or has no storage.
    bool get(std::int32_t& value);

    // Writes the state report to standard output: nothing without storage,
    // "Fronta je prazdna" when empty, otherwise the count line followed by
    // every slot in storage order.
    void print() const;

    State state() const;

private:
    std::int32_t* storage = nullptr;
    std::int32_t capacity = -1; // -1 until the array is obtained
    std::int32_t first = -1;    // -1 until the first element is put
    std::int32_t last = -1;
    std::int32_t count = 0;
};
