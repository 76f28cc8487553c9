#pragma once

#include "console_capture.h"
#include "ring_trace.h"

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <vector>

// Drives a CircularQueue, through the RingTrace that shows it, and a
// trivially correct reference side by side, and compares them after every
// operation: results, values, first, last, count, the exact text of print,
// the queue's invariants, and the trace's row (every slot's value,
// parentheses and dots, and the three fields).
// What differed between the queue and the reference, readable; no value
// when they agree.
using Mismatch = std::optional<std::string>;

class QueueModelCheck {
public:
    enum class Operation { Put, Get, Print };

    // Whether every row of the trace is read back and compared, or only
    // written (reading rows back is the slow part of a long history).
    enum class Rows { Compared, Written };

    explicit QueueModelCheck(std::int32_t capacity, Rows rows = Rows::Compared);

    // Applies one operation to both and returns the first difference, if
    // any. A put offers a value that no earlier put of this check offered.
    Mismatch apply(Operation operation);

    // The operations applied so far, readable, for failure messages.
    const std::string& history() const { return steps; }

private:
    Mismatch applyPut();
    Mismatch applyGet();
    Mismatch applyPrint();
    Mismatch compareState() const;
    Mismatch compareRow(const std::string& row, const std::string& label) const;
    std::string expectedReport() const;
    std::string expectedCell(std::size_t slot) const;

    // Everything the queue and the trace write, taken after each step.
    ConsoleCapture console;
    ringqueue::RingTrace ring;
    std::int32_t capacity;
    Rows rows;
    // The reference: the elements in queue order, the slots as they must be
    // in storage, and where the oldest and the newest element must sit.
    std::deque<std::int32_t> elements;
    std::vector<std::int32_t> slots;
    std::vector<bool> written;
    std::int32_t first = -1;
    std::int32_t last = -1;
    std::int32_t nextValue = 1;
    std::string steps;
};
