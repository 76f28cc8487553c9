/*
 * Runs a ring and a plain reference side by side and describes the first difference as text; an
 * empty result means agreement. The reference is a list of held values, an image of the array and
 * two positions. A put or get works out the expected outcome from it, runs the ring, checks the
 * returned row's outcome, moves the reference on, then compares state, rule and slots. A print
 * changes nothing in the reference and compares the written text too. A difference can return
 * before the reference has moved on, so a history must stop at the first one.
 */
#include "queue_model.h"

#include "catalogue.h"
#include "collected_lines.h"
#include "messages.h"

#include <sstream>
#include <string>
#include <string_view>

namespace {

using ringqueue::CircularQueue;
using ringqueue::SlotState;
using ringqueue::TraceRow;

Mismatch mismatch(const char* what, long long actual, long long expected)
{
    std::ostringstream text;
    text << what << " is " << actual << ", expected " << expected;
    return text.str();
}

Mismatch compareRule(const TraceRow& row, CircularQueue::Rule expected)
{
    // A row without a rule fails as well: hasRule is tested before rule is read, and the message
    // then says "none".
    if (!row.hasRule || row.rule != expected) {
        const std::string_view named = row.hasRule ? ringqueue::ruleName(row.rule) : "none";
        return "the row names the rule \"" + std::string(named) + "\", expected \"" +
               std::string(ringqueue::ruleName(expected)) + "\"";
    }
    return std::nullopt;
}

// The queue rebuilt from the row alone must show the same row.
Mismatch compareRebuilt(const TraceRow& row)
{
    const ringqueue::RingTrace rebuilt(row);
    const TraceRow again = rebuilt.fresh();
    if (again.first != row.first || again.last != row.last || again.count != row.count) {
        return "the queue rebuilt from the row shows first " + std::to_string(again.first) + ", last " +
               std::to_string(again.last) + ", count " + std::to_string(again.count);
    }
    for (std::size_t slot = 0; slot < static_cast<std::size_t>(row.capacity); ++slot) {
        // Values are compared whatever the state, so even a never-written slot must come back with
        // the value the row gave it. compareRow is looser there.
        if (again.slots[slot].state != row.slots[slot].state || again.slots[slot].value != row.slots[slot].value) {
            return "the queue rebuilt from the row differs in slot " + std::to_string(slot);
        }
    }
    return std::nullopt;
}

} // namespace

// A capacity of zero or less gives the reference no slots, while the ring still receives the
// number as requested. The size of shown is read from slots, so slots must be declared before it
// in the class. A rebuildEvery of 0 becomes 1, because the stride is used as a divisor.
QueueModelCheck::QueueModelCheck(std::int32_t requestedCapacity, std::size_t rebuildEvery)
    : ring(requestedCapacity), capacity(requestedCapacity),
      slots(static_cast<std::size_t>(requestedCapacity > 0 ? requestedCapacity : 0), 0),
      shown(slots.size(), SlotState::NeverWritten), rebuildStride(rebuildEvery > 0 ? rebuildEvery : 1)
{
}

Mismatch QueueModelCheck::apply(Operation operation)
{
    // Counted before the dispatch, so the first operation sees 1 and compareRebuiltIfDue can
    // subtract 1 without wrapping. Refused operations and prints count too.
    ++applied;
    switch (operation) {
    case Operation::Put:
        return applyPut();
    case Operation::Get:
        return applyGet();
    case Operation::Print:
        return applyPrint();
    }
    return "unknown operation";
}

