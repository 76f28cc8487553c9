// The page's engine, called as the page calls it: every answer read as JSON,
// with the fields engine.h lists, and a step's row and lines compared with
// what queue-trace and queue-demo make of the same operation. The trace
// whole is trace_test.cpp's.

#include "engine.h"

#include "case_name.h"
#include "engine_calls.h"
#include "json_value.h"
#include "operations_of.h"

#include "demonstration_script.h"
#include "link.h"
#include "operation.h"
#include "trace_row.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

using test_cases::operator<<;
using engine_calls::engineCalled;
using ringqueue::Operation;

// ---- Before anything else.

// The page's first call may be for a row: the session is the fresh queue of
// the demonstration's size. Only the first call into the engine can show
// that, as it is when CTest runs each test as a process of its own.
TEST(SessionBeforeAnyCall, RowZeroIsAFreshQueueOfTheDemonstrationsSize)
{
    if (engineCalled) {
        GTEST_SKIP() << "the engine was called before this test";
    }
    const JsonValue row = rowAt(0);
    EXPECT_EQ(row["index"].asInt(), 0);
    EXPECT_EQ(row["kind"].asString(), "fresh");
    EXPECT_EQ(row["label"].asString(), "(fresh)");
    EXPECT_EQ(row["operation"].asString(), "");
    EXPECT_EQ(row["first"].asInt(), -1);
    EXPECT_EQ(row["last"].asInt(), -1);
    EXPECT_EQ(row["count"].asInt(), 0);
    EXPECT_EQ(row["slots"].size(), static_cast<std::size_t>(ringqueue::demonstrationCapacity));
    EXPECT_EQ(slotsOf(row), ". . . . . . . . . .");
    EXPECT_TRUE(rowAt(5) == row);
    EXPECT_EQ(linesOf(0, 3)["trace"].size(), 2U);
}

// ---- Every answer is JSON.

// A call after a session of a few steps; hostile text is answered as JSON
// text, any bytes of it that are not UTF-8 as U+FFFD.
struct CallCase {
    std::string name;
    std::function<const char*()> call;
};

// Quotes, a backslash, control bytes, a NUL, DEL, bytes that are not UTF-8
// and some that are.
const std::string hostile("\"\\\x01\x1f\x7f\x80\xff\xc3\xa9\n\t\0", 12);

std::vector<CallCase> callCases()
{
    return {
        {"Session", [] { return queueSession(); }},
        {"NewQueue", [] { return newText("7"); }},
        {"NewQueueOfHostileText", [] { return newText(hostile); }},
        {"Put", [] { return putText("-2147483648"); }},
        {"PutEmpty", [] { return putText(""); }},
        {"PutHostileText", [] { return putText(hostile); }},
        {"PutLongText", [] { return putText(std::string(5000, '9')); }},
        {"Get", [] { return queueGet(); }},
        {"Print", [] { return queuePrint(); }},
        {"Undo", [] { return queueUndo(); }},
        {"OpenLink", [] { return openText("3", "put 1,put 2 get, print,,put -5"); }},
        {"OpenLinkOfHostileWords", [] { return openText("3", "put 1," + hostile); }},
        {"OpenLinkOfHostileCapacity", [] { return openText(hostile, "put 1"); }},
        {"OpenLinkWithHostileNumber", [] { return openText("3", "put " + hostile); }},
        {"OpenAddress", [] { return addressText("capacity=3&ops=put+1,get"); }},
        {"OpenAddressOfHostileText", [] { return addressText(hostile); }},
        {"OpenAddressOfHostileKey", [] { return addressText("capacity=3&" + hostile + "=1"); }},
        {"OpenAddressOfHostileCapacity", [] { return addressText("capacity=" + hostile); }},
        {"OpenAddressOfEscapedHostileBytes", [] { return addressText("capacity=%22%5C%01%80%FF%C3%A9%00"); }},
        {"Row", [] { return queueRow(2); }},
        {"RowPastTheEnd", [] { return queueRow(std::numeric_limits<std::size_t>::max()); }},
        {"Lines", [] { return queueLines(0, 100); }},
        {"LinesPastTheEnd",
         [] { return queueLines(std::numeric_limits<std::size_t>::max(), std::numeric_limits<std::size_t>::max()); }},
        {"LinesBackwards", [] { return queueLines(3, 1); }},
        {"Operations", [] { return queueOperations(); }},
        {"Refusals", [] { return queueRefusals(); }},
        {"Languages", [] { return queueLanguages(); }},
        {"LinkKeys", [] { return queueLinkKeys(); }},
        {"DemonstrationStep",
         [] {
             static_cast<void>(queueDemonstrationStart());
             return queueDemonstrationStep(1);
         }},
        {"DemonstrationStepPastTheEnd", [] { return queueDemonstrationStep(1000); }},
    };
}

