#pragma once

#include "circular_queue.h"
#include "line_sink.h"
#include "names.h"
#include "ring.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace ringqueue {

// The smallest ring, and the largest a trace shows; 64 cells of any 32-bit
// value still fit in one row.
constexpr std::int32_t smallestCapacity = 1;
constexpr std::int32_t largestCapacity = 64;

// What a slot of the array shows: a value the queue holds, a value that was
// removed but is still in its slot (slots are never cleared), or nothing,
// because no put ever wrote it.
enum class SlotState { NeverWritten, Held, Removed };

struct TraceSlot {
    std::int32_t value = 0;
    SlotState state = SlotState::NeverWritten;
};

// The ring after one operation of a trace, as a value: what the operation
// was and did, which rule of the ring it followed, every slot, and `first`,
// `last` and `count`. Another design of the ring (designs/) makes rows
// without a rule, its own fields apart from them (DesignTrace), so that the
// rows the page keeps stay as small as they are.
struct TraceRow {
    enum class Kind { Fresh, Put, Get, Print };
    Kind kind = Kind::Fresh;
    bool accepted = true;   // false for a refused put or get
    std::int32_t value = 0; // the value put (or offered), or taken out
    bool hasRule = false;   // puts and gets follow a rule; fresh and print do not
    CircularQueue::Rule rule = CircularQueue::Rule::PutIntoEmpty;
    std::int32_t slot = -1;    // the slot the put wrote or the get took from; -1 otherwise
    std::int32_t capacity = 0; // the slots in use in `slots`
    std::array<TraceSlot, largestCapacity> slots{};
    std::int32_t first = -1;
    std::int32_t last = -1;
    std::int32_t count = 0;
};

// Every rule of the ring, each once, and its short name ("put-into-empty",
// "get-advances", ...), as the web page and failure messages give it: the
// one list of those names (the page's rules.json is checked against it).
constexpr Names<CircularQueue::Rule, 7> ruleNames = {{
    {CircularQueue::Rule::PutRefusedFull, "put-refused-full"},
    {CircularQueue::Rule::PutIntoEmpty, "put-into-empty"},
    {CircularQueue::Rule::PutWrapsToSlotZero, "put-wraps-to-slot-zero"},
    {CircularQueue::Rule::PutIntoNextSlot, "put-into-next-slot"},
    {CircularQueue::Rule::GetRefusedEmpty, "get-refused-empty"},
    {CircularQueue::Rule::GetWrapsToSlotZero, "get-wraps-to-slot-zero"},
    {CircularQueue::Rule::GetAdvances, "get-advances"},
}};
static_assert(namesInOrder(ruleNames, CircularQueue::Rule::PutRefusedFull, CircularQueue::Rule::GetAdvances));

constexpr std::string_view ruleName(CircularQueue::Rule rule) noexcept
{
    return nameOf(ruleNames, rule);
}

// How many characters `number` takes in decimal, its sign included.
std::size_t widthOf(std::int32_t number) noexcept;

// The text of a trace, as queue-trace writes it. `digits` is the width of
// the widest number a cell shows, so that every row of a trace lines up.

// The header: "operation", the index of every slot, "first last count".
void writeHeader(std::int32_t capacity, std::size_t digits, LineSink& out);

// The same, with the names of `fields` in place of "first last count".
void writeHeader(std::int32_t capacity, const RingFields& fields, std::size_t digits, LineSink& out);

// The row's label, the text before its ring: "(fresh)", "put 5",
// "put 5 refused", "get -> 5", "get refused" or "print".
void writeLabel(const TraceRow& row, TextLine& line);

// The width of the widest value that `row` shows: in a cell, or as the
// value of its put.
std::size_t widestValueOf(const TraceRow& row) noexcept;

// One row: the operation, then `[`, every slot (its value, a removed value
// in parentheses, or `.`), `]`, then first, last and count. Cells narrower
// than widestValueOf(row) are widened to it, so that every value fits.
void writeRow(const TraceRow& row, std::size_t digits, LineSink& out);

// The same, with the values of `fields` in place of first, last and count.
void writeRow(const TraceRow& row, const RingFields& fields, std::size_t digits, LineSink& out);

// first, last and count of `row`, as fields.
RingFields queueFieldsOf(const TraceRow& row) noexcept;

} // namespace ringqueue
