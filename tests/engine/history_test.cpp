// The session's history on its own: its rows against a queue that ran the
// same operations, an operation at an earlier step and the Undo right after
// it, New queue and its Undo, Undo step by step, and the limit.

#include "history.h"

#include "case_name.h"
#include "collected_lines.h"
#include "operations_of.h"

#include "demonstration_script.h"
#include "operation.h"
#include "parser.h"
#include "ring_trace.h"
#include "trace_row.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace {

using test_cases::operator<<;
using ringqueue::History;
using ringqueue::Operation;
using ringqueue::Step;
using ringqueue::Undone;

Operation operationOf(std::string_view words)
{
    return operationsOf(words).at(0);
}

// A step as text, everything it holds: the operation's words, the row's
// line as queue-trace writes it, its rule, slot and value, and the widest
// value put so far.
std::string shown(const Operation& operation, const ringqueue::TraceRow& row, std::size_t valueWidth)
{
    CollectedLines line;
    ringqueue::writeRow(row, 11, line);
    std::string text(ringqueue::operationWord(operation.kind));
    text += " " + std::to_string(operation.value) + " | " + line.text;
    text += row.hasRule ? ringqueue::ruleName(row.rule) : "no rule";
    text += ", slot " + std::to_string(row.slot) + ", value " + std::to_string(row.value);
    text += ", capacity " + std::to_string(row.capacity) + ", width " + std::to_string(valueWidth);
    return text;
}

// Every step of the history.
std::vector<std::string> stepsOf(const History& history)
{
    std::vector<std::string> steps;
    for (std::size_t index = 0; index <= history.steps(); ++index) {
        const Step& step = history.step(index);
        steps.push_back(shown(step.operation, step.row, step.valueWidth));
    }
    return steps;
}

// The steps of a queue that ran `operations` one after another.
std::vector<std::string> replayed(std::int32_t capacity, const std::vector<Operation>& operations)
{
    ringqueue::RingTrace ring(capacity);
    std::size_t widest = 1;
    std::vector<std::string> steps = {shown({}, ring.fresh(), widest)};
    for (const Operation& operation : operations) {
        if (operation.kind == Operation::Kind::Put) {
            widest = std::max(widest, ringqueue::widthOf(operation.value));
        }
        steps.push_back(shown(operation, ring.apply(operation), widest));
    }
    return steps;
}

// A history of `capacity` that ran `operations` one at a time, as the page
// runs them; on the heap, for its size.
std::unique_ptr<History> historyOf(std::int32_t capacity, const std::vector<Operation>& operations)
{
    auto history = std::make_unique<History>();
    history->begin(capacity);
    for (const Operation& operation : operations) {
        const ringqueue::Operated operated = history->operate(operation, history->steps());
        if (!operated.done || operated.dropped != 0) {
            throw std::logic_error("an operation at the newest step was refused or set steps aside");
        }
    }
    return history;
}

std::vector<Operation> joined(std::vector<Operation> operations, const Operation& last)
{
    operations.push_back(last);
    return operations;
}

TEST(HistoryFresh, IsAFreshQueueOfTheDemonstrationsCapacityWithNothingToUndo)
{
    const auto history = std::make_unique<History>();
    EXPECT_EQ(history->capacity(), ringqueue::demonstrationCapacity);
    EXPECT_EQ(history->steps(), 0U);
    EXPECT_FALSE(history->undoable());
    EXPECT_EQ(stepsOf(*history), replayed(ringqueue::demonstrationCapacity, {}));
    EXPECT_EQ(history->undo().kind, Undone::Kind::Nothing);
    EXPECT_EQ(history->steps(), 0U);
}

// Operations at the newest step, each kept as its row: the rows are those of
// a queue that ran them all, and the cells are as wide as the widest value
// put and the highest slot's index.
struct RunCase {
    std::string name;
    std::int32_t capacity;
    std::string operations;
    std::size_t digits;
};

