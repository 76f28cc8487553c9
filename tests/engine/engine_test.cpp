// The page's engine, called as the page calls it: every answer read as JSON,
// its rows and lines compared with what queue-trace and queue-demo make of
// the same operations.

#include "engine.h"

#include "case_name.h"
#include "collected_lines.h"
#include "engine_calls.h"
#include "json_value.h"
#include "operations_of.h"

#include "catalogue.h"
#include "demonstration_script.h"
#include "history.h"
#include "link.h"
#include "operation.h"
#include "parser.h"
#include "ring_trace.h"
#include "trace_row.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <functional>
#include <limits>
#include <map>
#include <optional>
#include <ostream>
#include <random>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

using test_cases::operator<<;
using ringqueue::Operation;

// The most operations a session keeps, as a number of the answers.
constexpr auto historyLimit = static_cast<std::int64_t>(ringqueue::historyLimit);

using engine_calls::engineCalled;

JsonValue newQueue(std::string_view capacity)
{
    return answerOf(queueNew(capacity.data(), capacity.size()));
}

JsonValue put(std::string_view value)
{
    return answerOf(queuePut(value.data(), value.size()));
}

JsonValue put(std::int32_t value)
{
    return put(std::to_string(value));
}

JsonValue get()
{
    return answerOf(queueGet());
}

JsonValue print()
{
    return answerOf(queuePrint());
}

JsonValue undo()
{
    return answerOf(queueUndo());
}

JsonValue openLink(std::string_view capacity, std::string_view operations)
{
    return answerOf(queueOpen(capacity.data(), capacity.size(), operations.data(), operations.size()));
}

JsonValue rowAt(std::size_t index)
{
    return answerOf(queueRow(index));
}

JsonValue linesOf(std::size_t from, std::size_t to)
{
    return answerOf(queueLines(from, to));
}

JsonValue operationWords()
{
    return answerOf(queueOperations());
}

JsonValue run(const Operation& operation)
{
    switch (operation.kind) {
    case Operation::Kind::Put:
        return put(operation.value);
    case Operation::Kind::Get:
        return get();
    case Operation::Kind::Print:
        return print();
    }
    return {};
}

std::size_t stepsOf(const JsonValue& answer)
{
    return static_cast<std::size_t>(answer["steps"].asInt());
}

// queue-trace's text for the same command, every line ended by a newline.
std::string commandTrace(std::int32_t capacity, const std::vector<Operation>& operations)
{
    CollectedLines out;
    ringqueue::writeCommandTrace(capacity, operations.data(), operations.size(), out);
    return out.text;
}

// The `text` of every line, each ended by a newline.
std::string textOf(const std::vector<JsonValue>& lines)
{
    std::string text;
    for (const JsonValue& line : lines) {
        text += line["text"].asString() + '\n';
    }
    return text;
}

std::string traceText(std::size_t from, std::size_t to)
{
    return textOf(linesOf(from, to)["trace"].items());
}

// The lines a page holds, kept as engine.h tells it to: a change's lines
// after those of the rows up to its steps, or all of them asked for anew
// when the answer says rewrite.
class HeldLines {
public:
    void follow(const JsonValue& answer)
    {
        if (!answer["changed"].asBool()) {
            return;
        }
        const std::size_t steps = stepsOf(answer);
        if (answer["rewrite"].asBool()) {
            const JsonValue all = linesOf(0, steps);
            trace = all["trace"].items();
            output = all["output"].items();
            return;
        }
        keepUpTo(trace, steps);
        keepUpTo(output, steps);
        append(trace, answer["trace"].items());
        append(output, answer["output"].items());
    }

    std::vector<JsonValue> trace;
    std::vector<JsonValue> output;

private:
    static void keepUpTo(std::vector<JsonValue>& lines, std::size_t steps)
    {
        while (!lines.empty() && lines.back()["row"].asInt() > static_cast<std::int64_t>(steps)) {
            lines.pop_back();
        }
    }
    static void append(std::vector<JsonValue>& lines, const std::vector<JsonValue>& added)
    {
        lines.insert(lines.end(), added.begin(), added.end());
    }
};

// A row's slots in the trace's notation: a held value, a removed one in
// parentheses, `.` for a slot never written; separated by blanks.
std::string slotsOf(const JsonValue& row)
{
    std::string shown;
    for (const JsonValue& slot : row["slots"].items()) {
        const std::string& state = slot["state"].asString();
        const std::string value = std::to_string(slot["value"].asInt());
        shown += shown.empty() ? "" : " ";
        if (state == "held") {
            shown += value;
        } else if (state == "removed") {
            shown += "(" + value + ")";
        } else if (state == "never-written") {
            shown += ".";
        } else {
            shown += "?" + state;
        }
    }
    return shown;
}

std::vector<std::string> stringsOf(const JsonValue& list)
{
    std::vector<std::string> strings(list.size());
    std::transform(list.items().begin(), list.items().end(), strings.begin(),
                   [](const JsonValue& item) { return item.asString(); });
    return strings;
}

// A kind of refusal as queueRefusals lists it: its sources and its fields.
struct DeclaredKind {
    std::vector<std::string> from;
    std::vector<std::string> fields;
};

std::map<std::string, DeclaredKind> declaredKinds()
{
    std::map<std::string, DeclaredKind> kinds;
    const JsonValue listed = answerOf(queueRefusals());
    for (const JsonValue& kind : listed.items()) {
        kinds[kind["kind"].asString()] = {stringsOf(kind["from"]), stringsOf(kind["fields"])};
    }
    return kinds;
}

// The refusal an answer carries, once it is found to be as queueRefusals
// says: of a kind listed there, from one of that kind's sources, and with
// kind, from and the kind's fields as its members, in that order. Anything
// else throws, which fails the test with the reason.
const JsonValue& refusalIn(const JsonValue& answer)
{
    const JsonValue& refusal = answer["refusal"];
    const std::string& kind = refusal["kind"].asString();
    const std::string& from = refusal["from"].asString();
    const std::map<std::string, DeclaredKind> kinds = declaredKinds();
    const auto declared = kinds.find(kind);
    if (declared == kinds.end()) {
        throw std::logic_error("a refusal of a kind that queueRefusals does not list: " + kind);
    }
    if (std::find(declared->second.from.begin(), declared->second.from.end(), from) == declared->second.from.end()) {
        throw std::logic_error("a refusal " + kind + " from " + from + ", which its kind does not come from");
    }
    std::vector<std::string> members = {"kind", "from"};
    members.insert(members.end(), declared->second.fields.begin(), declared->second.fields.end());
    std::vector<std::string> names(refusal.size());
    std::transform(refusal.members().begin(), refusal.members().end(), names.begin(),
                   [](const JsonValue::Member& member) { return member.first; });
    if (names != members) {
        throw std::logic_error("a refusal " + kind + " whose members are not its kind's fields");
    }
    return refusal;
}

// The text of U+FFFD, which stands for bytes that are not UTF-8.
const std::string replacement = "\xef\xbf\xbd";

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

const char* putText(std::string_view text)
{
    return queuePut(text.data(), text.size());
}

const char* newText(std::string_view text)
{
    return queueNew(text.data(), text.size());
}