class SessionAnswers : public testing::TestWithParam<CallCase> {};

TEST_P(SessionAnswers, AreJson)
{
    openLink("4", "put 12,put -3,get,print,put 7");
    const char* const answer = GetParam().call();
    engineCalled = true;
    const std::optional<JsonValue> value = parseJson(answer);
    ASSERT_TRUE(value.has_value()) << answer;
    EXPECT_TRUE(value->kind() == JsonValue::Kind::Object || value->kind() == JsonValue::Kind::Array);
}

INSTANTIATE_TEST_SUITE_P(Calls, SessionAnswers, testing::ValuesIn(callCases()), CaseName());

// The fields of a change's answer as engine.h's account lists them: after
// the line that names the calls, one line a field, "//   name  what it is",
// its continuation indented further.
std::vector<std::string> fieldsInTheAccount()
{
    std::ifstream header(ENGINE_HEADER);
    std::vector<std::string> fields;
    bool inList = false;
    for (std::string line; std::getline(header, line);) {
        if (line.find("An answer to a change") != std::string::npos) {
            inList = true;
            continue;
        }
        if (!inList) {
            continue;
        }
        const std::string listed = "//   ";
        if (line.compare(0, listed.size(), listed) != 0) {
            if (!fields.empty()) {
                break;
            }
            continue;
        }
        const std::string rest = line.substr(listed.size());
        if (!rest.empty() && rest[0] != ' ') {
            fields.push_back(rest.substr(0, rest.find(' ')));
        }
    }
    return fields;
}

// Every kind of change answers with exactly the fields engine.h's account
// lists, in its order: a field the writer adds and the account does not
// name fails, and so does one the account names and the writer leaves out.
TEST(SessionAnswerFields, AreThoseEngineHListsForEveryKindOfChange)
{
    const std::vector<std::string> listed = fieldsInTheAccount();
    ASSERT_GT(listed.size(), 10U) << "no list of fields in " ENGINE_HEADER;
    const std::vector<std::pair<std::string, std::function<const char*()>>> changes = {
        {"a link", [] { return openText("4", "put 1,put 2"); }},
        {"a put", [] { return putText("3"); }},
        {"a refused Value", [] { return putText("x"); }},
        {"an Undo", [] { return queueUndo(); }},
        {"a print from an earlier step",
         [] {
             queueContinueFrom(1);
             return queuePrint();
         }},
        {"the Undo that brings steps back", [] { return queueUndo(); }},
        {"New queue", [] { return newText("5"); }},
        {"an exercise's link", [] { return addressText("capacity=3&practice=get"); }},
        {"a refused link", [] { return addressText("capacity=3&ops=jump"); }},
        {"the session", [] { return queueSession(); }},
        {"a demonstration step",
         [] {
             static_cast<void>(queueDemonstrationStart());
             return queueDemonstrationStep(0);
         }},
        {"a step past the demonstration's end", [] { return queueDemonstrationStep(1000); }},
    };
    for (const auto& [what, call] : changes) {
        EXPECT_EQ(membersOf(answerOf(call())), listed) << what;
    }
}