const std::vector<RunCase> runCases = {
    {"WrapsDrainsAndStartsAgainAtSlotZero", 3, "put 1 put 2 put 3 put 4 get put 5 print get get get get put 6 print",
     1},
    {"AWiderValueWidensTheCells", 4, "put 1 put -100000 get print", 7},
    {"ARefusedPutWidensThemToo", 1, "put 1 put 123456", 6},
    {"SlotIndicesWiderThanTheValues", 64, "put 1 put 2 get", 2},
};

class HistoryRun : public testing::TestWithParam<RunCase> {};

TEST_P(HistoryRun, KeepsTheRowsOfAQueueThatRanEveryOperation)
{
    const RunCase& run = GetParam();
    const std::vector<Operation> operations = operationsOf(run.operations);
    const auto history = historyOf(run.capacity, operations);
    EXPECT_EQ(history->capacity(), run.capacity);
    EXPECT_EQ(history->steps(), operations.size());
    EXPECT_EQ(stepsOf(*history), replayed(run.capacity, operations));
    EXPECT_EQ(history->digits(), run.digits);
    EXPECT_TRUE(history->undoable());
}

INSTANTIATE_TEST_SUITE_P(Operations, HistoryRun, testing::ValuesIn(runCases), CaseName());

// An operation after step `from` of a history: from an earlier step it sets
// the later steps aside and follows from that step's queue; from the newest
// step, or any step past it, it is an operation at the newest step. Either
// way the Undo right after gives back the history as it was, and the Undo
// after that takes back its newest step as usual.
struct ContinueCase {
    std::string name;
    std::size_t from;
    std::size_t dropped;
    std::string after; // the operations the history holds afterwards
};

constexpr std::int32_t continuedCapacity = 3;
constexpr std::string_view continuedHistory = "put 1 put 2 put 3 get";
constexpr std::string_view continuingOperation = "put 9";

const std::vector<ContinueCase> continueCases = {
    {"FromAnEarlierStep", 2, 2, "put 1 put 2 put 9"},
    {"FromTheStepJustBeforeTheNewest", 3, 1, "put 1 put 2 put 3 put 9"},
    {"FromTheFreshQueue", 0, 4, "put 9"},
    {"FromTheNewestStep", 4, 0, "put 1 put 2 put 3 get put 9"},
    {"FromTheStepPastTheNewest", 5, 0, "put 1 put 2 put 3 get put 9"},
    {"FromFarPastTheNewest", std::numeric_limits<std::size_t>::max(), 0, "put 1 put 2 put 3 get put 9"},
};

class HistoryContinue : public testing::TestWithParam<ContinueCase> {};

TEST_P(HistoryContinue, SetsTheLaterStepsAsideForTheUndoRightAfter)
{
    const ContinueCase& continued = GetParam();
    const std::vector<Operation> before = operationsOf(continuedHistory);
    const auto history = historyOf(continuedCapacity, before);
    const std::vector<std::string> stepsBefore = stepsOf(*history);

    const ringqueue::Operated operated = history->operate(operationOf(continuingOperation), continued.from);
    EXPECT_TRUE(operated.done);
    EXPECT_EQ(operated.dropped, continued.dropped);
    const std::vector<Operation> after = operationsOf(continued.after);
    EXPECT_EQ(history->steps(), after.size());
    EXPECT_EQ(stepsOf(*history), replayed(continuedCapacity, after));
    EXPECT_TRUE(history->undoable());

    const Undone undone = history->undo();
    EXPECT_EQ(undone.kind, continued.dropped > 0 ? Undone::Kind::BroughtBack : Undone::Kind::StepBack);
    EXPECT_EQ(undone.restored, continued.dropped);
    EXPECT_EQ(stepsOf(*history), stepsBefore);
    // The queue goes on as one that ran the history before.
    EXPECT_TRUE(history->operate(operationOf("get"), history->steps()).done);
    EXPECT_EQ(stepsOf(*history), replayed(continuedCapacity, joined(before, operationOf("get"))));
    EXPECT_EQ(history->undo().kind, Undone::Kind::StepBack);
    EXPECT_EQ(history->undo().kind, Undone::Kind::StepBack);
    EXPECT_EQ(history->steps(), before.size() - 1);
}