const char* openText(std::string_view capacity, std::string_view operations)
{
    return queueOpen(capacity.data(), capacity.size(), operations.data(), operations.size());
}

const char* addressText(std::string_view fragment)
{
    return queueOpenLink(fragment.data(), fragment.size());
}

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

std::vector<std::string> membersOf(const JsonValue& object)
{
    std::vector<std::string> names(object.size());
    std::transform(object.members().begin(), object.members().end(), names.begin(),
                   [](const JsonValue::Member& member) { return member.first; });
    return names;
}

// Every kind of change answers with exactly the fields engine.h's account
// lists, in its order: a field the writer adds and the account does not
// name fails, and so does one the account names and the writer leaves out.
TEST(SessionAnswerFields, AreThoseSessionHListsForEveryKindOfChange)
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

constexpr Operation getOperation{Operation::Kind::Get, 0};
constexpr Operation printOperation{Operation::Kind::Print, 0};

Operation putOperation(std::int32_t value)
{
    return {Operation::Kind::Put, value};
}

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

// ---- The trace, whole.

// Operations done one at a time, as the page does them: after each, the
// lines a page holds and queueLines's lines are queue-trace's text for the
// same command, and an answer says rewrite exactly when a put widened the
// cells (queue-trace's cells are as wide as the command's widest value).
struct TraceCase {
    std::string name;
    std::int32_t capacity;
    std::string link;
};

std::vector<TraceCase> traceCases()
{
    return {
        {"WrapsAndDrains", 3, "put 1,put 2,put 3,put 4,get,put 5,print,get,get,get,get,put 6,print"},
        {"WiderValue", 4, "put 1,put 2,put -100000,get,print,put 3"},
        {"WidestValues", 2, "put 5,put -2147483648,put 2147483647,print,get,get,get"},
        {"RefusedPutWidens", 1, "put 1,put 123456,print"},
        {"SlotIndicesWiderThanValues", 64, "put 1,put 22,put 333,print,get"},
        {"NoPuts", 5, "get,print,get"},
    };
}

class SessionTrace : public testing::TestWithParam<TraceCase> {};

TEST_P(SessionTrace, IsQueueTracesTextAfterEveryStep)
{
    const TraceCase& trace = GetParam();
    HeldLines held;
    held.follow(newQueue(std::to_string(trace.capacity)));
    std::size_t digits = ringqueue::widthOf(trace.capacity - 1);
    std::vector<Operation> done;
    for (const Operation& operation : operationsOf(trace.link)) {
        const JsonValue answer = run(operation);
        done.push_back(operation);
        const std::string words = wordsOf(operation);
        const bool wider = operation.kind == Operation::Kind::Put && ringqueue::widthOf(operation.value) > digits;
        digits = std::max(digits, operation.kind == Operation::Kind::Put ? ringqueue::widthOf(operation.value) : 1);
        EXPECT_EQ(answer["rewrite"].asBool(), wider) << words;
        EXPECT_EQ(answer["digits"].asInt(), static_cast<std::int64_t>(digits)) << words;
        held.follow(answer);
        const std::string expected = commandTrace(trace.capacity, done);
        EXPECT_EQ(textOf(held.trace), expected) << words;
        EXPECT_EQ(traceText(0, done.size()), expected) << words;
    }
}

INSTANTIATE_TEST_SUITE_P(Commands, SessionTrace, testing::ValuesIn(traceCases()), CaseName());

// A wider value widens every cell, so the page asks for all its lines
// anew; the Undo of that put narrows them again, and says so too.
TEST(SessionTraceWidth, AWiderPutAndItsUndoRewriteTheLines)
{
    newQueue("10");
    put(1);
    EXPECT_FALSE(put(2)["rewrite"].asBool());
    const JsonValue wider = put(-12345);
    EXPECT_TRUE(wider["rewrite"].asBool());
    // Its lines are asked for anew, so the answer carries none.
    EXPECT_EQ(wider["trace"].size(), 0U);
    EXPECT_EQ(wider["output"].size(), 0U);
    EXPECT_EQ(wider["digits"].asInt(), 6);
    EXPECT_EQ(wider["valueWidth"].asInt(), 6);
    EXPECT_EQ(traceText(0, 3), commandTrace(10, {putOperation(1), putOperation(2), putOperation(-12345)}));

    const JsonValue undone = undo();
    EXPECT_TRUE(undone["changed"].asBool());
    EXPECT_TRUE(undone["rewrite"].asBool());
    EXPECT_EQ(undone["digits"].asInt(), 1);
    EXPECT_EQ(undone["valueWidth"].asInt(), 1);
    EXPECT_EQ(stepsOf(undone), 2U);
    EXPECT_EQ(traceText(0, 2), commandTrace(10, {putOperation(1), putOperation(2)}));
}

// Lines asked for from a row past the last one asked for are that last
// row's: `from` is clamped to `to`.
TEST(SessionLines, FromPastToGivesTheRowTo)
{
    openLink("3", "put 1,put 2,get");
    const JsonValue backwards = linesOf(3, 1);
    EXPECT_EQ(backwards["trace"].size(), 2U) << "the header and row 1";
    EXPECT_EQ(backwards["trace"], linesOf(1, 1)["trace"]);
    EXPECT_EQ(backwards["output"], linesOf(1, 1)["output"]);
}

// The cells are never narrower than the highest slot's index.
TEST(SessionTraceWidth, TheSlotIndicesSetTheNarrowestCells)
{
    EXPECT_EQ(newQueue("10")["digits"].asInt(), 1);
    EXPECT_EQ(newQueue("11")["digits"].asInt(), 2);
    EXPECT_FALSE(put(10)["rewrite"].asBool());
    EXPECT_TRUE(put(100)["rewrite"].asBool());
}

// Every line carries its row: the header -1, the fresh queue 0, then each
// operation's number; a print's report lines follow its row, and output
// lines (there are none for the fresh queue) keep the order of the rows.
TEST(SessionTraceRows, NumberEveryLine)
{
    openLink("3", "put 1,print,get,print,put 2,get");
    const JsonValue lines = linesOf(0, 6);
    const std::vector<JsonValue>& trace = lines["trace"].items();
    ASSERT_FALSE(trace.empty());
    EXPECT_EQ(trace[0]["kind"].asString(), "header");
    EXPECT_EQ(trace[0]["row"].asInt(), -1);
    std::vector<std::int64_t> rows;
    for (std::size_t index = 1; index < trace.size(); ++index) {
        const std::string& kind = trace[index]["kind"].asString();
        const std::int64_t row = trace[index]["row"].asInt();
        if (kind == "row") {
            rows.push_back(row);
        } else {
            EXPECT_EQ(kind, "report") << "line " << index;
            EXPECT_EQ(row, rows.back()) << "a report below another row";
            EXPECT_TRUE(row == 2 || row == 4) << "a report on row " << row;
            EXPECT_EQ(trace[index]["text"].asString().substr(0, 4), "    ");
        }
    }
    EXPECT_EQ(rows, (std::vector<std::int64_t>{0, 1, 2, 3, 4, 5, 6}));

    std::vector<std::int64_t> outputRows(lines["output"].size());
    std::transform(lines["output"].items().begin(), lines["output"].items().end(), outputRows.begin(),
                   [](const JsonValue& line) { return line["row"].asInt(); });
    // A print of three slots says four lines; of an empty queue, one.
    EXPECT_EQ(outputRows, (std::vector<std::int64_t>{1, 2, 2, 2, 2, 3, 4, 5, 6}));

    // A part of the session: the header, then its rows alone.
    const JsonValue partLines = linesOf(3, 4);
    const std::vector<JsonValue>& part = partLines["trace"].items();
    ASSERT_EQ(part.size(), 4U);
    EXPECT_EQ(part[0]["row"].asInt(), -1);
    EXPECT_EQ(part[1]["row"].asInt(), 3);
    EXPECT_EQ(part[2]["row"].asInt(), 4);
    EXPECT_EQ(part[3]["kind"].asString(), "report");
}

