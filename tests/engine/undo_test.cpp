// Undo through the page's calls: step by step back to the fresh queue after
// a long random history, an operation at an earlier step and the Undo right
// after it, and New queue and its Undo.

#include "engine.h"

#include "case_name.h"
#include "engine_calls.h"
#include "json_value.h"
#include "operations_of.h"

#include "operation.h"
#include "ring_trace.h"
#include "trace_row.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace {

using test_cases::operator<<;
using ringqueue::Operation;

// ---- Undo.

// The kind of history that reaches every rule: runs of puts that fill and
// wrap the ring, runs of gets that drain it (so that puts start again at
// slot 0), single operations and now and then a wider value.
class RandomHistory {
public:
    explicit RandomHistory(std::uint32_t seed) : random(seed) {}

    Operation next()
    {
        if (run == 0) {
            run = 1 + below(8);
            kind = below(5);
        }
        --run;
        switch (kind) {
        case 0:
        case 1:
            return putOperation(value());
        case 2:
            return getOperation;
        default:
            break;
        }
        const std::uint32_t pick = below(5);
        return pick < 2 ? putOperation(value()) : pick < 4 ? getOperation : printOperation;
    }

private:
    // std::mt19937's numbers are the same everywhere; the distributions'
    // are not, hence the remainder.
    std::uint32_t below(std::uint32_t bound) { return static_cast<std::uint32_t>(random() % bound); }
    std::int32_t value()
    {
        return below(30) == 0 ? 100000 + static_cast<std::int32_t>(below(900000))
                              : static_cast<std::int32_t>(below(100));
    }

    std::mt19937 random;
    std::uint32_t run = 0;
    std::uint32_t kind = 0;
};

// The row that the same operations give a queue that ran them all.
ringqueue::TraceRow replayed(std::int32_t capacity, const std::vector<Operation>& operations, const Operation& last)
{
    ringqueue::RingTrace ring(capacity);
    for (const Operation& operation : operations) {
        static_cast<void>(ring.apply(operation));
    }
    return ring.apply(last);
}

void expectRowOf(const JsonValue& row, const ringqueue::TraceRow& expected, const std::string& context)
{
    ringqueue::TextLine label;
    ringqueue::writeLabel(expected, label);
    EXPECT_EQ(row["label"].asString(), label.text()) << context;
    EXPECT_EQ(row["first"].asInt(), expected.first) << context;
    EXPECT_EQ(row["last"].asInt(), expected.last) << context;
    EXPECT_EQ(row["count"].asInt(), expected.count) << context;
    EXPECT_EQ(row["slot"].asInt(), expected.slot) << context;
    ASSERT_EQ(row["slots"].size(), static_cast<std::size_t>(expected.capacity)) << context;
    for (std::size_t slot = 0; slot < row["slots"].size(); ++slot) {
        const ringqueue::TraceSlot& cell = expected.slots[slot];
        const char* const state = cell.state == ringqueue::SlotState::Held      ? "held"
                                  : cell.state == ringqueue::SlotState::Removed ? "removed"
                                                                                : "never-written";
        EXPECT_EQ(row["slots"][slot]["state"].asString(), state) << context << ", slot " << slot;
        EXPECT_EQ(row["slots"][slot]["value"].asInt(), cell.value) << context << ", slot " << slot;
    }
}