// The limits an answer gives are the engine's own.
TEST(SessionAnswerFields, TheLimitsAreTheEnginesOwn)
{
    const JsonValue answer = openLink("4", "put 1");
    const JsonValue& limits = answer["limits"];
    EXPECT_EQ(limits["smallestCapacity"].asInt(), 1);
    EXPECT_EQ(limits["largestCapacity"].asInt(), ringqueue::largestCapacity);
    EXPECT_EQ(limits["freshCapacity"].asInt(), ringqueue::demonstrationCapacity);
    EXPECT_EQ(limits["smallestValue"].asInt(), std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(limits["largestValue"].asInt(), std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(limits["historyLimit"].asInt(), historyLimit);
    EXPECT_EQ(limits["longestTitle"].asInt(), static_cast<std::int64_t>(ringqueue::longestTitle));
    EXPECT_EQ(limits["longestPrompt"].asInt(), static_cast<std::int64_t>(ringqueue::longestPrompt));
}

// ---- A step's row and lines.

// The step that `operation` adds after the session `before` (both in a
// link's words), and the row its answer must carry, `slots` in the trace's
// notation.
struct RowCase {
    std::string name;
    std::int32_t capacity;
    std::string before;
    std::string operation;
    std::string kind;
    bool accepted;
    std::int32_t value;
    std::string rule;
    std::int32_t slot;
    std::int32_t first;
    std::int32_t last;
    std::int32_t count;
    std::string label;
    std::string slots;
};

// A row of each rule, and the prints of an empty queue and of one that
// holds values; in those of a get and of a print `first` and `last` differ.
const std::vector<RowCase> rowCases = {
    {"PutIntoEmpty", 4, "", "put 5", "put", true, 5, "put-into-empty", 0, 0, 0, 1, "put 5", "5 . . ."},
    {"PutIntoNextSlot", 4, "put 5", "put 6", "put", true, 6, "put-into-next-slot", 1, 0, 1, 2, "put 6", "5 6 . ."},
    {"PutWrapsToSlotZero", 3, "put 1,put 2,put 3,get", "put 4", "put", true, 4, "put-wraps-to-slot-zero", 0, 1, 0, 3,
     "put 4", "4 2 3"},
    {"PutRefusedFull", 2, "put 1,put 2", "put 3", "put", false, 3, "put-refused-full", -1, 0, 1, 2, "put 3 refused",
     "1 2"},
    {"PutRestartsAtSlotZero", 3, "put 1,put 2,get,get", "put 9", "put", true, 9, "put-into-empty", 0, 0, 0, 1, "put 9",
     "9 (2) ."},
    {"GetAdvances", 4, "put 7,put 8,put 9", "get", "get", true, 7, "get-advances", 0, 1, 2, 2, "get -> 7", "(7) 8 9 ."},
    {"GetWrapsToSlotZero", 3, "put 1,put 2,put 3,get,get,put 4", "get", "get", true, 3, "get-wraps-to-slot-zero", 2, 0,
     0, 1, "get -> 3", "4 (2) (3)"},
    {"GetRefusedEmpty", 2, "put 1,get", "get", "get", false, 0, "get-refused-empty", -1, 1, 0, 0, "get refused",
     "(1) ."},
    {"PrintEmpty", 3, "put 1,get", "print", "print", true, 0, "", -1, 1, 0, 0, "print", "(1) . ."},
    {"PrintHeld", 3, "put 4,put 5,put 6,get", "print", "print", true, 0, "", -1, 1, 2, 2, "print", "(4) 5 6"},
};

class SessionRow : public testing::TestWithParam<RowCase> {};

TEST_P(SessionRow, IsTheStepsAnswer)
{
    const RowCase& step = GetParam();
    const JsonValue before = openLink(std::to_string(step.capacity), step.before);
    const JsonValue answer = run(operationsOf(step.operation).at(0));
    EXPECT_TRUE(answer["refusal"].isNull());
    EXPECT_TRUE(answer["changed"].asBool());
    EXPECT_FALSE(answer["reset"].asBool());
    EXPECT_FALSE(answer["rewrite"].asBool());
    EXPECT_EQ(stepsOf(answer), stepsOf(before) + 1);
    EXPECT_EQ(answer["operation"].asString(), step.operation);

    const JsonValue& row = answer["row"];
    EXPECT_EQ(row["index"].asInt(), answer["steps"].asInt());
    EXPECT_EQ(row["kind"].asString(), step.kind);
    EXPECT_EQ(row["accepted"].asBool(), step.accepted);
    EXPECT_EQ(row["value"].asInt(), step.value);
    EXPECT_EQ(row["rule"].asString(), step.rule);
    EXPECT_EQ(row["slot"].asInt(), step.slot);
    EXPECT_EQ(row["first"].asInt(), step.first);
    EXPECT_EQ(row["last"].asInt(), step.last);
    EXPECT_EQ(row["count"].asInt(), step.count);
    EXPECT_EQ(row["label"].asString(), step.label);
    EXPECT_EQ(row["operation"].asString(), step.operation);
    EXPECT_EQ(slotsOf(row), step.slots);
    EXPECT_TRUE(rowAt(stepsOf(answer)) == row) << "queueRow gives another row";
}

INSTANTIATE_TEST_SUITE_P(Rules, SessionRow, testing::ValuesIn(rowCases), CaseName());

struct OutputLine {
    std::string key;
    std::string text;
    std::string gloss;
};

// What a step says, as queue-demo says it (key, Czech) and in English.
struct SayCase {
    std::string name;
    std::int32_t capacity;
    std::string before;
    std::string operation;
    std::vector<OutputLine> output;
};

const std::vector<SayCase> sayCases = {
    {"PutAccepted", 4, "", "put 5", {{"inserted", "Vlozeno 5", "inserted 5"}}},
    {"PutOfANegative", 4, "put -7", "put -8", {{"inserted", "Vlozeno -8", "inserted -8"}}},
    {"PutRefused", 2, "put 1,put 2", "put 3", {{"cannot-store", "Nelze ulozit 3", "cannot store 3"}}},
    {"GetAccepted", 4, "put 7,put 8", "get", {{"taken-out", "Vybrano 7", "taken out 7"}}},
    {"GetRefused", 2, "put 1,get", "get", {{"cannot-take-out", "Nelze vybrat", "cannot take out"}}},
    {"PrintEmpty", 3, "put 1,get", "print", {{"queue-empty", "Fronta je prazdna", "the queue is empty"}}},
    // Every slot in storage order, a removed value and a never written 0
    // too, as queue-demo lists them.
    {"PrintHeld",
     3,
     "put 4,put 5,get",
     "print",
     {{"contains", "Obsahuje 1 objektu (volnych 2)", "contains 1 objects (2 free)"},
      {"slot-value", "4", "slot 0"},
      {"slot-value", "5", "slot 1"},
      {"slot-value", "0", "slot 2"}}},
};

class SessionSays : public testing::TestWithParam<SayCase> {};

TEST_P(SessionSays, ItsOutputLines)
{
    const SayCase& step = GetParam();
    openLink(std::to_string(step.capacity), step.before);
    const JsonValue answer = run(operationsOf(step.operation).at(0));
    const std::vector<JsonValue>& output = answer["output"].items();
    ASSERT_EQ(output.size(), step.output.size());
    for (std::size_t index = 0; index < output.size(); ++index) {
        EXPECT_EQ(output[index]["row"].asInt(), answer["steps"].asInt());
        EXPECT_EQ(output[index]["key"].asString(), step.output[index].key);
        EXPECT_EQ(output[index]["text"].asString(), step.output[index].text);
        EXPECT_EQ(output[index]["gloss"].asString(), step.output[index].gloss);
    }
}

// The step's lines of queue-trace's text: its row, and below a print's row
// its report, which is its output indented by four blanks.
TEST_P(SessionSays, ItsTraceLines)
{
    const SayCase& step = GetParam();
    std::vector<Operation> operations = operationsOf(step.before);
    const std::string traceBefore = commandTrace(step.capacity, operations);
    openLink(std::to_string(step.capacity), step.before);
    const Operation operation = operationsOf(step.operation).at(0);
    const JsonValue answer = run(operation);
    operations.push_back(operation);
    const std::string traceAfter = commandTrace(step.capacity, operations);

    // The cells keep their width, so queue-trace's text grows by the lines
    // of this row alone.
    ASSERT_EQ(traceAfter.compare(0, traceBefore.size(), traceBefore), 0);
    const std::vector<JsonValue>& trace = answer["trace"].items();
    EXPECT_EQ(textOf(trace), traceAfter.substr(traceBefore.size()));
    ASSERT_FALSE(trace.empty());
    for (std::size_t index = 0; index < trace.size(); ++index) {
        EXPECT_EQ(trace[index]["row"].asInt(), answer["steps"].asInt());
        EXPECT_EQ(trace[index]["kind"].asString(), index == 0 ? "row" : "report");
    }
    if (operation.kind == Operation::Kind::Print) {
        ASSERT_EQ(trace.size(), step.output.size() + 1);
        for (std::size_t index = 0; index < step.output.size(); ++index) {
            EXPECT_EQ(trace[index + 1]["text"].asString(), "    " + step.output[index].text);
        }
    } else {
        EXPECT_EQ(trace.size(), 1U);
    }
}

INSTANTIATE_TEST_SUITE_P(Steps, SessionSays, testing::ValuesIn(sayCases), CaseName());

// An answer says what one step added, so its size does not follow the
// history's length: a put's answer after 5000 steps is the one after 10
// but for the digits of the step's number, which four fields carry (steps,
// the row's index, and the row of its trace line and of its output line).
TEST(SessionAnswerSize, DoesNotGrowWithTheHistory)
{
    newQueue("3");
    std::size_t steps = 0;
    const auto putAndGetUpTo = [&steps](std::size_t wanted) {
        while (steps < wanted) {
            put(7);
            get();
            steps += 2;
        }
    };
    putAndGetUpTo(10);
    const std::string early = queuePut("8", 1);
    undo();
    putAndGetUpTo(5000);
    const std::string late = queuePut("8", 1);
    ASSERT_EQ(stepsOf(answerOf(early.c_str())), 11U);
    ASSERT_EQ(stepsOf(answerOf(late.c_str())), 5001U);
    EXPECT_EQ(late.size(), early.size() + 4 * (std::string("5001").size() - std::string("11").size()));
}

} // namespace
