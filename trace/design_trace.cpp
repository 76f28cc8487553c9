/*
 * Runs operations on one ring of a chosen design and describes its state afterwards as rows. apply
 * changes the ring first, then marks the slot that an accepted put wrote, and only then builds the
 * row, which reads both the ring and those marks. Without a ring, a row has no slots filled in and
 * the report writes nothing.
 */
#include "design_trace.h"

namespace ringqueue {

// A capacity out of range reaches make as 0. The upper bound also keeps the ring's size within
// `written`, which has largestCapacity entries.
DesignTrace::DesignTrace(const Design& design, std::int32_t capacity) noexcept
    : shown(design.make(capacity >= smallestCapacity && capacity <= largestCapacity ? capacity : 0))
{
}

TraceRow DesignTrace::fresh() const noexcept
{
    return row(TraceRow::Kind::Fresh);
}

TraceRow DesignTrace::row(TraceRow::Kind kind) const noexcept
{
    TraceRow shownRow;
    shownRow.kind = kind;
    if (shown == nullptr) {
        return shownRow;
    }
    shownRow.capacity = shown->capacity();
    for (std::int32_t slot = 0; slot < shownRow.capacity; ++slot) {
        const auto index = static_cast<std::size_t>(slot);
        TraceSlot& cell = shownRow.slots[index];
        cell.value = shown->slots()[slot];
        if (shown->holds(slot)) {
            cell.state = SlotState::Held;
        } else {
            // The ring says only whether it holds a slot, so the marks tell an emptied slot from
            // an untouched one.
            cell.state = written[index] ? SlotState::Removed : SlotState::NeverWritten;
        }
    }
    return shownRow;
}

TraceRow DesignTrace::row(TraceRow::Kind kind, const RingEvent& event) const noexcept
{
    TraceRow shownRow = row(kind);
    shownRow.accepted = event.accepted;
    shownRow.value = event.value;
    shownRow.slot = event.slot;
    return shownRow;
}

TraceRow DesignTrace::apply(const Operation& operation) noexcept
{
    // Refused, unless there is a ring to take it.
    RingEvent event;
    switch (operation.kind) {
    case Operation::Kind::Put:
        // Kept for the row when there is no ring; otherwise the ring's own event replaces it.
        event.value = operation.value;
        if (shown != nullptr) {
            event = shown->put(operation.value);
        }
        if (event.accepted) {
            written[static_cast<std::size_t>(event.slot)] = true;
        }
        return row(TraceRow::Kind::Put, event);
    case Operation::Kind::Get:
        if (shown != nullptr) {
            event = shown->get();
        }
        return row(TraceRow::Kind::Get, event);
    case Operation::Kind::Print:
        break;
    }
    return row(TraceRow::Kind::Print);
}

RingFields DesignTrace::fields() const noexcept
{
    return shown != nullptr ? shown->fields() : RingFields{};
}

void DesignTrace::writeReport(LineSink& out) const
{
    if (shown != nullptr) {
        ringqueue::writeReport(shown->report(), out);
    }
}

} // namespace ringqueue
