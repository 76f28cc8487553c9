// What the page's engine refuses, through the page's calls: a Value and a
// Capacity, each with its kind and the word it names, leaving the session
// as it was; the kinds queueRefusals lists, each given by a case of
// refusal_cases.cpp; and the history's limit. A link refused is
// bad_links_test.cpp's.

#include "engine.h"

#include "case_name.h"
#include "engine_calls.h"
#include "json_value.h"
#include "operations_of.h"
#include "refusal_cases.h"

#include "link.h"
#include "operation.h"
#include "parser.h"
#include "trace_row.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

using refusal_cases::badCapacities;
using refusal_cases::badLinks;
using refusal_cases::badValues;
using refusal_cases::LinkCase;
using refusal_cases::TextCase;
using ringqueue::Operation;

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

// ---- The kinds of refusal.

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

} // namespace