// The words of every operation, as queue-trace takes them, following each
// change.
TEST(SessionOperations, ListTheWordsOfEveryStep)
{
    openLink("4", "put 5 get,print put -3");
    const std::vector<JsonValue> opened = {JsonValue::string("put 5"), JsonValue::string("get"),
                                           JsonValue::string("print"), JsonValue::string("put -3")};
    EXPECT_TRUE(operationWords() == JsonValue::array(opened));
    put(8);
    std::vector<JsonValue> longer = opened;
    longer.push_back(JsonValue::string("put 8"));
    EXPECT_TRUE(operationWords() == JsonValue::array(longer));
    undo();
    EXPECT_TRUE(operationWords() == JsonValue::array(opened));
    newQueue("2");
    EXPECT_EQ(operationWords().size(), 0U);
}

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

// ---- Refusals.

// A session of a few steps that a refusal must leave as it was.
class SessionRefusal : public testing::Test {
protected:
    void SetUp() override
    {
        before = openLink("4", "put 1,get,put 22,print");
        words = operationWords();
        trace = traceText(0, 4);
    }

    // Nothing changed, and the answer says so.
    void expectUnchanged(const JsonValue& answer) const
    {
        EXPECT_FALSE(answer["changed"].asBool());
        EXPECT_FALSE(answer["reset"].asBool());
        EXPECT_FALSE(answer["rewrite"].asBool());
        EXPECT_EQ(answer["capacity"].asInt(), 4);
        EXPECT_EQ(stepsOf(answer), 4U);
        EXPECT_TRUE(answer["row"] == before["row"]);
        EXPECT_EQ(answer["trace"].size(), 0U);
        EXPECT_EQ(answer["output"].size(), 0U);
        EXPECT_TRUE(operationWords() == words);
        EXPECT_EQ(traceText(0, 4), trace);
    }

    JsonValue before;
    JsonValue words;
    std::string trace;
};

// Text that is refused, the kind of refusal and the word it names (for a
// kind that names one): as typed, but for the blanks round a Value, bytes
// that are not UTF-8 as U+FFFD, and its first 32 characters only.
struct TextCase {
    std::string name;
    std::string text;
    std::string kind;
    std::string word;
    bool cut = false;
};

// The word's kind and text, and the range of whole numbers it had to be in.
void expectRefusal(const JsonValue& answer, const TextCase& expected, const std::string& from, std::int64_t smallest,
                   std::int64_t largest)
{
    const JsonValue& refusal = refusalIn(answer);
    EXPECT_EQ(refusal["kind"].asString(), expected.kind);
    EXPECT_EQ(refusal["from"].asString(), from);
    if (refusal.find("word") != nullptr) {
        EXPECT_EQ(refusal["word"].asString(), expected.word);
        EXPECT_EQ(refusal["cut"].asBool(), expected.cut);
    }
    EXPECT_EQ(refusal["smallest"].asInt(), smallest);
    EXPECT_EQ(refusal["largest"].asInt(), largest);
    EXPECT_EQ(refusal["capacity"].asInt(), answer["capacity"].asInt()) << "the capacity shown";
}

std::vector<TextCase> badValues()
{
    return {
        {"Empty", "", "missing-number", ""},
        {"Word", "abc", "not-a-number", "abc"},
        {"Fraction", "1.5", "not-a-number", "1.5"},
        {"OnlyBlanks", " \t ", "missing-number", ""},
        {"BlankInside", " 5 6", "not-a-number", "5 6"},
        {"TabInside", "5\t6\t", "not-a-number", "5\t6"},
        {"TwoNumbers", "5,6", "not-a-number", "5,6"},
        {"JustAbove", "2147483648", "number-out-of-range", "2147483648"},
        {"JustBelow", "-2147483649", "number-out-of-range", "-2147483649"},
        {"PastSixtyFourBits", "99999999999999999999", "number-out-of-range", "99999999999999999999"},
        {"ControlByte", "\x01", "not-a-number", "\x01"},
        {"NotAscii",
         "\xc3\xa9"
         "7",
         "not-a-number",
         "\xc3\xa9"
         "7"},
        {"FullWidthDigits", "\xef\xbc\x91\xef\xbc\x92", "not-a-number", "\xef\xbc\x91\xef\xbc\x92"},
        {"Emoji", "\xf0\x9f\x98\x80", "not-a-number", "\xf0\x9f\x98\x80"},
        {"EmojiOfJoinedCharacters", "\xf0\x9f\x91\xa9\xe2\x80\x8d\xf0\x9f\x92\xbb", "not-a-number",
         "\xf0\x9f\x91\xa9\xe2\x80\x8d\xf0\x9f\x92\xbb"},
        {"RightToLeft", "\xd7\xa9\xd7\x9c\xd7\x95\xd7\x9d", "not-a-number", "\xd7\xa9\xd7\x9c\xd7\x95\xd7\x9d"},
        {"NotUtf8",
         "\xff\xfe"
         "7",
         "not-a-number", replacement + replacement + "7"},
        {"LoneSurrogate", "\xed\xa0\x80", "not-a-number", replacement + replacement + replacement},
        {"CharacterCutShort", "7\xe2\x82", "not-a-number", "7" + replacement},
        {"Long", std::string(40, '7'), "number-out-of-range", std::string(32, '7'), true},
        {"LongOfExactlyThirtyTwo", std::string(32, '7'), "number-out-of-range", std::string(32, '7')},
        {"LongNotAscii",
         [] {
             std::string text;
             for (int count = 0; count < 40; ++count) {
                 text += "\xef\xbc\x91";
             }
             return text;
         }(),
         "not-a-number",
         [] {
             std::string text;
             for (int count = 0; count < 32; ++count) {
                 text += "\xef\xbc\x91";
             }
             return text;
         }(),
         true},
        {"CutBetweenCharacters", std::string(31, 'x') + "\xc3\xa9" + "yy", "not-a-number",
         std::string(31, 'x') + "\xc3\xa9", true},
    };
}

class SessionBadValue : public SessionRefusal, public testing::WithParamInterface<TextCase> {};

TEST_P(SessionBadValue, IsRefusedWithItsKindAndWordAndChangesNothing)
{
    const JsonValue answer = put(GetParam().text);
    expectRefusal(answer, GetParam(), "value", std::numeric_limits<std::int32_t>::min(),
                  std::numeric_limits<std::int32_t>::max());
    expectUnchanged(answer);
}

INSTANTIATE_TEST_SUITE_P(Values, SessionBadValue, testing::ValuesIn(badValues()), CaseName());

