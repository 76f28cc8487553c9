// The trace through the page's calls: the lines a page holds and those
// queueLines gives are queue-trace's text for the same command after every
// step; their widths, their rows, indices past the end, and the
// demonstration, which says what queue-demo says.

#include "engine.h"

#include "case_name.h"
#include "engine_calls.h"
#include "json_value.h"
#include "operations_of.h"

#include "demonstration_script.h"
#include "operation.h"
#include "trace_row.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <limits>
#include <string>
#include <utility>
#include <vector>

namespace {

using test_cases::operator<<;
using ringqueue::Operation;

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