INSTANTIATE_TEST_SUITE_P(Steps, HistoryContinue, testing::ValuesIn(continueCases), CaseName());

// What is set aside is brought back by the Undo right after the change
// only: an operation after it, or a new session, forgets it.
TEST(HistoryContinue, WhatIsSetAsideIsForgottenByTheNextChange)
{
    const auto history = historyOf(continuedCapacity, operationsOf(continuedHistory));
    ASSERT_EQ(history->operate(operationOf("put 9"), 1).dropped, 3U);
    ASSERT_TRUE(history->operate(operationOf("get"), history->steps()).done);
    EXPECT_EQ(history->undo().kind, Undone::Kind::StepBack);
    EXPECT_EQ(history->undo().kind, Undone::Kind::StepBack);
    EXPECT_EQ(stepsOf(*history), replayed(continuedCapacity, operationsOf("put 1")));

    ASSERT_EQ(history->operate(operationOf("put 8"), 0).dropped, 1U);
    history->begin(5);
    EXPECT_FALSE(history->undoable());
    EXPECT_EQ(history->undo().kind, Undone::Kind::Nothing);
    EXPECT_EQ(stepsOf(*history), replayed(5, {}));
}

// New queue sets the whole session aside: the Undo right after brings back
// its capacity and every step, and the queue goes on from its newest.
struct ReplaceCase {
    std::string name;
    std::int32_t capacity;
    std::string operations;
    std::int32_t newCapacity;
};

const std::vector<ReplaceCase> replaceCases = {
    {"OfAnotherCapacity", 4, "put 1 put 2 get put -300", 7},
    {"OfTheSameCapacity", 4, "put 1 put 2 get", 4},
    {"OfASessionWithoutSteps", 3, "", 64},
};

class HistoryReplace : public testing::TestWithParam<ReplaceCase> {};

TEST_P(HistoryReplace, TheUndoRightAfterBringsBackTheSessionItReplaced)
{
    const ReplaceCase& replaced = GetParam();
    const std::vector<Operation> operations = operationsOf(replaced.operations);
    const auto history = historyOf(replaced.capacity, operations);
    const std::vector<std::string> before = stepsOf(*history);

    history->replace(replaced.newCapacity);
    EXPECT_EQ(history->capacity(), replaced.newCapacity);
    EXPECT_EQ(stepsOf(*history), replayed(replaced.newCapacity, {}));
    EXPECT_TRUE(history->undoable());

    const Undone undone = history->undo();
    EXPECT_EQ(undone.kind, Undone::Kind::BroughtBack);
    EXPECT_EQ(undone.restored, operations.size());
    EXPECT_EQ(history->capacity(), replaced.capacity);
    EXPECT_EQ(stepsOf(*history), before);
    EXPECT_EQ(history->undoable(), !operations.empty());
    EXPECT_TRUE(history->operate(operationOf("put 42"), history->steps()).done);
    EXPECT_EQ(stepsOf(*history), replayed(replaced.capacity, joined(operations, operationOf("put 42"))));
}

// Once something was done on the new queue, Undo takes that back only.
TEST_P(HistoryReplace, AnOperationOnTheNewQueueIsWhatUndoTakesBack)
{
    const ReplaceCase& replaced = GetParam();
    const auto history = historyOf(replaced.capacity, operationsOf("put 1 put 2"));
    history->replace(replaced.newCapacity);
    ASSERT_TRUE(history->operate(operationOf("get"), history->steps()).done);
    EXPECT_EQ(history->undo().kind, Undone::Kind::StepBack);
    EXPECT_EQ(history->capacity(), replaced.newCapacity);
    EXPECT_FALSE(history->undoable());
    EXPECT_EQ(history->undo().kind, Undone::Kind::Nothing);
}

INSTANTIATE_TEST_SUITE_P(NewQueue, HistoryReplace, testing::ValuesIn(replaceCases), CaseName());

