// Practice's two calls: an operation asked for is checked as Put, Get or
// Print would take it, without running; one given by its words runs as the
// button's call would.
#include "case_name.h"
#include "engine.h"
#include "engine_calls.h"
#include "json_value.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>

namespace {

using test_cases::operator<<;

JsonValue ask(std::string_view kind, std::string_view value)
{
    return answerOf(queueAsk(kind.data(), kind.size(), value.data(), value.size()));
}

JsonValue runWords(std::string_view words)
{
    return answerOf(queueRun(words.data(), words.size()));
}

struct AskCase {
    const char* name;
    const char* kind;
    const char* value;
    const char* operation; // the words answered, or nullptr for a refusal
    const char* refusal;   // the kind of refusal
};

class Asked : public testing::TestWithParam<AskCase> {};

TEST_P(Asked, IsCheckedAsTheButtonWouldTakeItAndChangesNothing)
{
    const AskCase& asked = GetParam();
    const JsonValue before = openFragment("capacity=3&ops=put+1,get");
    const JsonValue answer = ask(asked.kind, asked.value);
    if (asked.operation != nullptr) {
        EXPECT_TRUE(answer["refusal"].isNull());
        EXPECT_EQ(answer["operation"].asString(), asked.operation);
    } else {
        ASSERT_FALSE(answer["refusal"].isNull());
        EXPECT_EQ(answer["refusal"]["kind"].asString(), asked.refusal);
        EXPECT_EQ(answer["refusal"]["from"].asString(), "value");
        EXPECT_FALSE(answer["changed"].asBool());
    }
    const JsonValue words = answerOf(queueOperations());
    EXPECT_EQ(words.size(), 2U) << "asking ran the operation";
    EXPECT_TRUE(answerOf(queueRow(2)) == before["row"]);
}

INSTANTIATE_TEST_SUITE_P(Operations, Asked,
                         testing::Values(AskCase{"APutOfANumber", "put", "7", "put 7", ""},
                                         AskCase{"APutWithBlanksRoundItsNumber", "put", " -5\t", "put -5", ""},
                                         AskCase{"AGetWhateverTheValueHolds", "get", "seven", "get", ""},
                                         AskCase{"APrint", "print", "", "print", ""},
                                         AskCase{"APutOfAWord", "put", "seven", nullptr, "not-a-number"},
                                         AskCase{"APutOfNothing", "put", "", nullptr, "missing-number"},
                                         AskCase{"APutOutOfRange", "put", "2147483648", nullptr,
                                                 "number-out-of-range"}),
                         [](const testing::TestParamInfo<AskCase>& param) { return std::string(param.param.name); });

// Run by its words, an operation answers as its button does: the same row,
// and the same set-aside when it continues from an earlier step.
TEST(RunByWords, AnswersAsTheButtonsCallDoes)
{
    openFragment("capacity=3&ops=put+1,put+2,get");
    queueContinueFrom(1);
    const JsonValue byWords = runWords("put 9");
    openFragment("capacity=3&ops=put+1,put+2,get");
    queueContinueFrom(1);
    const std::string_view value = "9";
    const JsonValue byButton = answerOf(queuePut(value.data(), value.size()));
    EXPECT_TRUE(byWords == byButton);
    EXPECT_EQ(byWords["dropped"].asInt(), 2);
    EXPECT_EQ(runWords("get")["operation"].asString(), "get");
    EXPECT_EQ(runWords("print")["operation"].asString(), "print");
}

TEST(RunByWords, RefusesWordsThatAreNotOneOperation)
{
    openFragment("capacity=3&ops=put+1");
    for (const char* words : {"put x", "put", "get 5", "jump"}) {
        const JsonValue answer = runWords(words);
        EXPECT_FALSE(answer["changed"].asBool()) << words;
        EXPECT_FALSE(answer["refusal"].isNull()) << words;
        EXPECT_EQ(answerOf(queueOperations()).size(), 1U) << words;
    }
}

} // namespace
