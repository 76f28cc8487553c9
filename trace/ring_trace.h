#pragma once

#include "circular_queue.h"
#include "operation.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace ringqueue {

class TraceRow;

// A CircularQueue that shows itself after every operation: one row on
// standard output with the operation, every slot in storage order and then
// `first`, `last` and `count`. A slot shows the value it holds, a removed
// value in parentheses (slots are never cleared), or `.` if it was never
// written.
class RingTrace {
public:
    // A fresh queue of `capacity` slots, 1 to largestCapacity.
    explicit RingTrace(std::int32_t capacity) noexcept;

    // Makes the cells wide enough for `value` before the first row, so that
    // a trace whose values are known in advance needs one header only.
    void makeRoomFor(std::int32_t value) noexcept;

    // The header row, naming the slots and the three fields, and the row of
    // the fresh queue.
    void writeStart() const;

    // Each runs one operation and writes its row. A value wider than the
    // cells so far widens them and writes the header row again.
    bool put(std::int32_t value);
    bool get(std::int32_t& value);
    // Writes the queue's own report, indented, below its row.
    void print();
    void apply(const Operation& operation);

    [[nodiscard]] const CircularQueue& queue() const noexcept { return ring; }

private:
    void writeHeader() const;
    void writeRow(std::string_view label, std::string_view number, std::string_view suffix) const;
    void addSlot(TraceRow& row, std::int32_t slot, const CircularQueue::State& state) const;

    CircularQueue ring;
    std::array<bool, largestCapacity> written{};
    std::size_t digits = 1; // the widest number a cell shows
};

} // namespace ringqueue