// Undo, step by step back to the fresh queue, after a long random history:
// each gives the row recorded before the step it undoes, drops that step
// alone, and leaves a queue that goes on as one that never took the step
// would (a put and a get tried after each Undo, and undone).
TEST(SessionUndo, RestoresTheRowBeforeStepByStep)
{
    constexpr std::int32_t capacity = 5;
    constexpr std::size_t length = 600;
    RandomHistory history(2024);
    HeldLines held;
    held.follow(newQueue(std::to_string(capacity)));
    std::vector<Operation> done;
    std::vector<JsonValue> rows = {rowAt(0)};
    std::vector<std::string> rules;
    std::size_t restarts = 0;
    while (done.size() < length) {
        const Operation operation = history.next();
        const JsonValue answer = run(operation);
        done.push_back(operation);
        rows.push_back(answer["row"]);
        held.follow(answer);
        const std::string& rule = answer["row"]["rule"].asString();
        if (!rule.empty() && std::find(rules.begin(), rules.end(), rule) == rules.end()) {
            rules.push_back(rule);
        }
        if (rule == "put-into-empty" && slotsOf(answer["row"]).find('(') != std::string::npos) {
            ++restarts;
        }
    }
    ASSERT_EQ(rules.size(), ringqueue::ruleNames.size()) << "the history does not reach every rule";
    ASSERT_GT(restarts, 10U) << "the history seldom drains the queue";
    ASSERT_EQ(textOf(held.trace), commandTrace(capacity, done));

    while (!done.empty()) {
        const std::string undoing = "undoing step " + std::to_string(done.size());
        const JsonValue answer = undo();
        done.pop_back();
        ASSERT_TRUE(answer["changed"].asBool()) << undoing;
        ASSERT_EQ(stepsOf(answer), done.size()) << undoing;
        EXPECT_TRUE(answer["row"] == rows[done.size()]) << undoing;
        EXPECT_TRUE(rowAt(done.size()) == rows[done.size()]) << undoing;
        EXPECT_EQ(answer["trace"].size(), 0U) << undoing << ": the lines of the row before again";
        EXPECT_EQ(answer["output"].size(), 0U) << undoing << ": the output of the row before again";
        held.follow(answer);
        for (const Operation& probe : {putOperation(42), getOperation}) {
            const JsonValue tried = run(probe);
            expectRowOf(tried["row"], replayed(capacity, done, probe), undoing + ", then " + wordsOf(probe));
            ASSERT_EQ(stepsOf(undo()), done.size());
        }
        if (done.size() % 50 == 0) {
            EXPECT_EQ(operationWords().size(), done.size()) << undoing;
            EXPECT_EQ(textOf(held.trace), commandTrace(capacity, done)) << undoing;
            EXPECT_EQ(traceText(0, done.size()), commandTrace(capacity, done)) << undoing;
        }
    }
    const JsonValue nothing = undo();
    EXPECT_FALSE(nothing["changed"].asBool());
    EXPECT_TRUE(nothing["refusal"].isNull());
    EXPECT_EQ(stepsOf(nothing), 0U);
}

// ---- An operation at an earlier step.

// An operation at an earlier step continues from it: the later steps are set
// aside (the answer says how many), the new row follows from that step's
// queue, and the Undo right after brings every one of them back.
TEST(SessionContinueFrom, AnOperationAtAnEarlierStepSetsTheRestAsideForOneUndo)
{
    const JsonValue opened = openLink("3", "put 1,put 2,put 3,get,put 4,get");
    ASSERT_EQ(stepsOf(opened), 6U);
    const JsonValue laterRow = rowAt(6);
    const std::string before = traceText(0, 6);

    queueContinueFrom(2); // after put 2: [1 2 .]
    const JsonValue continued = put(9);
    EXPECT_EQ(stepsOf(continued), 3U);
    EXPECT_EQ(continued["dropped"].asInt(), 4);
    EXPECT_TRUE(continued["rewrite"].asBool());
    EXPECT_EQ(continued["row"]["label"].asString(), "put 9");
    EXPECT_EQ(continued["row"]["slot"].asInt(), 2);
    EXPECT_EQ(traceText(0, 3), commandTrace(3, {putOperation(1), putOperation(2), putOperation(9)}));

    const JsonValue undone = undo();
    EXPECT_EQ(stepsOf(undone), 6U);
    EXPECT_EQ(undone["restored"].asInt(), 4);
    EXPECT_TRUE(undone["reset"].asBool()) << "the page asks for the operations' words again";
    EXPECT_TRUE(rowAt(6) == laterRow);
    EXPECT_EQ(traceText(0, 6), before);
    // That Undo was the one: the next takes back the last step as usual.
    EXPECT_EQ(stepsOf(undo()), 5U);
}

