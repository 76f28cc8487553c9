/*
 * Predicts what each design of the ring must do and holds the real ring to it, step by step.
 * modelOf picks a model by the design's name; the models only read the shared state (elements,
 * slots, counters) and derive the next slot, the fields and the room from it. DesignModelCheck
 * alone changes that state: for a put or get it predicts, runs the operation through the trace,
 * compares the result, updates the model and then compares the whole row. Prediction has to come
 * before the update and the row after it, since both read the same counters.
 */
#include "design_model.h"

#include "catalogue.h"
#include "collected_lines.h"
#include "messages.h"

#include <algorithm>
#include <sstream>

namespace {

using ringqueue::RingField;
using ringqueue::RingFields;
using ringqueue::SlotState;
using ringqueue::TraceRow;

// The count design, this project's queue: room for as many elements as
// slots; a put into an empty queue goes to slot 0, any other to the slot
// after the last one written, round the ring.
class CountModel final : public DesignModel {
public:
    using DesignModel::DesignModel;
    std::optional<std::int32_t> putSlot() const override
    {
        if (elements.size() == slots.size()) {
            return std::nullopt;
        }
        // With three slots and the last put in slot 2, the next goes to (2 + 1) % 3 = 0. An empty
        // queue gives 0 wherever the last put went.
        return elements.empty() ? 0 : (lastSlot + 1) % capacity;
    }
    RingFields fields() const override
    {
        // A drained queue's first stands one past its last.
        const std::int32_t first =
            !elements.empty() ? elements.front().slot : (puts == 0 ? -1 : (lastSlot + 1) % capacity);
        // The closing number says how many fields are filled in; compareFields reads no further
        // than that.
        return {{{{"first", first}, {"last", lastSlot}, {"count", static_cast<std::int32_t>(elements.size())}}}, 3};
    }
    std::int32_t room() const override { return capacity - static_cast<std::int32_t>(elements.size()); }
};

// One slot kept empty: at most n - 1 elements, the k-th put in slot k mod
// n, and the indexes count the puts and the gets round the ring.
class OneSlotEmptyModel final : public DesignModel {
public:
    using DesignModel::DesignModel;
    std::optional<std::int32_t> putSlot() const override
    {
        // With a capacity of 1 the limit is 0, so every put is refused.
        if (static_cast<std::int32_t>(elements.size()) >= capacity - 1) {
            return std::nullopt;
        }
        return puts % capacity;
    }
    // The two indexes are equal exactly when the queue is empty: at most n - 1 elements are held,
    // so next never catches up with first from behind.
    RingFields fields() const override { return {{{{"first", gets % capacity}, {"next", puts % capacity}}}, 2}; }
    std::int32_t room() const override { return capacity - 1 - static_cast<std::int32_t>(elements.size()); }
};

// A full flag: as many elements as slots, the k-th put in slot k mod n,
// and the flag set exactly when every slot holds an element.
class FullFlagModel final : public DesignModel {
public:
    using DesignModel::DesignModel;
    std::optional<std::int32_t> putSlot() const override
    {
        if (elements.size() == slots.size()) {
            return std::nullopt;
        }
        return puts % capacity;
    }
    RingFields fields() const override
    {
        const bool full = elements.size() == slots.size();
        // Here first and next are equal both when the queue is empty and when it is full, and the
        // flag tells the two apart. The third value, true, marks the field as a flag, which
        // compareFields checks too.
        return {{{{"first", gets % capacity}, {"next", puts % capacity}, {"full", full ? 1 : 0, true}}}, 3};
    }
    std::int32_t room() const override { return capacity - static_cast<std::int32_t>(elements.size()); }
};

// The drifting array: the k-th put in slot k, and no more than n puts ever.
class DriftingArrayModel final : public DesignModel {
public:
    using DesignModel::DesignModel;
    std::optional<std::int32_t> putSlot() const override
    {
        // Gets don't count here: on two slots, put, put, get leaves puts at 2, and the next put is
        // refused though only one element is held.
        if (puts == capacity) {
            return std::nullopt;
        }
        return puts;
    }
    // No remainder is taken, so both indexes can reach the capacity, one past the last slot.
    RingFields fields() const override { return {{{{"first", gets}, {"next", puts}}}, 2}; }
    // A get doesn't raise the room, since its slot is never used again.
    std::int32_t room() const override { return capacity - puts; }
};

Mismatch mismatch(const std::string& what, long long actual, long long expected)
{
    std::ostringstream text;
    text << what << " is " << actual << ", expected " << expected;
    return text.str();
}

Mismatch compareFields(const RingFields& actual, const RingFields& expected)
{
    // Checked first, so that the loop reads only fields both sides have filled in. Fields are
    // matched by position, so their order matters as well as their names.
    if (actual.count != expected.count) {
        return mismatch("the number of fields", static_cast<long long>(actual.count),
                        static_cast<long long>(expected.count));
    }
    for (std::size_t index = 0; index < expected.count; ++index) {
        const RingField& shown = actual.fields[index];
        const RingField& wanted = expected.fields[index];
        if (shown.name != wanted.name || shown.isFlag != wanted.isFlag) {
            return "field " + std::to_string(index) + " is " + std::string(shown.name) + ", expected " +
                   std::string(wanted.name);
        }
        if (shown.value != wanted.value) {
            return mismatch(std::string(wanted.name), shown.value, wanted.value);
        }
    }
    return std::nullopt;
}

} // namespace

