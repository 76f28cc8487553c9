#include "ring_trace.h"

#include <algorithm>
#include <string_view>

namespace ringqueue {

namespace {

bool fitsTrace(std::int32_t capacity)
{
    return capacity >= 1 && capacity <= largestCapacity;
}

// Passes every line on to another sink, indented by four blanks.
class IndentedLines final : public LineSink {
public:
    explicit IndentedLines(LineSink& destination) : target(destination) {}
    void line(std::string_view text) override
    {
        TextLine indented;
        indented.add("    ");
        indented.add(text);
        target.line(indented.text());
    }

private:
    LineSink& target;
};

} // namespace

RingTrace::RingTrace(std::int32_t capacity) noexcept : ring(fitsTrace(capacity) ? capacity : 0) {}

TraceRow RingTrace::fresh() const noexcept
{
    return row(TraceRow::Kind::Fresh);
}

TraceRow RingTrace::row(TraceRow::Kind kind) const noexcept
{
    const CircularQueue::State state = ring.state();
    TraceRow shown;
    shown.kind = kind;
    shown.capacity = std::max(state.capacity, 0);
    for (std::int32_t slot = 0; slot < shown.capacity; ++slot) {
        TraceSlot& cell = shown.slots[static_cast<std::size_t>(slot)];
        cell.value = ring.slots()[slot];
        if (ring.holds(slot)) {
            cell.state = SlotState::Held;
        } else {
            cell.state = slot < neverWrittenFrom ? SlotState::Removed : SlotState::NeverWritten;
        }
    }
    shown.first = state.first;
    shown.last = state.last;
    shown.count = state.count;
    return shown;
}

TraceRow RingTrace::apply(const Operation& operation) noexcept
{
    CircularQueue::Rule rule = CircularQueue::Rule::PutIntoEmpty;
    bool accepted = true;
    std::int32_t value = operation.value;
    TraceRow::Kind kind = TraceRow::Kind::Print;
    switch (operation.kind) {
    case Operation::Kind::Put:
        kind = TraceRow::Kind::Put;
        rule = ring.putRule();
        accepted = ring.put(value);
        if (accepted) {
            neverWrittenFrom = std::max(neverWrittenFrom, ring.state().last + 1);
        }
        break;
    case Operation::Kind::Get:
        kind = TraceRow::Kind::Get;
        rule = ring.getRule();
        value = 0;
        accepted = ring.get(value);
        break;
    case Operation::Kind::Print:
        break;
    }
    TraceRow shown = row(kind);
    shown.accepted = accepted;
    shown.value = value;
    shown.hasRule = kind != TraceRow::Kind::Print;
    shown.rule = rule;
    return shown;
}

TraceWriter::TraceWriter(std::int32_t capacity, std::size_t digits, LineSink& destination) noexcept
    : ring(capacity), cellDigits(std::max(digits, widthOf(capacity - 1))), out(destination)
{
}

void TraceWriter::start()
{
    writeHeader(ring.queue().state().capacity, cellDigits, out);
    writeRow(ring.fresh(), cellDigits, out);
}

void TraceWriter::apply(const Operation& operation)
{
    if (operation.kind == Operation::Kind::Put && widthOf(operation.value) > cellDigits) {
        cellDigits = widthOf(operation.value);
        writeHeader(ring.queue().state().capacity, cellDigits, out);
    }
    writeRow(ring.apply(operation), cellDigits, out);
    if (operation.kind == Operation::Kind::Print) {
        IndentedLines indented(out);
        ring.queue().report(indented);
    }
}

void writeCommandTrace(std::int32_t capacity, const Operation* operations, std::size_t count, LineSink& out)
{
    std::size_t digits = 1;
    for (std::size_t index = 0; index < count; ++index) {
        if (operations[index].kind == Operation::Kind::Put) {
            digits = std::max(digits, widthOf(operations[index].value));
        }
    }
    TraceWriter writer(capacity, digits, out);
    writer.start();
    for (std::size_t index = 0; index < count; ++index) {
        writer.apply(operations[index]);
    }
}

} // namespace ringqueue