Mismatch QueueModelCheck::applyPut()
{
    // A refused put uses up its number as well, so the next put brings a different value. The step
    // is noted before the ring runs, so the history already includes the operation that fails.
    const std::int32_t value = nextValue++;
    steps += "put(" + std::to_string(value) + ") ";
    const bool accepted = elements.size() < slots.size();
    // The rule, from the reference's own positions.
    CircularQueue::Rule rule = CircularQueue::Rule::PutRefusedFull;
    // The rule depends on the positions before the put, so it is chosen before last moves.
    // Emptiness is tested first: with capacity 3, a drained queue whose last is 2 gives
    // PutIntoEmpty, while one still holding elements gives PutWrapsToSlotZero.
    if (accepted) {
        rule = elements.empty()       ? CircularQueue::Rule::PutIntoEmpty
               : last == capacity - 1 ? CircularQueue::Rule::PutWrapsToSlotZero
                                      : CircularQueue::Rule::PutIntoNextSlot;
    }
    const TraceRow row = ring.apply({ringqueue::Operation::Kind::Put, value});
    if (row.kind != TraceRow::Kind::Put || row.accepted != accepted || row.value != value) {
        return accepted ? "put refused with room left, or its row is wrong"
                        : "put accepted into a full queue, or its row is wrong";
    }
    if (accepted) {
        // An element put into an empty queue goes to slot 0; otherwise to the
        // slot after the newest, wrapping at the end of the array.
        last = elements.empty() ? 0 : (last + 1) % capacity;
        // Has to run before push_back, while the list still tells whether the queue was empty. A
        // drained queue therefore restarts at slot 0 wherever its positions stood.
        if (elements.empty()) {
            first = 0;
        }
        slots[static_cast<std::size_t>(last)] = value;
        shown[static_cast<std::size_t>(last)] = SlotState::Held;
        elements.push_back(value);
    }
    // On a refusal last still names the newest element's slot, so the expected slot is -1 instead.
    if (row.slot != (accepted ? last : -1)) {
        return mismatch("the slot put wrote", row.slot, accepted ? last : -1);
    }
    return compareAfter("put", row, rule);
}

Mismatch QueueModelCheck::applyGet()
{
    steps += "get ";
    const bool accepted = !elements.empty();
    CircularQueue::Rule rule = CircularQueue::Rule::GetRefusedEmpty;
    if (accepted) {
        rule = first == capacity - 1 ? CircularQueue::Rule::GetWrapsToSlotZero : CircularQueue::Rule::GetAdvances;
    }
    const TraceRow row = ring.apply({ringqueue::Operation::Kind::Get, 0});
    if (row.kind != TraceRow::Kind::Get || row.accepted != accepted) {
        return accepted ? "get refused from a queue with elements" : "get accepted from an empty queue";
    }
    if (accepted && row.value != elements.front()) {
        return mismatch("value taken out", row.value, elements.front());
    }
    if (row.slot != (accepted ? first : -1)) {
        return mismatch("the slot get took from", row.slot, accepted ? first : -1);
    }
    // The value stays in slots and only its state becomes Removed, because the row and the report
    // still show it. With capacity 3 and a single element in slot 0, this leaves first 1, last 0
    // and no elements.
    if (accepted) {
        elements.pop_front();
        shown[static_cast<std::size_t>(first)] = SlotState::Removed;
        first = (first + 1) % capacity;
    }
    return compareAfter("get", row, rule);
}

// After a put or a get: nothing on the console, then the state, the rule
// the row names and the row itself.
Mismatch QueueModelCheck::compareAfter(const char* operation, const TraceRow& row, CircularQueue::Rule rule)
{
    if (!console.takeText().empty()) {
        return std::string(operation) + " wrote to the console";
    }
    // The first difference found is the one returned. The rebuild comes last, so it starts from a
    // row that already matches the reference.
    Mismatch difference = compareState();
    if (!difference) {
        difference = compareRule(row, rule);
    }
    if (!difference) {
        difference = compareRow(row);
    }
    return difference ? difference : compareRebuiltIfDue(row);
}

// The rebuild on the steps the check samples (see the constructor): after
// the first operation, then after every rebuildStride-th from there.
Mismatch QueueModelCheck::compareRebuiltIfDue(const TraceRow& row) const
{
    // With a stride of 4, the rebuild runs after operations 1, 5 and 9.
    return (applied - 1) % rebuildStride == 0 ? compareRebuilt(row) : std::nullopt;
}

Mismatch QueueModelCheck::applyPrint()
{
    steps += "print ";
    const std::string expected = expectedReport();
    ring.queue().print();
    const std::string printed = console.takeText();
    if (printed != expected) {
        return "print wrote\n" + printed + "expected\n" + expected;
    }
    // The same expected text is checked a second time, now against the lines sayReport produces
    // from the queue's report.
    CollectedLines reported;
    ringqueue::CzechLines czech(reported);
    ringqueue::sayReport(ringqueue::reportOf(ring.queue()), czech);
    if (reported.text != expected) {
        return "the report's lines were\n" + reported.text + "expected\n" + expected;
    }
    const TraceRow row = ring.apply({ringqueue::Operation::Kind::Print, 0});
    if (row.kind != TraceRow::Kind::Print || row.hasRule || row.slot != -1) {
        return "the row of print is not a print without a rule or a slot";
    }
    Mismatch difference = compareState();
    if (!difference) {
        difference = compareRow(row);
    }
    return difference ? difference : compareRebuiltIfDue(row);
}