// Undo, step by step back to the fresh queue: each drops the newest step
// alone, and leaves a queue that goes on as one that never took it (a put
// and a get tried after each, and undone), the cells as wide as before it.
TEST(HistoryUndo, TakesBackOneStepAtATime)
{
    constexpr std::int32_t capacity = 3;
    std::vector<Operation> operations = operationsOf("put 1 put 2 put 3 get put -40 get get get get put 5 print");
    const auto history = historyOf(capacity, operations);
    while (!operations.empty()) {
        const std::string undoing = "undoing step " + std::to_string(operations.size());
        ASSERT_EQ(history->undo().kind, Undone::Kind::StepBack) << undoing;
        operations.pop_back();
        ASSERT_EQ(stepsOf(*history), replayed(capacity, operations)) << undoing;
        const bool wide = std::any_of(operations.begin(), operations.end(),
                                      [](const Operation& operation) { return operation.value == -40; });
        EXPECT_EQ(history->digits(), wide ? 3U : 1U) << undoing;
        for (const char* probe : {"put 42", "get"}) {
            ASSERT_TRUE(history->operate(operationOf(probe), history->steps()).done);
            EXPECT_EQ(stepsOf(*history), replayed(capacity, joined(operations, operationOf(probe))))
                << undoing << ", then " << probe;
            ASSERT_EQ(history->undo().kind, Undone::Kind::StepBack);
        }
    }
    EXPECT_FALSE(history->undoable());
    EXPECT_EQ(history->undo().kind, Undone::Kind::Nothing);
}

// At the limit an operation at the newest step (or past it) changes
// nothing, and one at an earlier step is done; Undo makes room again.
TEST(HistoryLimit, RefusesAnOperationPastItAndChangesNothing)
{
    auto history = std::make_unique<History>();
    history->begin(2);
    const std::vector<Operation> cycle = operationsOf("put 7 get print");
    for (std::size_t step = 0; step < ringqueue::historyLimit; ++step) {
        ASSERT_TRUE(history->operate(cycle[step % cycle.size()], history->steps()).done) << step;
    }
    ASSERT_EQ(history->steps(), ringqueue::historyLimit);
    const std::vector<std::string> full = stepsOf(*history);
    for (const std::size_t from : {ringqueue::historyLimit, std::numeric_limits<std::size_t>::max()}) {
        const ringqueue::Operated refused = history->operate(operationOf("put 1"), from);
        EXPECT_FALSE(refused.done) << from;
        EXPECT_EQ(refused.dropped, 0U) << from;
        EXPECT_EQ(stepsOf(*history), full) << from;
    }

    const ringqueue::Operated earlier = history->operate(operationOf("put 1"), ringqueue::historyLimit - 1);
    EXPECT_TRUE(earlier.done);
    EXPECT_EQ(earlier.dropped, 1U);
    EXPECT_EQ(history->steps(), ringqueue::historyLimit);
    EXPECT_EQ(history->undo().kind, Undone::Kind::BroughtBack);
    EXPECT_EQ(stepsOf(*history), full);

    EXPECT_EQ(history->undo().kind, Undone::Kind::StepBack);
    EXPECT_TRUE(history->operate(operationOf("put 1"), history->steps()).done);
    EXPECT_EQ(history->steps(), ringqueue::historyLimit);
}

// A scenario opened step by step: a new session, whatever was set aside
// forgotten, and its operations appended with nothing set aside.
TEST(HistoryAppend, OpensAScenarioAsItsOperationsRunOneAfterAnother)
{
    const auto history = historyOf(4, operationsOf("put 1 put 2"));
    history->replace(6);
    history->begin(3);
    const std::vector<Operation> operations = operationsOf("put 5 put 6 get print put 7 put 8");
    for (const Operation& operation : operations) {
        history->append(operation);
    }
    EXPECT_EQ(stepsOf(*history), replayed(3, operations));
    EXPECT_EQ(history->undo().kind, Undone::Kind::StepBack);
    EXPECT_EQ(stepsOf(*history), replayed(3, std::vector<Operation>(operations.begin(), operations.end() - 1)));
}

} // namespace