// A Value is taken as queue-trace's line mode takes the number of `put N`:
// blanks and tabs round it, a sign, leading zeros.
TEST(SessionValue, IsTakenAsLineModeTakesTheNumberOfPut)
{
    for (const std::string text : {" 7 ", "\t7", "+7", "007", "-0", " -12\t"}) {
        newQueue("3");
        const ringqueue::ParsedOperation line = ringqueue::parseLine("put " + text);
        ASSERT_EQ(line.error, ringqueue::ParseError::None) << "line mode refuses put " << text;
        const JsonValue answer = put(text);
        EXPECT_TRUE(answer["refusal"].isNull()) << text;
        EXPECT_EQ(answer["row"]["value"].asInt(), line.operation.value) << text;
        EXPECT_EQ(stepsOf(answer), 1U) << text;
    }
}

std::vector<TextCase> badCapacities()
{
    return {
        {"Empty", "", "missing-capacity", ""},
        {"Zero", "0", "bad-capacity", "0"},
        {"Negative", "-1", "bad-capacity", "-1"},
        {"AboveTheLargest", "65", "bad-capacity", "65"},
        {"PastSixtyFourBits", "99999999999999999999", "bad-capacity", "99999999999999999999"},
        {"Word", "ten", "bad-capacity", "ten"},
        {"Fraction", "2.5", "bad-capacity", "2.5"},
        {"Blank", " 4", "bad-capacity", " 4"},
        {"OnlyBlanks", "  ", "bad-capacity", "  "},
        {"ControlByte", "4\n", "bad-capacity", "4\n"},
        {"FullWidthDigits", "\xef\xbc\x91\xef\xbc\x90", "bad-capacity", "\xef\xbc\x91\xef\xbc\x90"},
        {"NotUtf8", "\x80", "bad-capacity", replacement},
    };
}

class SessionBadCapacity : public SessionRefusal, public testing::WithParamInterface<TextCase> {};

TEST_P(SessionBadCapacity, IsRefusedWithItsKindAndWordAndChangesNothing)
{
    const JsonValue answer = newQueue(GetParam().text);
    expectRefusal(answer, GetParam(), "capacity", 1, ringqueue::largestCapacity);
    expectUnchanged(answer);
}

INSTANTIATE_TEST_SUITE_P(Capacities, SessionBadCapacity, testing::ValuesIn(badCapacities()), CaseName());

// The smallest and the largest capacity begin a new session.
TEST(SessionNewQueue, TakesEveryCapacityFromOneToTheLargest)
{
    for (const std::int32_t capacity : {1, 2, ringqueue::largestCapacity}) {
        openLink("3", "put 1");
        const JsonValue answer = newQueue(std::to_string(capacity));
        EXPECT_TRUE(answer["refusal"].isNull()) << capacity;
        EXPECT_TRUE(answer["changed"].asBool()) << capacity;
        EXPECT_TRUE(answer["reset"].asBool()) << capacity;
        EXPECT_TRUE(answer["rewrite"].asBool()) << capacity;
        EXPECT_EQ(answer["capacity"].asInt(), capacity);
        EXPECT_EQ(stepsOf(answer), 0U) << capacity;
        EXPECT_EQ(answer["row"]["slots"].size(), static_cast<std::size_t>(capacity));
    }
}

// ---- Links.

TEST(SessionLink, OpensItsOperations)
{
    newQueue("3");
    const JsonValue answer = openLink("5", " put 1, put 2,,get print ");
    EXPECT_TRUE(answer["refusal"].isNull());
    EXPECT_TRUE(answer["reset"].asBool());
    EXPECT_TRUE(answer["rewrite"].asBool());
    EXPECT_EQ(answer["capacity"].asInt(), 5);
    EXPECT_EQ(stepsOf(answer), 4U);
    EXPECT_EQ(answer["row"]["label"].asString(), "print");
    EXPECT_EQ(traceText(0, 4), commandTrace(5, operationsOf("put 1,put 2,get,print")));
}

// A link that loads nothing, whatever is wrong with it: the kind of refusal
// and the word it names (and, for a number after an operation, that
// operation), and nothing else changes: the learner's session stays, its
// capacity (which the refusal says), its steps, its lines and its Undo. `link` is the address's fragment, or, with a
// capacity, the operations that queueOpen takes.
struct LinkCase {
    std::string name;
    std::optional<std::string> capacity;
    std::string link;
    std::string kind;
    std::string word;
    std::string after{}; // for extra-words, the operation the word follows
};