// The slot count must be positive: it becomes an unsigned size, and some models take remainders by
// it before any put. Slots start at 0, the value expected of a slot never written. The size of
// slots can be used for written because slots is declared before it.
DesignModel::DesignModel(std::int32_t slotCount)
    : capacity(slotCount), slots(static_cast<std::size_t>(slotCount), 0), written(slots.size(), false)
{
}

std::unique_ptr<DesignModel> modelOf(std::string_view name, std::int32_t capacity)
{
    if (name == "count") {
        return std::make_unique<CountModel>(capacity);
    }
    if (name == "one-slot-empty") {
        return std::make_unique<OneSlotEmptyModel>(capacity);
    }
    if (name == "full-flag") {
        return std::make_unique<FullFlagModel>(capacity);
    }
    if (name == "drifting-array") {
        return std::make_unique<DriftingArrayModel>(capacity);
    }
    return nullptr;
}

// Members are built in the order they are declared, so console is there before trace is, whatever
// the order written here.
DesignModelCheck::DesignModelCheck(const ringqueue::Design& design, std::int32_t capacity)
    : trace(design, capacity), model(modelOf(design.name, capacity))
{
}

Mismatch DesignModelCheck::apply(Operation operation)
{
    // A missing model or ring counts as a difference, so a design that can't be checked doesn't
    // pass as one that agrees.
    if (model == nullptr || trace.ring() == nullptr) {
        return "no model, or no ring, for this design";
    }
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

Mismatch DesignModelCheck::applyPut()
{
    // The number moves on even if the put is refused, so a refused value that turns up later can't
    // be mistaken for an accepted one.
    const std::int32_t value = nextValue++;
    steps += "put(" + std::to_string(value) + ") ";
    const std::optional<std::int32_t> slot = model->putSlot();
    const TraceRow row = trace.apply({ringqueue::Operation::Kind::Put, value});
    if (!console.takeText().empty()) {
        return "put wrote to the console";
    }
    if (row.kind != TraceRow::Kind::Put || row.value != value || row.accepted != slot.has_value()) {
        return slot ? "put refused with room left, or its row is wrong" : "put accepted, or its row is wrong";
    }
    // These must change together, since putSlot, fields and compareRow read them as one state. A
    // refused put changes none of them, so the row compared below must then show the ring as it
    // was.
    if (slot) {
        const auto index = static_cast<std::size_t>(*slot);
        model->slots[index] = value;
        model->written[index] = true;
        model->elements.push_back({value, *slot});
        ++model->puts;
        model->lastSlot = *slot;
    }
    // A refused put is expected to report slot -1.
    if (row.slot != slot.value_or(-1)) {
        return mismatch("the slot put wrote", row.slot, slot.value_or(-1));
    }
    return compareRow(row);
}

Mismatch DesignModelCheck::applyGet()
{
    steps += "get ";
    // All the designs share this rule: a get succeeds whenever an element is held.
    const bool accepted = !model->elements.empty();
    const TraceRow row = trace.apply({ringqueue::Operation::Kind::Get, 0});
    if (!console.takeText().empty()) {
        return "get wrote to the console";
    }
    if (row.kind != TraceRow::Kind::Get || row.accepted != accepted) {
        return accepted ? "get refused from a queue with elements" : "get accepted from an empty queue";
    }
    if (accepted) {
        const DesignModel::Element oldest = model->elements.front();
        if (row.value != oldest.value) {
            return mismatch("the value taken out", row.value, oldest.value);
        }
        if (row.slot != oldest.slot) {
            return mismatch("the slot get took from", row.slot, oldest.slot);
        }
        // slots and written are left alone: taking an element out doesn't wipe its slot, and
        // compareRow goes on expecting the old value there, now as removed.
        model->elements.pop_front();
        ++model->gets;
    } else if (row.slot != -1) {
        return mismatch("the slot of a refused get", row.slot, -1);
    }
    return compareRow(row);
}

Mismatch DesignModelCheck::applyPrint()
{
    steps += "print ";
    const std::string expected = expectedReport();
    // The report is checked by two routes against the same text: what print puts on the console,
    // then the lines sayReport makes of the ring's report.
    trace.ring()->print();
    const std::string printed = console.takeText();
    if (printed != expected) {
        return "print wrote\n" + printed + "expected\n" + expected;
    }
    CollectedLines reported;
    ringqueue::CzechLines czech(reported);
    ringqueue::sayReport(trace.ring()->report(), czech);
    if (reported.text != expected) {
        return "the report's lines were\n" + reported.text + "expected\n" + expected;
    }
    const TraceRow row = trace.apply({ringqueue::Operation::Kind::Print, 0});
    if (row.kind != TraceRow::Kind::Print || row.slot != -1) {
        return "the row of print is not a print without a slot";
    }
    // The model hasn't changed during a print, so this also shows that printing left the ring's
    // slots and fields as they were.
    return compareRow(row);
}

// Every slot of the row, and the fields.
Mismatch DesignModelCheck::compareRow(const TraceRow& row) const
{
    // Has to agree before the loop, which indexes the row's slots by the model's number of slots.
    if (row.capacity != model->capacity) {
        return mismatch("the row's number of slots", row.capacity, model->capacity);
    }
    for (std::size_t slot = 0; slot < model->slots.size(); ++slot) {
        const bool held =
            std::any_of(model->elements.begin(), model->elements.end(), [slot](const DesignModel::Element& element) {
                return static_cast<std::size_t>(element.slot) == slot;
            });
        // On two slots, put(1) then get leaves slot 0 written but not held, so removed with value
        // 1, while slot 1 is never written with value 0.
        const SlotState expected =
            held ? SlotState::Held : (model->written[slot] ? SlotState::Removed : SlotState::NeverWritten);
        const ringqueue::TraceSlot cell = row.slots[slot];
        if (cell.state != expected) {
            return mismatch("the state of slot " + std::to_string(slot), static_cast<int>(cell.state),
                            static_cast<int>(expected));
        }
        if (cell.value != model->slots[slot]) {
            return mismatch("the value of slot " + std::to_string(slot), cell.value, model->slots[slot]);
        }
    }
    return compareFields(trace.fields(), model->fields());
}

std::string DesignModelCheck::expectedReport() const
{
    // An empty queue reports a single line and lists no slots, even if some still hold removed
    // values.
    if (model->elements.empty()) {
        return std::string(ringqueue::textOf(ringqueue::Phrase::QueueEmpty).czech) + "\n";
    }
    std::string report(ringqueue::textOf(ringqueue::Phrase::Contains).czech);
    // Both placeholders must be in the phrase, as replace throws when find comes back without a
    // position. The first takes the number of elements, the second the room by the design's own
    // rule.
    report.replace(report.find("{0}"), 3, std::to_string(model->elements.size()));
    report.replace(report.find("{1}"), 3, std::to_string(model->room()));
    report += "\n";
    // Lists every slot in slot order, not the elements in queue order. In the count design on two
    // slots, put(1), put(2), get still lists 1 and then 2.
    for (const std::int32_t value : model->slots) {
        report += std::to_string(value) + "\n";
    }
    return report;
}
