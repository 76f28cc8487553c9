// What the page's engine refuses, through the page's calls: a Value, a
// Capacity and a link, each with its kind and the word it names, leaving the
// session as it was; the kinds queueRefusals lists, each given by a case
// here; and the history's limit.

#include "engine.h"

#include "case_name.h"
#include "engine_calls.h"
#include "json_value.h"
#include "operations_of.h"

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

using test_cases::operator<<;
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

// ---- Links refused.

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