std::vector<LinkCase> badLinks()
{
    std::string tooLong = "capacity=4&ops=";
    for (std::int64_t step = 0; step <= historyLimit; ++step) {
        tooLong += "get,";
    }
    return {
        {"UnknownOperation", "4", "put 1,pot 2", "unknown-operation", "pot"},
        {"NotAsciiOperation", "4", "put 1,p\xc3\xbat 2", "unknown-operation", "p\xc3\xbat"},
        {"NotANumber", "4", "put 1,put x,get", "not-a-number", "x"},
        {"OperationForANumber", "4", "put,get", "not-a-number", "get"},
        {"MissingNumber", "4", "put 1,get,put", "missing-number", ""},
        {"OutOfRange", "4", "put 4294967296", "number-out-of-range", "4294967296"},
        {"NotText", "4", "put 1,\x7f", "unknown-operation", "\x7f"},
        {"NumberAfterGet", "4", "get 5", "extra-words", "5", "get"},
        {"NumberAfterPut", "4", "put 1 2", "extra-words", "2", "put 1"},
        {"BadCapacity", "0", "put 1", "bad-capacity", "0"},
        {"BadCapacityBeforeBadWords", "x", "pot", "bad-capacity", "x"},
        {"EmptyCapacity", "", "put 1", "missing-capacity", ""},
        // The address, as the page reads it.
        {"AddressWithABadWord", std::nullopt, "capacity=3&ops=put+1,jump,get", "unknown-operation", "jump"},
        {"AddressWithAKeyItDoesNotKnow", std::nullopt, "capacity=3&opz=put+1", "link-unknown-key", "opz"},
        {"AddressWithAKeyAlone", std::nullopt, "capacity=3&get", "link-unknown-key", "get"},
        {"AddressWithOpsTwice", std::nullopt, "capacity=3&ops=get&ops=put+1", "link-key-twice", "ops"},
        {"AddressWithCapacityTwice", std::nullopt, "capacity=3&capacity=4", "link-key-twice", "capacity"},
        {"AddressWithAnEmptyCapacity", std::nullopt, "capacity=&ops=get", "missing-capacity", ""},
        {"AddressWithACapacityKeyAlone", std::nullopt, "capacity&ops=get", "missing-capacity", ""},
        {"AddressWithAnEscapedCapacity", std::nullopt, "capacity=%C3%A9", "bad-capacity", "\xc3\xa9"},
        {"AddressWithACapacityNotUtf8", std::nullopt, "capacity=%FF%C3", "bad-capacity", replacement + replacement},
        {"AddressWithAKeyNotUtf8", std::nullopt, "capacity=3&%E2%82=1", "link-unknown-key", replacement},
        {"AddressWithAPercentAlone", std::nullopt, "capacity=%4", "bad-capacity", "%4"},
        {"AddressWithABlank", std::nullopt, "capacity=3+", "bad-capacity", "3 "},
        {"AddressWithAnEscapedPlus", std::nullopt, "capacity=3&ops=put+%2B", "not-a-number", "+"},
        {"AddressInALanguageThePageIsNotWrittenIn", std::nullopt, "capacity=3&ops=put+1&lang=de",
         "link-unknown-language", "de"},
        {"AddressWithLangTwice", std::nullopt, "capacity=3&lang=cs&lang=cs", "link-key-twice", "lang"},
        // An exercise's operations to predict are checked as its others are.
        {"ExerciseWithABadWordToPredict", std::nullopt, "capacity=3&ops=put+1&practice=get,jump", "unknown-operation",
         "jump"},
        {"ExerciseWithPracticeTwice", std::nullopt, "capacity=3&practice=get&practice=print", "link-key-twice",
         "practice"},
        {"AddressPastTheHistorysLimit", std::nullopt, tooLong, "link-too-long", ""},
        // An exercise's title and prompt, longer than they may be.
        {"ExerciseWithATitleTooLong", std::nullopt,
         "capacity=3&practice=get&title=" + std::string(ringqueue::longestTitle + 1, 'T'), "link-title-too-long", ""},
        {"ExerciseWithAPromptTooLong", std::nullopt,
         "capacity=3&practice=get&prompt=" + std::string(ringqueue::longestPrompt + 1, 'P'), "link-prompt-too-long",
         ""},
        {"ExerciseWithTitleTwice", std::nullopt, "capacity=3&title=A&title=B", "link-key-twice", "title"},
        // The view and what was predicted so far, read with the rest.
        {"AddressInAViewThePageHasNot", std::nullopt, "capacity=3&view=slides", "link-unknown-view", "slides"},
        {"ExerciseWithAPredictionOfAnotherKind", std::nullopt, "capacity=3&practice=print&predicted=done.0.0.0.1",
         "link-bad-prediction", "done.0.0.0.1"},
        {"ExerciseWithMorePredictionsThanQuestions", std::nullopt,
         "capacity=3&practice=get&predicted=refused..-1.-1.0,2.0.3", "link-bad-prediction", "2.0.3"},
        // Where the learner stood, read after the rest.
        {"AStepPastTheScenario", std::nullopt, "capacity=3&ops=put+1,get&step=3", "link-bad-step", "3"},
        {"AStepNotANumber", std::nullopt, "capacity=3&ops=put+1&step=-1", "link-bad-step", "-1"},
        {"AStepPastTheScenarioAndItsPredictions", std::nullopt,
         "capacity=3&practice=get,get&predicted=refused..-1.-1.0&step=2", "link-bad-step", "2"},
        {"AModeThePageHasNot", std::nullopt, "capacity=3&mode=quiz", "link-unknown-mode", "quiz"},
        {"AVoteNotOn", std::nullopt, "capacity=3&practice=get&vote=yes", "link-bad-vote", "yes"},
        {"TheNextQuestionBeforeAnyPrediction", std::nullopt, "capacity=3&practice=get&question=next",
         "link-bad-question", "next"},
        {"AQuestionSetAsideWithNoneLeft", std::nullopt,
         "capacity=3&practice=get&predicted=refused..-1.-1.0&question=aside", "link-bad-question", "aside"},
        {"AQuestionWithoutAnExercise", std::nullopt, "capacity=3&question=aside", "link-bad-question", "aside"},
        {"APredictionSaidOfAStepPastTheScenario", std::nullopt, "capacity=3&ops=get&said=2.refused..-1.-1.0",
         "link-bad-prediction", "2.refused..-1.-1.0"},
        {"PredictionsSaidOutOfOrder", std::nullopt, "capacity=3&ops=put+1,put+2&said=2.done.1.0.1.2,1.done.0.0.0.1",
         "link-bad-prediction", "1.done.0.0.0.1"},
        {"APredictionSaidOfAnotherKind", std::nullopt, "capacity=3&ops=print&said=1.done.0.0.0.1",
         "link-bad-prediction", "1.done.0.0.0.1"},
    };
}

class SessionBadLink : public testing::TestWithParam<LinkCase> {};

TEST_P(SessionBadLink, NamesTheWordAndLeavesTheSessionAsItWas)
{
    const LinkCase& link = GetParam();
    openLink("3", "put 1,put 2");
    const std::string before = queueSession();
    const JsonValue answer = link.capacity ? openLink(*link.capacity, link.link) : openFragment(link.link);
    const JsonValue& refusal = refusalIn(answer);
    EXPECT_EQ(refusal["kind"].asString(), link.kind);
    EXPECT_EQ(refusal["from"].asString(), "link");
    if (refusal.find("word") != nullptr) {
        EXPECT_EQ(refusal["word"].asString(), link.word);
        EXPECT_FALSE(refusal["cut"].asBool());
    }
    if (refusal.find("after") != nullptr) {
        EXPECT_EQ(refusal["after"].asString(), link.after);
    }
    EXPECT_FALSE(answer["changed"].asBool());
    EXPECT_FALSE(answer["reset"].asBool());
    EXPECT_TRUE(answer["undoable"].asBool());
    EXPECT_EQ(refusal["capacity"].asInt(), 3);
    EXPECT_EQ(answer["capacity"].asInt(), 3);
    EXPECT_EQ(stepsOf(answer), 2U);
    EXPECT_EQ(queueSession(), before);
    EXPECT_EQ(stringsOf(operationWords()), (std::vector<std::string>{"put 1", "put 2"}));
    EXPECT_EQ(traceText(0, 10), commandTrace(3, operationsOf("put 1,put 2")));
    EXPECT_EQ(stepsOf(undo()), 1U);
}

INSTANTIATE_TEST_SUITE_P(Links, SessionBadLink, testing::ValuesIn(badLinks()), CaseName());

// The page's address opens as queueOpen opens its capacity and operations:
// each part decoded as a form's field, parts that are empty skipped, and
// without a capacity the session's own kept.
struct AddressCase {
    std::string name;
    std::string fragment;
    std::int32_t capacity;
    std::string operations;
};

std::vector<AddressCase> addresses()
{
    return {
        {"AsThePageWritesIt", "capacity=3&ops=put+1,put+2,get", 3, "put 1,put 2,get"},
        {"OpsFirst", "ops=put+-5,print&capacity=4", 4, "put -5,print"},
        {"Escaped", "capacity=%33&ops=put%201%2Cget%2cput+%2B7", 3, "put 1,get,put 7"},
        {"EmptyParts", "&&capacity=5&&ops=get&", 5, "get"},
        {"NoOperations", "capacity=6", 6, ""},
        {"EmptyOperations", "capacity=6&ops=", 6, ""},
        {"NoCapacity", "ops=put+9", 7, "put 9"},
        {"NothingButAnAmpersand", "&", 7, ""},
    };
}

class SessionAddress : public testing::TestWithParam<AddressCase> {};

