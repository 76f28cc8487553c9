#include "ring_trace.h"

#include "count_design.h"
#include "queue_events.h"

#include <algorithm>
#include <string_view>

namespace ringqueue {

namespace {

bool fitsTrace(std::int32_t capacity)
{
    return capacity >= smallestCapacity && capacity <= largestCapacity;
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

// The row of a put or a get: the queue as it now is, and what the event
// said of the operation.
template <typename Event>
TraceRow withEvent(TraceRow shown, const Event& event)
{
    shown.accepted = event.accepted;
    shown.value = event.value;
    shown.hasRule = true;
    shown.rule = event.rule;
    shown.slot = event.slot;
    return shown;
}

} // namespace

RingTrace::RingTrace(std::int32_t capacity) noexcept : ring(fitsTrace(capacity) ? capacity : 0) {}

RingTrace::RingTrace(const TraceRow& row) noexcept : RingTrace(row.capacity)
{
    // The slots ever written are always 0 up to some slot (see
    // neverWrittenFrom), so this many of them were.
    const auto written = static_cast<std::int32_t>(
        std::count_if(row.slots.begin(), row.slots.begin() + std::max(row.capacity, 0),
                      [](const TraceSlot& slot) { return slot.state != SlotState::NeverWritten; }));
    if (written == 0) {
        return; // fresh
    }
    if (written < row.capacity) {
        // The final slot was never written, so nothing ever wrapped: the
        // puts filled the slots from 0 upwards. If last now sits below the
        // highest slot written, the queue was drained and started again at
        // slot 0. Then the gets move first to its slot.
        putSlots(row, written);
        if (row.last < written - 1) {
            getTimes(written);
            putSlots(row, row.last + 1);
        }
        getTimes(row.first);
        return;
    }
    // Every slot written: fill the ring, then turn it until last sits where
    // the row has it (take out the slots up to last and put them back, which
    // wraps round to slot 0), then take out until count elements remain.
    putSlots(row, row.capacity);
    const std::int32_t turn = (row.last + 1) % row.capacity;
    getTimes(turn);
    putSlots(row, turn);
    getTimes(row.capacity - row.count);
}

// Puts the values that `row` shows in slots 0 to count - 1, in that order.
void RingTrace::putSlots(const TraceRow& row, std::int32_t count) noexcept
{
    for (std::int32_t slot = 0; slot < count; ++slot) {
        static_cast<void>(putValue(row.slots[static_cast<std::size_t>(slot)].value));
    }
}

void RingTrace::getTimes(std::int32_t count) noexcept
{
    for (std::int32_t step = 0; step < count; ++step) {
        static_cast<void>(tryGet(ring));
    }
}

PutEvent RingTrace::putValue(std::int32_t value) noexcept
{
    const PutEvent put = tryPut(ring, value);
    neverWrittenFrom = std::max(neverWrittenFrom, put.slot + 1);
    return put;
}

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
    switch (operation.kind) {
    case Operation::Kind::Put: {
        const PutEvent put = putValue(operation.value);
        return withEvent(row(TraceRow::Kind::Put), put);
    }
    case Operation::Kind::Get: {
        // The get first, then the row of the queue it left.
        const GetEvent got = tryGet(ring);
        return withEvent(row(TraceRow::Kind::Get), got);
    }
    case Operation::Kind::Print:
        break;
    }
    return row(TraceRow::Kind::Print);
}

void RingTrace::writeReport(LineSink& out) const
{
    ringqueue::writeReport(ring, out);
}

RingFields RingTrace::fields() const noexcept
{
    return fieldsOf(ring);
}

TraceWriter::TraceWriter(TracedRing& shown, std::int32_t capacity, std::size_t digits, LineSink& destination) noexcept
    : ring(shown), cellDigits(std::max(digits, widthOf(capacity - 1))), out(destination)
{
}

void TraceWriter::start()
{
    const TraceRow fresh = ring.fresh();
    writeHeader(fresh.capacity, ring.fields(), cellDigits, out);
    writeRow(fresh, ring.fields(), cellDigits, out);
}

void TraceWriter::apply(const Operation& operation)
{
    if (operation.kind == Operation::Kind::Put && widthOf(operation.value) > cellDigits) {
        cellDigits = widthOf(operation.value);
        writeHeader(ring.fresh().capacity, ring.fields(), cellDigits, out);
    }
    const TraceRow row = ring.apply(operation);
    writeRow(row, ring.fields(), cellDigits, out);
    if (operation.kind == Operation::Kind::Print) {
        ring.writeReport(out);
    }
}

void writeReport(const CircularQueue& queue, LineSink& out)
{
    writeReport(reportOf(queue), out);
}

void writeReport(const ReportEvent& report, LineSink& out)
{
    IndentedLines indented(out);
    CzechLines czech(indented);
    sayReport(report, czech);
}

void writeCommandTrace(std::int32_t capacity, const Operation* operations, std::size_t count, LineSink& out)
{
    RingTrace ring(capacity);
    writeCommandTrace(ring, capacity, operations, count, out);
}

void writeCommandTrace(TracedRing& shown, std::int32_t capacity, const Operation* operations, std::size_t count,
                       LineSink& out)
{
    std::size_t digits = 1;
    for (std::size_t index = 0; index < count; ++index) {
        if (operations[index].kind == Operation::Kind::Put) {
            digits = std::max(digits, widthOf(operations[index].value));
        }
    }
    TraceWriter writer(shown, capacity, digits, out);
    writer.start();
    for (std::size_t index = 0; index < count; ++index) {
        writer.apply(operations[index]);
    }
}

} // namespace ringqueue
