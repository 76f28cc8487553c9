/*
 * Lays out a trace as fixed-width text, a header and then one line for each row, each built whole
 * in a TextLine and handed to the LineSink in one call. The header and the rows are written
 * separately and share no state, so they line up only when the caller passes both the same
 * `digits` and both use the same width helpers. The short forms of writeHeader and writeRow fill
 * in the queue's own fields and pass on to the long ones. A change to a cell's width in addSlot
 * must be matched in writeHeader.
 */
#include "trace_row.h"

#include "count_design.h"
#include "operation.h"

#include <algorithm>

namespace ringqueue {

namespace {

// The widest operation column: "put " N " refused".
std::size_t labelWidth(std::size_t digits)
{
    // The 12 is "put " (4) and " refused" (8), so with digits 2 the column is 14 wide.
    return digits + 12;
}

// A held value, right-aligned with one blank after it; a removed one in
// parentheses in the same place; `.` where nothing was ever written.
void addSlot(const TraceSlot& slot, std::size_t digits, TextLine& line)
{
    TextLine value;
    value.addNumber(slot.value);
    switch (slot.state) {
    case SlotState::Held:
        line.addRight(value.text(), digits + 1);
        line.add(' ');
        break;
    case SlotState::Removed:
        // The parenthesis takes the blank just before the value, so both kinds of cell are digits
        // + 2 wide: with digits 3, 42 gives "  42 " when held and " (42)" when removed. The
        // subtraction is unsigned and needs a value no wider than digits + 1, which writeRow
        // ensures by widening.
        line.addRight("(", digits + 1 - value.text().size());
        line.add(value.text());
        line.add(')');
        break;
    case SlotState::NeverWritten:
        line.addRight(".", digits + 1);
        line.add(' ');
        break;
    }
}

// A field's column: one blank, then its name, or its value right-aligned
// under it; wide enough for a flag's "false" and a slot's -1.
std::size_t fieldWidth(const RingField& field)
{
    return std::max(field.name.size(), field.isFlag ? std::size_t{5} : std::size_t{2}) + 1;
}

void addField(const RingField& field, TextLine& line)
{
    TextLine text;
    if (field.isFlag) {
        text.add(field.value != 0 ? "true" : "false");
    } else {
        text.addNumber(field.value);
    }
    line.addRight(text.text(), fieldWidth(field));
}

} // namespace

std::size_t widthOf(std::int32_t number) noexcept
{
    TextLine text;
    text.addNumber(number);
    return text.text().size();
}

RingFields queueFieldsOf(const TraceRow& row) noexcept
{
    return fieldsOf(CircularQueue::State{row.capacity > 0, row.capacity, row.first, row.last, row.count});
}

void writeHeader(std::int32_t capacity, const RingFields& fields, std::size_t digits, LineSink& out)
{
    TextLine line;
    line.add("operation");
    // One more than a row's padding, because a row has its '[' there.
    line.padTo(labelWidth(digits) + 2);
    for (std::int32_t slot = 0; slot < capacity; ++slot) {
        TextLine index;
        index.addNumber(slot);
        line.addRight(index.text(), digits + 1);
        line.add("  "); // the blank that ends the cell, and the place of '|' or ']'
    }
    for (std::size_t index = 0; index < fields.count; ++index) {
        const RingField& field = fields.fields[index];
        line.addRight(field.name, fieldWidth(field));
    }
    out.line(line.text());
}

void writeHeader(std::int32_t capacity, std::size_t digits, LineSink& out)
{
    // Only the names and flags of the fields reach the header, so an empty row serves to get them.
    writeHeader(capacity, queueFieldsOf(TraceRow{}), digits, out);
}

void writeLabel(const TraceRow& row, TextLine& line)
{
    switch (row.kind) {
    case TraceRow::Kind::Fresh:
        line.add("(fresh)");
        break;
    case TraceRow::Kind::Put:
        line.add(operationWord(Operation::Kind::Put));
        line.add(' ');
        line.addNumber(row.value);
        line.add(row.accepted ? "" : " refused");
        break;
    case TraceRow::Kind::Get:
        line.add(operationWord(Operation::Kind::Get));
        if (row.accepted) {
            line.add(" -> ");
            line.addNumber(row.value);
        } else {
            line.add(" refused");
        }
        break;
    case TraceRow::Kind::Print:
        line.add(operationWord(Operation::Kind::Print));
        break;
    }
}

std::size_t widestValueOf(const TraceRow& row) noexcept
{
    // A put's value shows in its label even when it was refused.
    std::size_t widest = row.kind == TraceRow::Kind::Put ? widthOf(row.value) : 1;
    for (std::int32_t slot = 0; slot < row.capacity; ++slot) {
        const TraceSlot& cell = row.slots[static_cast<std::size_t>(slot)];
        if (cell.state != SlotState::NeverWritten) {
            widest = std::max(widest, widthOf(cell.value));
        }
    }
    return widest;
}

void writeRow(const TraceRow& row, std::size_t digits, LineSink& out)
{
    writeRow(row, queueFieldsOf(row), digits, out);
}

void writeRow(const TraceRow& row, const RingFields& fields, std::size_t digits, LineSink& out)
{
    // A row with a wider value than `digits` grows on its own and no longer lines up with the
    // header, but no value is cut.
    const std::size_t cellDigits = std::max(digits, widestValueOf(row));
    TextLine line;
    writeLabel(row, line);
    line.padTo(labelWidth(cellDigits) + 1);
    line.add('[');
    for (std::int32_t slot = 0; slot < row.capacity; ++slot) {
        if (slot > 0) {
            line.add('|');
        }
        addSlot(row.slots[static_cast<std::size_t>(slot)], cellDigits, line);
    }
    line.add(']');
    for (std::size_t index = 0; index < fields.count; ++index) {
        addField(fields.fields[index], line);
    }
    out.line(line.text());
}

} // namespace ringqueue
