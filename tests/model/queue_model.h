#pragma once

#include "circular_queue.h"

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <vector>

// Drives a CircularQueue and a trivially correct reference side by side and
// compares them after every operation: results, values, first, last, count,
// the exact text of print, and the queue's invariants.
// What differed between the queue and the reference, readable; no value
// when they agree.
using Mismatch = std::optional<std::string>;

class QueueModelCheck {
public:
    enum class Operation { Put, Get, Print };

    explicit QueueModelCheck(std::int32_t capacity);

    // Applies one operation to both and returns the first difference, if
    // any. A put offers a value that no earlier put of this check offered.
    Mismatch apply(Operation operation);

    // The operations applied so far, readable, for failure messages.
    const std::string& history() const { return trace; }

private:
    Mismatch applyPut();
    Mismatch applyGet();
    Mismatch applyPrint();
    Mismatch compareState() const;
    std::string expectedReport() const;

    ringqueue::CircularQueue queue;
    std::int32_t capacity;
    // The reference: the elements in queue order, the slots as they must be
    // in storage, and where the oldest and the newest element must sit.
    std::deque<std::int32_t> elements;
    std::vector<std::int32_t> slots;
    std::int32_t first = -1;
    std::int32_t last = -1;
    std::int32_t nextValue = 1;
    std::string trace;
};