TEST_P(SessionAddress, OpensTheScenarioItHolds)
{
    const AddressCase& address = GetParam();
    newQueue("7");
    put(1);
    const JsonValue answer = openFragment(address.fragment);
    EXPECT_TRUE(answer["refusal"].isNull());
    EXPECT_TRUE(answer["reset"].asBool());
    EXPECT_EQ(answer["capacity"].asInt(), address.capacity);
    const std::vector<Operation> operations =
        address.operations.empty() ? std::vector<Operation>{} : operationsOf(address.operations);
    EXPECT_EQ(stepsOf(answer), operations.size());
    EXPECT_EQ(traceText(0, operations.size()), commandTrace(address.capacity, operations));
}

INSTANTIATE_TEST_SUITE_P(Addresses, SessionAddress, testing::ValuesIn(addresses()), CaseName());

// An exercise's link runs its scenario and hands back, in the words the
// page shows, the operations to predict, which it does not run; any other
// answer has none.
TEST(SessionExercise, RunsItsScenarioAndHandsBackTheOperationsToPredict)
{
    const JsonValue answer = openFragment("capacity=3&ops=put+1,put+2&practice=put+%2B3,get,,print");
    EXPECT_TRUE(answer["refusal"].isNull());
    EXPECT_EQ(stepsOf(answer), 2U);
    EXPECT_EQ(stringsOf(answer["practice"]), (std::vector<std::string>{"put 3", "get", "print"}));
    EXPECT_EQ(traceText(0, 2), commandTrace(3, operationsOf("put 1,put 2")));
    EXPECT_EQ(put(4)["practice"].size(), 0U);
    EXPECT_EQ(openFragment("capacity=3&ops=get")["practice"].size(), 0U);
}

// An exercise's link hands back its title and prompt as decoded, bytes that
// are not UTF-8 as U+FFFD, each run of them one; any other answer has none.
TEST(SessionExercise, HandsBackItsTitleAndPromptAsThePageShowsThem)
{
    const JsonValue answer =
        openFragment("capacity=3&practice=get&title=Caf%C3%A9%FF%E2%82&prompt=Which+slot%3F%0AVote%21");
    EXPECT_TRUE(answer["refusal"].isNull());
    EXPECT_EQ(answer["title"].asString(), "Caf\xc3\xa9" + replacement + replacement);
    EXPECT_EQ(answer["prompt"].asString(), "Which slot?\nVote!");
    EXPECT_EQ(put(4)["title"].asString(), "");
    EXPECT_EQ(openFragment("capacity=3&practice=get")["prompt"].asString(), "");
    EXPECT_EQ(openFragment("capacity=3&ops=put+1,jump&title=T")["title"].asString(), "");
}

// An exercise's link hands back what the learner predicted so far, each
// prediction the answers said, named by their questions as queueQuestions
// names them (a question left unsaid has none), and the view it names; no
// other answer has either.
TEST(SessionExercise, HandsBackWhatWasPredictedAndTheView)
{
    const JsonValue questions = answerOf(queueQuestions());
    EXPECT_EQ(stringsOf(questions["put"]), (std::vector<std::string>{"outcome", "slot", "first", "last", "count"}));
    EXPECT_EQ(stringsOf(questions["get"]), (std::vector<std::string>{"outcome", "value", "first", "last", "count"}));
    EXPECT_EQ(stringsOf(questions["print"]), (std::vector<std::string>{"count", "removed", "never"}));
    const JsonValue answer =
        openFragment("capacity=3&ops=put+1&practice=put+2,get,print,get&predicted=done.1.0.1.2,refused..-1..0,..1&view="
                     "projector");
    EXPECT_TRUE(answer["refusal"].isNull());
    EXPECT_EQ(stepsOf(answer), 1U) << "a prediction runs nothing";
    const JsonValue& predicted = answer["predicted"];
    ASSERT_EQ(predicted.size(), 3U);
    EXPECT_EQ(membersOf(predicted[0]), (std::vector<std::string>{"outcome", "slot", "first", "last", "count"}));
    EXPECT_EQ(predicted[0]["outcome"].asString(), "done");
    EXPECT_EQ(predicted[0]["count"].asInt(), 2);
    EXPECT_EQ(membersOf(predicted[1]), (std::vector<std::string>{"outcome", "first", "count"}));
    EXPECT_EQ(predicted[1]["outcome"].asString(), "refused");
    EXPECT_EQ(predicted[1]["first"].asInt(), -1);
    EXPECT_EQ(membersOf(predicted[2]), (std::vector<std::string>{"never"}));
    EXPECT_EQ(predicted[2]["never"].asInt(), 1);
    EXPECT_EQ(answer["view"].asString(), "projector");
    EXPECT_EQ(put(4)["predicted"].size(), 0U);
    EXPECT_EQ(put(5)["view"].asString(), "");
    EXPECT_EQ(openFragment("capacity=3&practice=get&predicted=x&view=projector")["view"].asString(), "");
}

// The keys a link may hold are each read: a link naming one twice is
// refused for that key, so every key the engine lists is one it knows.
TEST(SessionLink, ListsTheKeysItReads)
{
    const std::vector<std::string> keys = stringsOf(answerOf(queueLinkKeys()));
    EXPECT_EQ(keys, (std::vector<std::string>{"capacity", "ops", "practice", "title", "prompt", "predicted", "question",
                                              "said", "mode", "vote", "step", "view", "lang"}));
    for (const std::string& key : keys) {
        std::string twice = key;
        twice.append("=&").append(key).append("=");
        const JsonValue answer = openFragment(twice);
        EXPECT_EQ(refusalIn(answer)["kind"].asString(), "link-key-twice") << key;
    }
    EXPECT_EQ(refusalIn(openFragment("colour=red"))["kind"].asString(), "link-unknown-key");
}

// Where the learner stood comes back in the answer that opens the link
// (the step in view, the mode, the vote, an exercise's question, and the
// predictions said outside an exercise, each by its step), and in no other.
TEST(SessionLink, HandsBackWhereTheLearnerStood)
{
    const JsonValue exercise =
        openFragment("capacity=3&ops=put+1,put+2&practice=get,get&predicted=done.1.0.1.1&step=1&vote=on&question=next");
    EXPECT_TRUE(exercise["refusal"].isNull());
    EXPECT_EQ(exercise["step"].asInt(), 1);
    EXPECT_TRUE(exercise["vote"].asBool());
    EXPECT_EQ(exercise["question"].asString(), "next");
    EXPECT_EQ(exercise["mode"].asString(), "");

    const JsonValue practice = openFragment("capacity=3&ops=put+1,get,print&mode=practice&said=1.done.0.0.0.1,3.1.0.2");
    EXPECT_TRUE(practice["refusal"].isNull());
    EXPECT_TRUE(practice["step"].isNull());
    EXPECT_EQ(practice["mode"].asString(), "practice");
    const JsonValue& said = practice["said"];
    ASSERT_EQ(said.size(), 2U);
    EXPECT_EQ(said[0]["step"].asInt(), 1);
    EXPECT_EQ(said[0]["prediction"]["slot"].asInt(), 0);
    EXPECT_EQ(said[1]["step"].asInt(), 3);
    EXPECT_EQ(membersOf(said[1]["prediction"]), (std::vector<std::string>{"count", "removed", "never"}));
    EXPECT_EQ(said[1]["prediction"]["never"].asInt(), 2);

    const JsonValue after = put(4);
    EXPECT_TRUE(after["step"].isNull());
    EXPECT_EQ(after["mode"].asString(), "");
    EXPECT_EQ(after["said"].size(), 0U);
    EXPECT_EQ(openFragment("capacity=3&step=0")["step"].asInt(), 0);
    EXPECT_EQ(openFragment("capacity=3&practice=get,get&predicted=refused..-1.-1.0&step=1")["step"].asInt(), 1);
}

