#include "ring_trace.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

namespace {

using ringqueue::Operation;
using ringqueue::RingTrace;
using ringqueue::SlotState;
using ringqueue::TraceRow;

Operation put(std::int32_t value)
{
    return {Operation::Kind::Put, value};
}

// Keeps the last line handed to it.
class LastLine final : public ringqueue::LineSink {
public:
    void line(std::string_view text) override { last = text; }
    std::string last;
};

// A ring larger than a row can show has no storage: every put is refused
// and no row holds a slot, however many puts it is given.
TEST(RingTraceBounds, ACapacityAboveTheLargestGivesAQueueWithoutStorage)
{
    RingTrace trace(ringqueue::largestCapacity + 1);
    EXPECT_FALSE(trace.queue().state().hasStorage);
    for (std::int32_t value = 0; value <= ringqueue::largestCapacity; ++value) {
        const TraceRow row = trace.apply(put(value));
        ASSERT_FALSE(row.accepted) << "put " << value;
        ASSERT_EQ(row.capacity, 0);
    }
}

// The largest ring, full of the widest values: every slot is held and the
// whole row, up to its count field, fits in one line.
TEST(RingTraceBounds, TheLargestRingOfTheWidestValuesFitsInARow)
{
    RingTrace trace(ringqueue::largestCapacity);
    constexpr std::int32_t widest = std::numeric_limits<std::int32_t>::min();
    TraceRow row;
    for (std::int32_t slot = 0; slot <= ringqueue::largestCapacity; ++slot) {
        row = trace.apply(put(widest));
    }
    EXPECT_FALSE(row.accepted);
    ASSERT_EQ(row.capacity, ringqueue::largestCapacity);
    for (const ringqueue::TraceSlot& slot : row.slots) {
        EXPECT_EQ(slot.state, SlotState::Held);
        EXPECT_EQ(slot.value, widest);
    }
    LastLine text;
    ringqueue::writeRow(row, ringqueue::widthOf(widest), text);
    const std::string cell = " -2147483648 |";
    EXPECT_EQ(text.last.rfind("put -2147483648 refused", 0), 0U);
    EXPECT_NE(text.last.find("[" + cell), std::string::npos);
    EXPECT_EQ(text.last.substr(text.last.size() - 31), " -2147483648 ]     0   63    64");
}

// A removed value stays in its slot; a slot no put reached is never
// written, also after the queue drains and starts again at slot 0.
TEST(RingTraceRows, SlotsShowHeldRemovedAndNeverWrittenValues)
{
    RingTrace trace(4);
    static_cast<void>(trace.apply(put(5)));
    static_cast<void>(trace.apply(put(6)));
    static_cast<void>(trace.apply({Operation::Kind::Get, 0}));
    static_cast<void>(trace.apply({Operation::Kind::Get, 0}));
    const TraceRow row = trace.apply(put(7));
    EXPECT_EQ(row.rule, ringqueue::CircularQueue::Rule::PutIntoEmpty);
    EXPECT_EQ(row.slots[0].state, SlotState::Held);
    EXPECT_EQ(row.slots[0].value, 7);
    EXPECT_EQ(row.slots[1].state, SlotState::Removed);
    EXPECT_EQ(row.slots[1].value, 6);
    EXPECT_EQ(row.slots[2].state, SlotState::NeverWritten);
    EXPECT_EQ(row.slots[3].state, SlotState::NeverWritten);
}

} // namespace

namespace {

// Cells asked for narrower than a row's values are widened to them: a
// removed 12345 written with cells of one digit once never returned.
TEST(TraceRowText, CellsTooNarrowForTheValuesAreWidened)
{
    RingTrace trace(2);
    (void)trace.apply(put(12345));
    const TraceRow row = trace.apply({Operation::Kind::Get, 0});
    LastLine narrow;
    ringqueue::writeRow(row, 1, narrow);
    LastLine wide;
    ringqueue::writeRow(row, ringqueue::widthOf(12345), wide);
    EXPECT_EQ(narrow.last, wide.last);
    EXPECT_NE(narrow.last.find("[(12345)|     . ]"), std::string::npos) << narrow.last;
}

// A row rebuilt from a row shows the same ring, and the next operation on
// it does what it did on the original.
TEST(RingTraceRebuild, TheRebuiltRingContinuesAsTheOriginal)
{
    RingTrace original(3);
    const std::vector<Operation> history = {put(1),
                                            put(2),
                                            put(3),
                                            {Operation::Kind::Get, 0},
                                            put(4),
                                            {Operation::Kind::Get, 0},
                                            {Operation::Kind::Get, 0}};
    TraceRow row;
    for (const Operation& operation : history) {
        row = original.apply(operation);
    }
    RingTrace rebuilt(row);
    const TraceRow expected = original.apply(put(5));
    const TraceRow again = rebuilt.apply(put(5));
    EXPECT_EQ(again.first, expected.first);
    EXPECT_EQ(again.last, expected.last);
    EXPECT_EQ(again.count, expected.count);
    EXPECT_EQ(again.slot, expected.slot);
    for (std::size_t slot = 0; slot < 3; ++slot) {
        EXPECT_EQ(again.slots[slot].value, expected.slots[slot].value) << slot;
        EXPECT_EQ(again.slots[slot].state, expected.slots[slot].state) << slot;
    }
}

} // namespace
