// Links opened through the page's calls (queueOpen, queueOpenLink,
// queueCheckLink): the scenario each holds, an exercise's operations to
// predict, its title, prompt and predictions, where the learner stood and
// the language. The reading of a link on its own is link_test.cpp's, a link
// refused refusals_test.cpp's.

#include "engine.h"

#include "case_name.h"
#include "engine_calls.h"
#include "json_value.h"
#include "operations_of.h"

#include "link.h"
#include "operation.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace {

using test_cases::operator<<;
using ringqueue::Operation;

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

} // namespace