// A title or a prompt too long says how many characters it has and how
// many it may have, counted as the page shows them.
TEST(SessionExercise, ATitleOrPromptTooLongSaysItsLengthAndTheLimit)
{
    std::string title = "capacity=3&practice=get&title=";
    for (std::size_t count = 0; count <= ringqueue::longestTitle; ++count) {
        title += "%E2%80%99";
    }
    const JsonValue titleAnswer = openFragment(title);
    const JsonValue& refusal = refusalIn(titleAnswer);
    EXPECT_EQ(refusal["kind"].asString(), "link-title-too-long");
    EXPECT_EQ(refusal["limit"].asInt(), static_cast<std::int64_t>(ringqueue::longestTitle));
    EXPECT_EQ(refusal["characters"].asInt(), static_cast<std::int64_t>(ringqueue::longestTitle) + 1);
    const JsonValue promptAnswer = openFragment("prompt=" + std::string(ringqueue::longestPrompt + 9, '+'));
    const JsonValue& prompt = refusalIn(promptAnswer);
    EXPECT_EQ(prompt["kind"].asString(), "link-prompt-too-long");
    EXPECT_EQ(prompt["limit"].asInt(), static_cast<std::int64_t>(ringqueue::longestPrompt));
    EXPECT_EQ(prompt["characters"].asInt(), static_cast<std::int64_t>(ringqueue::longestPrompt) + 9);
}

// A link checked is read as it would be opened, and nothing changes: the
// session, its operations and what Undo would do stay as they were.
struct CheckedLinkCase {
    std::string name;
    std::string fragment;
    std::string kind; // empty: none
};

std::vector<CheckedLinkCase> checkedLinks()
{
    return {
        {"AnExercise", "capacity=3&ops=put+1&practice=get&title=The+wrap&prompt=Vote", ""},
        {"ATitleTooLong", "capacity=3&practice=get&title=" + std::string(ringqueue::longestTitle + 1, 'x'),
         "link-title-too-long"},
        {"APromptTooLong", "practice=get&prompt=" + std::string(ringqueue::longestPrompt + 1, 'x'),
         "link-prompt-too-long"},
        {"ABadWord", "capacity=3&ops=jump", "unknown-operation"},
        {"AKeyItDoesNotKnow", "capacity=3&name=x", "link-unknown-key"},
        {"ABadCapacity", "capacity=99", "bad-capacity"},
    };
}

class SessionCheckedLink : public testing::TestWithParam<CheckedLinkCase> {};

TEST_P(SessionCheckedLink, IsReadAsItWouldOpenAndChangesNothing)
{
    const CheckedLinkCase& link = GetParam();
    openLink("4", "put 1,put 2");
    put(3);
    const std::string before = queueSession();
    const JsonValue checked = answerOf(queueCheckLink(link.fragment.data(), link.fragment.size()));
    EXPECT_EQ(checked.size(), 1U);
    EXPECT_EQ(queueSession(), before);
    EXPECT_EQ(stringsOf(operationWords()), (std::vector<std::string>{"put 1", "put 2", "put 3"}));
    EXPECT_EQ(stepsOf(undo()), 2U);
    const JsonValue opened = openFragment(link.fragment);
    if (link.kind.empty()) {
        EXPECT_TRUE(checked["refusal"].isNull());
        EXPECT_TRUE(opened["refusal"].isNull());
        return;
    }
    const JsonValue& refusal = refusalIn(checked);
    EXPECT_EQ(refusal["kind"].asString(), link.kind);
    EXPECT_EQ(refusal["from"].asString(), "link");
    EXPECT_EQ(refusal["capacity"].asInt(), 4);
    EXPECT_EQ(refusal, opened["refusal"]);
}

INSTANTIATE_TEST_SUITE_P(Links, SessionCheckedLink, testing::ValuesIn(checkedLinks()), CaseName());

// A link's language comes back in the answer that opens it, and in no other
// answer: one of the languages queueLanguages lists.
TEST(SessionLanguage, IsTheLinksAndOnlyInTheAnswerThatOpensIt)
{
    EXPECT_EQ(stringsOf(answerOf(queueLanguages())), (std::vector<std::string>{"cs", "en"}));
    const JsonValue opened = openFragment("capacity=3&ops=put+1&lang=cs");
    EXPECT_TRUE(opened["refusal"].isNull());
    EXPECT_EQ(opened["language"].asString(), "cs");
    EXPECT_EQ(stepsOf(opened), 1U);
    EXPECT_EQ(put(4)["language"].asString(), "");
    EXPECT_EQ(openFragment("practice=get&lang=en")["language"].asString(), "en");
    EXPECT_EQ(openFragment("capacity=3")["language"].asString(), "");
    EXPECT_EQ(openFragment("capacity=0&lang=cs")["language"].asString(), "");
    EXPECT_EQ(answerOf(queueSession())["language"].asString(), "");
}

// Every kind of refusal that queueRefusals lists, from each of its sources,
// is one that a case above (or a test of the history's limit below) gives,
// and a case gives none that it does not list; out of memory, which no test
// can make happen, is the answer of any call. The parser's errors that only
// queue-trace meets come from no source.
TEST(SessionRefusalKinds, AreThoseTheCasesGive)
{
    std::set<std::pair<std::string, std::string>> given = {{"history-full", "operation"}, {"out-of-memory", "any"}};
    for (const TextCase& value : badValues()) {
        given.emplace(value.kind, "value");
    }
    for (const TextCase& capacity : badCapacities()) {
        given.emplace(capacity.kind, "capacity");
    }
    for (const LinkCase& link : badLinks()) {
        given.emplace(link.kind, "link");
    }
    std::set<std::pair<std::string, std::string>> declared;
    std::set<std::string> fromNowhere;
    for (const auto& [kind, declaration] : declaredKinds()) {
        for (const std::string& from : declaration.from) {
            declared.emplace(kind, from);
        }
        if (declaration.from.empty()) {
            fromNowhere.insert(kind);
        }
    }
    EXPECT_EQ(declared, given);
    EXPECT_EQ(fromNowhere, (std::set<std::string>{"not-text", "too-long", "unknown-option"}));
    EXPECT_EQ(declaredKinds().at("bad-capacity").fields,
              (std::vector<std::string>{"word", "cut", "smallest", "largest", "capacity"}));
    EXPECT_EQ(declaredKinds().at("link-too-long").fields,
              (std::vector<std::string>{"limit", "operations", "capacity"}));
    EXPECT_EQ(declaredKinds().at("history-full").fields, (std::vector<std::string>{"limit"}));
    EXPECT_EQ(declaredKinds().at("link-title-too-long").fields,
              (std::vector<std::string>{"limit", "characters", "capacity"}));
}