// Compares the row with the reference: every slot's value and state, and
// the three fields.
Mismatch QueueModelCheck::compareRow(const TraceRow& row) const
{
    // Checked before the loop, which indexes the row's slots by the reference's size.
    if (row.capacity != static_cast<std::int32_t>(slots.size())) {
        return mismatch("the row's number of slots", row.capacity, static_cast<long long>(slots.size()));
    }
    for (std::size_t slot = 0; slot < slots.size(); ++slot) {
        const ringqueue::TraceSlot cell = row.slots[slot];
        if (cell.state != shown[slot]) {
            return mismatch(("the state of slot " + std::to_string(slot)).c_str(), static_cast<int>(cell.state),
                            static_cast<int>(shown[slot]));
        }
        // The reference holds only a placeholder 0 for a slot never written, so the value there is
        // not compared.
        if (cell.state != SlotState::NeverWritten && cell.value != slots[slot]) {
            return mismatch(("the value of slot " + std::to_string(slot)).c_str(), cell.value, slots[slot]);
        }
    }
    if (row.first != first || row.last != last || row.count != static_cast<std::int32_t>(elements.size())) {
        return "the row shows first " + std::to_string(row.first) + ", last " + std::to_string(row.last) + ", count " +
               std::to_string(row.count) + "; expected " + std::to_string(first) + ", " + std::to_string(last) + ", " +
               std::to_string(elements.size());
    }
    return std::nullopt;
}

std::string QueueModelCheck::expectedReport() const
{
    if (slots.empty()) {
        return "";
    }
    if (elements.empty()) {
        return std::string(ringqueue::textOf(ringqueue::Phrase::QueueEmpty).czech) + "\n";
    }
    // The catalogue's count line, with the reference's own numbers put in.
    const std::size_t count = elements.size();
    // The phrase must contain both placeholders, since replace throws when find returns npos.
    std::string report(ringqueue::textOf(ringqueue::Phrase::Contains).czech);
    report.replace(report.find("{0}"), 3, std::to_string(count));
    report.replace(report.find("{1}"), 3, std::to_string(slots.size() - count));
    report += "\n";
    // Lists the array in slot order, not queue order, including removed values and the 0 of
    // unwritten slots. With capacity 3, after putting 7 and 8 and one get, the count line gets 1
    // and 2 and the lines are 7, 8, 0.
    for (const std::int32_t slot : slots) {
        report += std::to_string(slot) + "\n";
    }
    return report;
}

Mismatch QueueModelCheck::compareState() const
{
    const ringqueue::CircularQueue::State state = ring.queue().state();
    const auto count = static_cast<std::int32_t>(elements.size());
    if (state.hasStorage != !slots.empty()) {
        return "storage presence differs";
    }
    // Without storage the fields are held to fixed values and not to the requested capacity, which
    // may be 0 or negative.
    if (slots.empty()) {
        if (state.capacity != -1 || state.first != -1 || state.last != -1 || state.count != 0) {
            return "a queue without storage changed its fields";
        }
        return std::nullopt;
    }
    if (state.capacity != capacity) {
        return mismatch("capacity", state.capacity, capacity);
    }
    if (state.count != count) {
        return mismatch("count", state.count, count);
    }
    if (state.first != first) {
        return mismatch("first", state.first, first);
    }
    if (state.last != last) {
        return mismatch("last", state.last, last);
    }
    // Invariants that hold whatever the history.
    if (state.count < 0 || state.count > state.capacity) {
        return "count outside 0 to capacity";
    }
    // Either position being -1 requires the other to be -1 and the count to be 0. Returning here
    // keeps -1 out of the range and distance checks below.
    if (state.first == -1 || state.last == -1) {
        if (state.first != state.last || state.count != 0) {
            return "only a queue that never held an element has no positions";
        }
        return std::nullopt;
    }
    if (state.first < 0 || state.first >= state.capacity || state.last < 0 || state.last >= state.capacity) {
        return "a position lies outside the array";
    }
    // The newest element sits count - 1 slots after the oldest; in a drained
    // queue, first has moved one past last.
    if (state.last != (state.first + state.count - 1 + state.capacity) % state.capacity) {
        // Adding the capacity keeps the remainder from going negative: with capacity 3, first 0
        // and count 0, the sum is 2, the slot last keeps when the final element was taken from the
        // end of the array.
        return "last is not count - 1 slots after first";
    }
    return std::nullopt;
}
