#pragma once

#include "circular_queue.h"

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

// Drives a CircularQueue and a trivially correct reference side by side and
// compares them after every operation: results, values, first, last, count,
// the exact text of print, and the queue's invariants.
class QueueModelCheck {
public:
    enum class Operation { Put, Get, Print };

    explicit QueueModelCheck(std::int32_t capacity);

    // Applies one operation to both. Returns an empty string when they agree,
    // otherwise a description of the first difference. A put offers a value
    // that no earlier put of this check offered.
    std::string apply(Operation operation);

    // The operations applied so far, readable, for failure messages.
    const std::string& history() const { return trace; }

private:
    std::string applyPut();
    std::string applyGet();
    std::string applyPrint();
    std::string compareState() const;
    std::string expectedReport() const;

    CircularQueue queue;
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