// A kind that a link can give carries the capacity shown instead of the
// link (as its last field), and no other kind carries it.
TEST(SessionRefusalKinds, ThoseOfALinkCarryTheCapacityShown)
{
    for (const auto& [kind, declaration] : declaredKinds()) {
        const bool fromLink =
            std::find(declaration.from.begin(), declaration.from.end(), "link") != declaration.from.end();
        const bool carried = !declaration.fields.empty() && declaration.fields.back() == "capacity";
        EXPECT_EQ(carried, fromLink) << kind;
        EXPECT_EQ(std::count(declaration.fields.begin(), declaration.fields.end(), "capacity"), fromLink ? 1 : 0)
            << kind;
    }
}

// ---- The history's limit.

// At the limit every operation is refused, and every step before it stays;
// Undo makes room again.
TEST(SessionHistoryLimit, RefusesTheOperationPastItAndKeepsEveryStep)
{
    newQueue("2");
    const std::array<Operation, 3> cycle = {putOperation(7), getOperation, printOperation};
    JsonValue answer;
    for (std::size_t step = 0; step < static_cast<std::size_t>(historyLimit); ++step) {
        answer = run(cycle[step % cycle.size()]);
    }
    ASSERT_EQ(stepsOf(answer), static_cast<std::size_t>(historyLimit));
    ASSERT_TRUE(answer["refusal"].isNull());
    const JsonValue lastRow = rowAt(static_cast<std::size_t>(historyLimit));

    const std::vector<std::function<const char*()>> refused = {[] { return queuePut("1", 1); },
                                                               [] { return queueGet(); }, [] { return queuePrint(); },
                                                               [] { return queueDemonstrationStep(0); }};
    for (const auto& call : refused) {
        const JsonValue answered = answerOf(call());
        const JsonValue& refusal = refusalIn(answered);
        EXPECT_EQ(refusal["kind"].asString(), "history-full");
        EXPECT_EQ(refusal["from"].asString(), "operation");
        EXPECT_EQ(refusal["limit"].asInt(), historyLimit);
        EXPECT_FALSE(answered["changed"].asBool());
        EXPECT_EQ(stepsOf(answered), static_cast<std::size_t>(historyLimit));
        EXPECT_TRUE(answered["row"] == lastRow);
        EXPECT_EQ(answered["trace"].size(), 0U);
    }
    EXPECT_EQ(operationWords().size(), static_cast<std::size_t>(historyLimit));
    EXPECT_TRUE(rowAt(static_cast<std::size_t>(historyLimit)) == lastRow);

    EXPECT_EQ(stepsOf(undo()), static_cast<std::size_t>(historyLimit) - 1);
    const JsonValue again = put(9);
    EXPECT_TRUE(again["refusal"].isNull());
    EXPECT_EQ(stepsOf(again), static_cast<std::size_t>(historyLimit));
}

// A link of as many operations as the limit opens whole; one longer is
// refused, with how many it holds, and loads nothing: not even its
// capacity.
TEST(SessionHistoryLimit, ALinkPastItLoadsNothing)
{
    std::string link;
    for (std::int64_t step = 0; step < historyLimit; ++step) {
        link += step % 2 == 0 ? "put 3," : "get,";
    }
    const JsonValue whole = openLink("4", link);
    EXPECT_TRUE(whole["refusal"].isNull());
    EXPECT_EQ(stepsOf(whole), static_cast<std::size_t>(historyLimit));

    link += "print";
    const JsonValue refused = openLink("4", link);
    const JsonValue& refusal = refusalIn(refused);
    EXPECT_EQ(refusal["kind"].asString(), "link-too-long");
    EXPECT_EQ(refusal["from"].asString(), "link");
    EXPECT_EQ(refusal["limit"].asInt(), historyLimit);
    EXPECT_EQ(refusal["operations"].asInt(), historyLimit + 1);
    EXPECT_FALSE(refused["changed"].asBool());
    EXPECT_EQ(stepsOf(refused), static_cast<std::size_t>(historyLimit));
    EXPECT_EQ(refused["capacity"].asInt(), 4);
    EXPECT_EQ(refusal["capacity"].asInt(), 4);
    EXPECT_EQ(operationWords().size(), static_cast<std::size_t>(historyLimit));
}

// ---- Indices past the end.

TEST(SessionIndices, PastTheEndAnswerWithTheNewest)
{
    openLink("3", "put 1,put 2");
    constexpr std::size_t far = std::numeric_limits<std::size_t>::max();
    const JsonValue newest = rowAt(2);
    EXPECT_EQ(newest["index"].asInt(), 2);
    EXPECT_TRUE(rowAt(3) == newest);
    EXPECT_TRUE(rowAt(far) == newest);
    const JsonValue all = linesOf(0, 2);
    EXPECT_TRUE(linesOf(0, far) == all);
    const std::vector<std::pair<std::size_t, std::size_t>> ranges = {{5, 9}, {far, far}, {2, far}};
    for (const auto& [from, to] : ranges) {
        const JsonValue lines = linesOf(from, to);
        ASSERT_GE(lines["trace"].size(), 1U) << from << " to " << to;
        EXPECT_EQ(lines["trace"][0]["kind"].asString(), "header");
        for (const JsonValue& line : lines["trace"].items()) {
            EXPECT_LE(line["row"].asInt(), 2) << from << " to " << to;
        }
        for (const JsonValue& line : lines["output"].items()) {
            EXPECT_LE(line["row"].asInt(), 2) << from << " to " << to;
        }
    }
}

// ---- The demonstration.

std::vector<std::string> expectedTranscript()
{
    std::ifstream file(EXPECTED_DIR "/normal.txt", std::ios::binary);
    std::vector<std::string> lines;
    for (std::string line; std::getline(file, line);) {
        lines.push_back(line);
    }
    return lines;
}

// Its steps, one at a time, say what queue-demo says, and show what
// queue-trace shows for the demonstration's script.
TEST(SessionDemonstration, SaysWhatQueueDemoSays)
{
    const std::vector<std::string> transcript = expectedTranscript();
    ASSERT_EQ(transcript.size(), 34U) << "cannot read " EXPECTED_DIR "/normal.txt";
    openLink("3", "put 1");
    const std::size_t steps = queueDemonstrationStart();
    ASSERT_EQ(steps, ringqueue::demonstrationScript.size());
    const JsonValue started = answerOf(queueSession());
    EXPECT_EQ(started["capacity"].asInt(), ringqueue::demonstrationCapacity);
    EXPECT_EQ(stepsOf(started), 0U);

    HeldLines held;
    held.follow(started);
    for (std::size_t step = 0; step < steps; ++step) {
        const JsonValue answer = answerOf(queueDemonstrationStep(step));
        EXPECT_TRUE(answer["refusal"].isNull()) << "step " << step;
        EXPECT_EQ(stepsOf(answer), step + 1);
        held.follow(answer);
    }
    std::vector<std::string> said(held.output.size());
    std::transform(held.output.begin(), held.output.end(), said.begin(),
                   [](const JsonValue& line) { return line["text"].asString(); });
    EXPECT_EQ(said, transcript);
    const std::vector<Operation> script(ringqueue::demonstrationScript.begin(), ringqueue::demonstrationScript.end());
    EXPECT_EQ(textOf(held.trace), commandTrace(ringqueue::demonstrationCapacity, script));
    EXPECT_FALSE(answerOf(queueDemonstrationStep(steps))["changed"].asBool());
}

} // namespace

namespace {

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
