#pragma once

#include "console_capture.h"
#include "ring_trace.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <vector>

// What differed between the queue and the reference, readable; no value
// when they agree.
using Mismatch = std::optional<std::string>;

// Drives a CircularQueue, through the RingTrace that shows it, and a
// trivially correct reference side by side, and compares them after every
// operation: results, values, first, last, count, the exact text of the
// report (on the console and through a sink), the queue's invariants, and
// the trace's row as a value (every slot's value and state, the three
// fields, the rule of the ring the operation followed and the slot it used),
// and the queue rebuilt from that row alone.
class QueueModelCheck {
public:
    enum class Operation { Put, Get, Print };

    // Every check after every operation, but the queue rebuilt from the row
    // only after operations 1, 1 + rebuildEvery, 1 + 2 x rebuildEvery...:
    // a rebuild costs up to four rows a slot, the rest of a step about two
    // rows, so long histories of large rings sample it.
    explicit QueueModelCheck(std::int32_t capacity, std::size_t rebuildEvery = 1);

    // Applies one operation to both and returns the first difference, if
    // any. A put offers a value that no earlier put of this check offered.
    Mismatch apply(Operation operation);

    // The operations applied so far, readable, for failure messages.
    const std::string& history() const { return steps; }

private:
    Mismatch applyPut();
    Mismatch applyGet();
    Mismatch applyPrint();
    Mismatch compareAfter(const char* operation, const ringqueue::TraceRow& row, ringqueue::CircularQueue::Rule rule);
    Mismatch compareState() const;
    Mismatch compareRow(const ringqueue::TraceRow& row) const;
    Mismatch compareRebuiltIfDue(const ringqueue::TraceRow& row) const;
    std::string expectedReport() const;

    // Everything the queue writes to the console, taken after each step.
    ConsoleCapture console;
    ringqueue::RingTrace ring;
    std::int32_t capacity;
    // The reference: the elements in queue order, the slots as they must be
    // in storage, and where the oldest and the newest element must sit.
    std::deque<std::int32_t> elements;
    std::vector<std::int32_t> slots;
    // What the trace must show in each slot: held from the put that wrote
    // it, removed from the get that took it out, never written until a put
    // first writes it.
    std::vector<ringqueue::SlotState> shown;
    std::int32_t first = -1;
    std::int32_t last = -1;
    std::int32_t nextValue = 1;
    std::string steps;
    std::size_t rebuildStride; // rebuild from the row after every this many operations
    std::size_t applied = 0;   // the operations applied so far, this one included
};