// A step that is not earlier than the newest acts as the newest: the
// operation is done after the newest step, sets nothing aside, and is not
// refused, also when the history is one step short of its limit.
struct ContinueCase {
    std::string name;
    std::function<std::size_t(std::size_t steps)> step; // the step said, from the steps so far
};

const std::vector<ContinueCase> continueCases = {
    {"TheNewest", [](std::size_t steps) { return steps; }},
    {"JustPastTheNewest", [](std::size_t steps) { return steps + 1; }},
    {"AtTheLimit", [](std::size_t) { return static_cast<std::size_t>(historyLimit); }},
    {"FarPastTheNewest", [](std::size_t) { return std::numeric_limits<std::size_t>::max(); }},
};

class SessionContinueFromTheNewest : public testing::TestWithParam<ContinueCase> {};

TEST_P(SessionContinueFromTheNewest, IsAnOperationAfterTheNewest)
{
    for (const std::size_t length : {std::size_t{2}, static_cast<std::size_t>(historyLimit) - 1}) {
        std::string link;
        for (std::size_t step = 0; step < length; ++step) {
            link += step % 2 == 0 ? "put 3," : "get,";
        }
        ASSERT_EQ(stepsOf(openLink("3", link)), length);
        const JsonValue newest = rowAt(length);
        queueContinueFrom(GetParam().step(length));
        const JsonValue answer = put(9);
        EXPECT_TRUE(answer["refusal"].isNull()) << length << " steps";
        EXPECT_EQ(stepsOf(answer), length + 1) << length << " steps";
        EXPECT_EQ(answer["dropped"].asInt(), 0) << length << " steps";
        EXPECT_FALSE(answer["rewrite"].asBool()) << length << " steps";
        EXPECT_TRUE(rowAt(length) == newest) << length << " steps";
        EXPECT_EQ(stepsOf(undo()), length) << length << " steps";
    }
}

INSTANTIATE_TEST_SUITE_P(Steps, SessionContinueFromTheNewest, testing::ValuesIn(continueCases), CaseName());

// Continuing from the newest step, or a refused operation, sets nothing
// aside; and the step said holds for one answer only.
TEST(SessionContinueFrom, HoldsForOneAnswerAndOnlyForAnEarlierStep)
{
    openLink("3", "put 1,put 2");
    queueContinueFrom(2);
    EXPECT_EQ(put(3)["dropped"].asInt(), 0);
    queueContinueFrom(1);
    EXPECT_FALSE(put("x")["changed"].asBool());
    const JsonValue after = get();
    EXPECT_EQ(after["dropped"].asInt(), 0);
    EXPECT_EQ(stepsOf(after), 4U);
    EXPECT_EQ(stepsOf(undo()), 3U);
}

// New queue can be undone: the Undo right after it brings back the session
// it replaced, capacity and every step.
TEST(SessionNewQueue, TheUndoRightAfterBringsBackTheSessionItReplaced)
{
    openLink("4", "put 1,put 2,get");
    const std::string before = traceText(0, 3);
    const JsonValue fresh = newQueue("7");
    EXPECT_EQ(fresh["capacity"].asInt(), 7);
    EXPECT_EQ(stepsOf(fresh), 0U);
    EXPECT_TRUE(fresh["undoable"].asBool()) << "the page's Undo is on after New queue";
    const JsonValue undone = undo();
    EXPECT_EQ(undone["capacity"].asInt(), 4);
    EXPECT_EQ(stepsOf(undone), 3U);
    EXPECT_EQ(undone["restored"].asInt(), 3);
    EXPECT_TRUE(undone["reset"].asBool());
    EXPECT_EQ(traceText(0, 3), before);
    // Once something was done on the new queue, Undo takes that back only.
    newQueue("5");
    get();
    EXPECT_EQ(stepsOf(undo()), 0U);
    EXPECT_FALSE(undo()["changed"].asBool());
}

} // namespace
