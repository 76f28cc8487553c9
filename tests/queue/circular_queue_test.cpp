/*
 * Runs a CircularQueue through two tables of cases and checks what comes out. In the first table a
 * scenario is a list of steps made by small builder functions, and checkStep carries out one step
 * at a time on a single queue, so an outcome depends on the steps before it. In the second table a
 * history brings a queue to some state, and the rules it announces there are compared with what
 * the next put and the next get really do. The put and the get run on separate queues with the
 * same history, since either one changes the state. One further test looks at flushing, and two
 * compile-time checks rule out copying.
 */
#include "circular_queue.h"
#include "messages.h"
#include "queue_events.h"

#include "case_name.h"
#include "collected_lines.h"
#include "console_capture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <ostream>
#include <string>
#include <type_traits>
#include <vector>

namespace {

using test_cases::operator<<;
using ringqueue::CircularQueue;

// One step of a scenario and what it must yield.
struct Step {
    // Holds changes nothing in the queue: it compares the positions and the count that the earlier
    // steps left behind.
    enum class Kind { Put, Get, Print, Holds };
    Kind kind;
    std::int32_t value;  // offered by Put; expected from an accepted Get
    bool accepted;       // expected result of Put or Get
    std::string printed; // expected output of Print
    std::int32_t first;  // expected positions and count for Holds
    std::int32_t last;
    std::int32_t count;
};

// The builders fill Step by position, so reordering its fields means changing every builder here.
// Fields that a kind does not use get a filler that checkStep does not read.
Step put(std::int32_t value)
{
    return {Step::Kind::Put, value, true, {}, 0, 0, 0};
}
Step putRefused(std::int32_t value)
{
    return {Step::Kind::Put, value, false, {}, 0, 0, 0};
}
Step got(std::int32_t value)
{
    return {Step::Kind::Get, value, true, {}, 0, 0, 0};
}
// The 0 is not an expected value: for a refused get, checkStep expects the caller's variable to
// keep what it held before.
Step getRefused()
{
    return {Step::Kind::Get, 0, false, {}, 0, 0, 0};
}
Step prints(std::string text)
{
    return {Step::Kind::Print, 0, true, std::move(text), 0, 0, 0};
}
Step holds(std::int32_t first, std::int32_t last, std::int32_t count)
{
    return {Step::Kind::Holds, 0, true, {}, first, last, count};
}

using Steps = std::vector<Step>;

// The step `make(value)` for every value from `from` to `to`, in order.
Steps each(std::int32_t from, std::int32_t to, Step (*make)(std::int32_t))
{
    Steps steps;
    // Both ends are included: each(0, 9, put) gives ten steps, and `from` above `to` gives none.
    // `to` must stay below the largest int32, because value is incremented once more before the
    // loop ends.
    for (std::int32_t value = from; value <= to; ++value) {
        steps.push_back(make(value));
    }
    return steps;
}

// The given runs of steps, one after another.
Steps inOrder(std::initializer_list<Steps> runs)
{
    Steps steps;
    for (const Steps& run : runs) {
        // The steps are copied, as the elements of an initializer_list are const and cannot be
        // moved from.
        steps.insert(steps.end(), run.begin(), run.end());
    }
    return steps;
}

struct Scenario {
    // Becomes the last part of the test's name through CaseName, so it must be unique in its table
    // and made of characters GoogleTest accepts there.
    const char* name;
    std::int32_t requestedCapacity;
    bool hasStorage;
    // Differs from the requested capacity when there is no storage: requests for 0 and for -5 both
    // report -1.
    std::int32_t capacity; // as the queue reports it
    std::vector<Step> steps;
};

// Must stay above `scenarios`, which copies it: objects with dynamic initialisation in one source
// file are initialised in the order of their definitions.
const std::string fullOfTen = "Obsahuje 10 objektu (volnych 0)\n0\n1\n2\n3\n4\n5\n6\n7\n8\n9\n";

// The positions alone do not tell full from empty: with ten slots, first 0 and last 9 go with
// count 10 after the puts and with count 0 after the gets. Printing follows the slots, not the age
// of the elements. With capacity 3, put 1, 2, 3, get 1, put 4 leaves 4 in slot 0, so the text
// lists 4, 2, 3 though 2 is the oldest. A removed value stays visible in its slot until it is
// overwritten, which is why the case drained mid ring prints 3, 2, 0, 0.
const std::vector<Scenario> scenarios = {
    {"Fresh", 10, true, 10, {holds(-1, -1, 0), prints("Fronta je prazdna\n"), getRefused(), holds(-1, -1, 0)}},
    {"FillToCapacityThenRefuse", 10, true, 10,
     inOrder({each(0, 9, put), {holds(0, 9, 10), putRefused(10), holds(0, 9, 10), prints(fullOfTen)}})},
    {"TenGetsInOrderThenRefuse", 10, true, 10,
     inOrder({each(0, 9, put),
              each(0, 9, got),
              {holds(0, 9, 0), getRefused(), holds(0, 9, 0), prints("Fronta je prazdna\n")}})},
    {"RefusalsAtFullAndAtEmptyChangeNothing",
     2,
     true,
     2,
     {put(1), put(2), holds(0, 1, 2), putRefused(3), holds(0, 1, 2), prints("Obsahuje 2 objektu (volnych 0)\n1\n2\n"),
      got(1), got(2), holds(0, 1, 0), getRefused(), holds(0, 1, 0)}},
    // The test allocator fills new arrays with a pattern, so the zeros here
    // come from the queue.
    {"PartlyFilledReportsFreeSlotsAndUnwrittenSlotsAsZero",
     4,
     true,
     4,
     {put(-7), put(5), holds(0, 1, 2), prints("Obsahuje 2 objektu (volnych 2)\n-7\n5\n0\n0\n")}},
    {"WrapAroundListsInStorageOrder",
     3,
     true,
     3,
     {put(1), put(2), put(3), got(1), put(4), holds(1, 0, 3), putRefused(5), holds(1, 0, 3),
      prints("Obsahuje 3 objektu (volnych 0)\n4\n2\n3\n"), got(2), got(3), got(4), holds(1, 0, 0), getRefused()}},
    {"DrainedMidRingRestartsAtSlotZero",
     4,
     true,
     4,
     {put(1), put(2), got(1), got(2), holds(2, 1, 0), put(3), holds(0, 0, 1),
      prints("Obsahuje 1 objektu (volnych 3)\n3\n2\n0\n0\n")}},
    {"DrainedOnFinalSlotRestartsAtSlotZero",
     3,
     true,
     3,
     {put(1), put(2), put(3), got(1), got(2), got(3), holds(0, 2, 0), put(4), holds(0, 0, 1),
      prints("Obsahuje 1 objektu (volnych 2)\n4\n2\n3\n"), got(4)}},
    {"CapacityOne",
     1,
     true,
     1,
     {put(7), holds(0, 0, 1), putRefused(8), prints("Obsahuje 1 objektu (volnych 0)\n7\n"), got(7), holds(0, 0, 0),
      getRefused(), put(9), holds(0, 0, 1), got(9)}},
    {"ExtremeValuesRoundTrip",
     2,
     true,
     2,
     {put(std::numeric_limits<std::int32_t>::min()), put(std::numeric_limits<std::int32_t>::max()),
      prints("Obsahuje 2 objektu (volnych 0)\n-2147483648\n2147483647\n"),
      got(std::numeric_limits<std::int32_t>::min()), got(std::numeric_limits<std::int32_t>::max())}},
    {"CapacityZeroHasNoStorage", 0, false, -1, {putRefused(1), getRefused(), prints(""), holds(-1, -1, 0)}},
    {"NegativeCapacityHasNoStorage", -5, false, -1, {putRefused(1), getRefused(), prints(""), holds(-1, -1, 0)}},
};

class CircularQueueScenario : public testing::TestWithParam<Scenario> {};

// Applies one step to the queue and checks what it yields.
void checkStep(CircularQueue& queue, const Step& step)
{
    switch (step.kind) {
    case Step::Kind::Put:
        EXPECT_EQ(queue.put(step.value), step.accepted);
        break;
    case Step::Kind::Get: {
        // A marker given to get, so that a refused get which still writes to its argument is
        // noticed.
        constexpr std::int32_t untouched = 424242;
        std::int32_t value = untouched;
        EXPECT_EQ(queue.get(value), step.accepted);
        EXPECT_EQ(value, step.accepted ? step.value : untouched);
        break;
    }
    case Step::Kind::Print: {
        // Made anew for this step, so it holds only the text of this print, and std::cout is
        // restored when the case's scope ends.
        ConsoleCapture console;
        queue.print();
        EXPECT_EQ(console.text(), step.printed);
        // The same lines from the report as a value, worded in Czech.
        CollectedLines reported;
        ringqueue::CzechLines czech(reported);
        ringqueue::sayReport(ringqueue::reportOf(queue), czech);
        EXPECT_EQ(reported.text, step.printed);
        break;
    }
    case Step::Kind::Holds: {
        const CircularQueue::State state = queue.state();
        EXPECT_EQ(state.first, step.first);
        EXPECT_EQ(state.last, step.last);
        EXPECT_EQ(state.count, step.count);
        break;
    }
    }
}

TEST_P(CircularQueueScenario, EveryStepYieldsWhatItMust)
{
    const Scenario& scenario = GetParam();
    CircularQueue queue(scenario.requestedCapacity);
    // Checked before the first step, so a wrong construction shows up apart from the steps that
    // would fail because of it.
    EXPECT_EQ(queue.state().hasStorage, scenario.hasStorage);
    EXPECT_EQ(queue.state().capacity, scenario.capacity);
    for (std::size_t index = 0; index < scenario.steps.size(); ++index) {
        // Adds the index to failures reported inside checkStep. It counts from 0 through the
        // joined list: after each(0, 9, put) the next step is number 10. The checks are EXPECTs,
        // so later steps still run after a failure.
        SCOPED_TRACE("step " + std::to_string(index));
        checkStep(queue, scenario.steps[index]);
    }
}

INSTANTIATE_TEST_SUITE_P(Scenarios, CircularQueueScenario, testing::ValuesIn(scenarios), CaseName());

TEST(CircularQueuePrint, FlushesEveryLineAsItIsWritten)
{
    CircularQueue queue(3);
    ASSERT_TRUE(queue.put(11));
    ConsoleCapture console;
    queue.print();
    // Fatal, and placed first, because with no output at all the flush check below would pass with
    // nothing to examine. The four lines end at offsets 31, 34, 36 and 38, and a flush must have
    // been recorded at each of them.
    ASSERT_EQ(console.text(), "Obsahuje 1 objektu (volnych 2)\n11\n0\n0\n");
    EXPECT_EQ(console.unflushedLineEnds(), std::vector<std::size_t>{});
}

// The rules of the ring, seen from states reached by a history: the rule
// the next put and the next get announce, the slots held, and then that the
// put and the get really do what their rule says, and that their events say
// so (the rule, the slot written or taken from, the value).
struct RuleCase {
    const char* name;
    std::int32_t capacity;
    // As 0 stands for a get, a history cannot put the value 0.
    std::vector<std::int32_t> history; // a value to put, or 0 for a get
    CircularQueue::Rule putRule;
    CircularQueue::Rule getRule;
    // The order does not matter, since the test only searches it; {2, 0} merely follows the age of
    // the elements.
    std::vector<std::int32_t> held; // the slots holding elements
};

using Rule = CircularQueue::Rule;

// FirstOnTheFinalSlot, traced: 1, 2, 3 fill slots 0 to 2, two gets move first to slot 2, and 4
// wraps into slot 0. The next put therefore goes to slot 1, while the next get takes slot 2 and
// wraps. An empty queue comes before wrapping: once drained with last on the final slot, the put
// rule is PutIntoEmpty. With capacity 1, slot 0 is also the final slot, so its get wraps.
const std::vector<RuleCase> ruleCases = {
    {"Fresh", 3, {}, Rule::PutIntoEmpty, Rule::GetRefusedEmpty, {}},
    {"OneElement", 3, {1}, Rule::PutIntoNextSlot, Rule::GetAdvances, {0}},
    {"Full", 3, {1, 2, 3}, Rule::PutRefusedFull, Rule::GetAdvances, {0, 1, 2}},
    {"LastOnTheFinalSlotWithRoomAtTheFront", 3, {1, 2, 3, 0}, Rule::PutWrapsToSlotZero, Rule::GetAdvances, {1, 2}},
    {"FirstOnTheFinalSlot", 3, {1, 2, 3, 0, 0, 4}, Rule::PutIntoNextSlot, Rule::GetWrapsToSlotZero, {2, 0}},
    {"DrainedWithLastOnTheFinalSlot", 3, {1, 2, 3, 0, 0, 0}, Rule::PutIntoEmpty, Rule::GetRefusedEmpty, {}},
    {"DrainedMidRing", 4, {1, 2, 0, 0}, Rule::PutIntoEmpty, Rule::GetRefusedEmpty, {}},
    {"CapacityOneFull", 1, {7}, Rule::PutRefusedFull, Rule::GetWrapsToSlotZero, {0}},
    {"WithoutStorage", 0, {}, Rule::PutRefusedFull, Rule::GetRefusedEmpty, {}},
};

class CircularQueueRule : public testing::TestWithParam<RuleCase> {};

// A queue in the state that `history` leads to.
void replay(CircularQueue& queue, const std::vector<std::int32_t>& history)
{
    for (const std::int32_t step : history) {
        std::int32_t value = 0;
        // Each operation of a history must be accepted, or the case would start from another state
        // than it describes. ASSERT_TRUE works here because the function returns void, and a
        // failure leaves only this function, not the test that called it.
        ASSERT_TRUE(step != 0 ? queue.put(step) : queue.get(value));
    }
}

TEST_P(CircularQueueRule, StateNamesTheRuleAndTheOperationFollowsIt)
{
    const RuleCase& ruleCase = GetParam();
    CircularQueue queue(ruleCase.capacity);
    replay(queue, ruleCase.history);
    EXPECT_EQ(queue.putRule(), ruleCase.putRule);
    EXPECT_EQ(queue.getRule(), ruleCase.getRule);
    const CircularQueue::State state = queue.state();
    // Goes one slot beyond each end, where nothing may be held: capacity 3 tries -1 to 3. Without
    // storage the capacity is -1, and max still lets the loop try -1 and 0.
    for (std::int32_t slot = -1; slot <= std::max(state.capacity, 0); ++slot) {
        const bool held = std::find(ruleCase.held.begin(), ruleCase.held.end(), slot) != ruleCase.held.end();
        EXPECT_EQ(queue.holds(slot), held) << "slot " << slot;
    }

    const CircularQueue::State beforePut = queue.state();
    const ringqueue::PutEvent putEvent = ringqueue::tryPut(queue, 99);
    const bool stored = putEvent.accepted;
    const CircularQueue::State afterPut = queue.state();
    EXPECT_EQ(putEvent.rule, ruleCase.putRule);
    EXPECT_EQ(putEvent.value, 99);
    // An accepted put names the slot that has become last; a refused one names -1.
    EXPECT_EQ(putEvent.slot, stored ? afterPut.last : -1);
    switch (ruleCase.putRule) {
    case Rule::PutRefusedFull:
        EXPECT_FALSE(stored);
        EXPECT_EQ(afterPut.count, beforePut.count);
        break;
    // Position 0 is expected whatever the drained queue had reached; in DrainedMidRing it stood at
    // first 2, last 1.
    case Rule::PutIntoEmpty:
        EXPECT_TRUE(stored);
        EXPECT_EQ(afterPut.first, 0);
        EXPECT_EQ(afterPut.last, 0);
        break;
    case Rule::PutWrapsToSlotZero:
        EXPECT_TRUE(stored);
        EXPECT_EQ(beforePut.last, beforePut.capacity - 1);
        EXPECT_EQ(afterPut.last, 0);
        break;
    // Stands for PutIntoNextSlot, the one put rule without a case of its own.
    default:
        EXPECT_TRUE(stored);
        EXPECT_EQ(afterPut.last, beforePut.last + 1);
        break;
    }

    // The first queue may now hold 99, which would turn the refused get of the Fresh case into an
    // accepted one.
    CircularQueue again(ruleCase.capacity);
    replay(again, ruleCase.history);
    const CircularQueue::State beforeGet = again.state();
    // Read before the get moves first on. Without held elements nothing is indexed, as first can
    // be -1 then, and 0 is the value expected in the event of a refused get.
    const std::int32_t oldest = ruleCase.held.empty() ? 0 : again.slots()[beforeGet.first];
    const ringqueue::GetEvent getEvent = ringqueue::tryGet(again);
    const bool taken = getEvent.accepted;
    const CircularQueue::State afterGet = again.state();
    EXPECT_EQ(getEvent.rule, ruleCase.getRule);
    EXPECT_EQ(getEvent.slot, taken ? beforeGet.first : -1);
    EXPECT_EQ(getEvent.value, oldest);
    switch (ruleCase.getRule) {
    case Rule::GetRefusedEmpty:
        EXPECT_FALSE(taken);
        break;
    case Rule::GetWrapsToSlotZero:
        EXPECT_TRUE(taken);
        EXPECT_EQ(beforeGet.first, beforeGet.capacity - 1);
        EXPECT_EQ(afterGet.first, 0);
        break;
    // Stands for GetAdvances, which also covers taking the only element: in OneElement first moves
    // from 0 to 1.
    default:
        EXPECT_TRUE(taken);
        EXPECT_EQ(afterGet.first, beforeGet.first + 1);
        break;
    }
}

INSTANTIATE_TEST_SUITE_P(States, CircularQueueRule, testing::ValuesIn(ruleCases), CaseName());

// Checked while compiling, so a copyable queue stops the build before a test can run.
static_assert(!std::is_copy_constructible_v<CircularQueue>, "the queue owns its array and must not be copied");
static_assert(!std::is_copy_assignable_v<CircularQueue>, "the queue owns its array and must not be assigned");

} // namespace
