// The reading of links on its own: the scenario a link holds, or why it
// loads nothing.

#include "link.h"

#include "case_name.h"
#include "link_texts.h"
#include "operations_of.h"

#include "history.h"
#include "operation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace {

using test_cases::operator<<;
using ringqueue::LinkParts;

// ---- The scenario a link holds.

std::vector<std::string> wordsOf(const std::vector<ringqueue::Operation>& operations)
{
    // Sized before the transform, which writes through begin() and adds no elements of its own. An
    // empty list gives an empty vector, which is what the refused rows are compared with.
    std::vector<std::string> words(operations.size());
    // The leading :: picks the wordsOf at global scope, which takes one operation. Without it the
    // name would find this function first, which takes a whole vector.
    std::transform(operations.begin(), operations.end(), words.begin(),
                   [](const ringqueue::Operation& operation) { return ::wordsOf(operation); });
    return words;
}

// A link read in a session of capacity 7: the capacity and the operations
// it gives, or the kind of refusal and the word it names (and then nothing
// of the link is kept).
struct ScenarioCase {
    // Goes through CaseName() into the test's name. gtest needs such names to be unique in the
    // list and made of letters, digits and underscores, so a new row must keep to that.
    std::string name;
    // Still escaped, as readLink takes it, and without a leading '#'.
    std::string fragment;
    // Compared only when `kind` is empty, so the 0 in the refused rows says nothing about the
    // capacity of a refused scenario.
    std::int32_t capacity;
    // In words, as "put 1" for the link's put+1. Compared in refused rows too, where {} means that
    // even good operations before the bad word are dropped.
    std::vector<std::string> operations;
    std::vector<std::string> toPredict;
    // Chooses the branch the test takes. From here on the fields have defaults, so a row may stop
    // early; but values go by position, so a row that sets a later field fills in those between,
    // as ALanguage writes "", "", 0, "", "", 0 before its "cs".
    std::string kind{}; // empty: no refusal
    // Empty both when the refusal names no word, as for a link too long, and when the word itself
    // is empty, as for lang= with no value.
    std::string word{};
    // Operations done and to predict together: a link of limit gets and one print expects limit +
    // 1. Compared in each refused row, so the default 0 also checks that other refusals carry no
    // count.
    std::int64_t operationsCounted{}; // for link-too-long
    // Decoded bytes, not made valid UTF-8. A literal such as "P\xc5\x99" "echod" must stay in two
    // pieces, as the e would otherwise be read as one more hex digit of the escape.
    std::string title{};
    std::string prompt{};
    // Above 0 it also makes the test check the limit that the refusal gives.
    std::int64_t characters{}; // for a title or a prompt too long
    std::string language{};    // the language the page is to speak
    std::string view{};
    // Just the number is compared here; what a prediction's text says is checked by LinkPrediction
    // in link_test.cpp.
    std::size_t predictions{}; // how many predictions the link holds
};

// No link in the table writes 7 as its capacity, so a row that expects it shows that the session's
// was kept and not one read from the link.
constexpr std::int32_t sessionCapacity = 7;

// A link of `operations` gets, then `toPredict` prints to predict.
std::string longLink(std::size_t operations, std::size_t toPredict)
{
    // Each word brings its own comma, so longLink(2, 1) is
    // "capacity=2&ops=get,get,&practice=print,". The comma at the end adds no empty operation, and
    // the counts given are the counts read.
    std::string link = "capacity=2&ops=";
    for (std::size_t count = 0; count < operations; ++count) {
        link += "get,";
    }
    link += "&practice=";
    for (std::size_t count = 0; count < toPredict; ++count) {
        link += "print,";
    }
    return link;
}

// Rows with two faults fix which one is reported: the capacity, then a bad word in ops, then one
// in practice, a title too long, the language, the view and last the predictions. A title too long
// also comes before a prompt too long. The order of the keys in the link does not matter: with
// prompt written before title, the title is still the one refused.
std::vector<ScenarioCase> scenarioCases()
{
    // One limit for ops and practice together: limit - 1 gets and one print still load, and one
    // operation more is refused.
    constexpr std::size_t limit = ringqueue::historyLimit;
    // Counted in characters as a reader sees them, not in bytes: a title of this many two-byte
    // letters, or of this many family emoji, is still taken, and one more is refused.
    constexpr std::size_t title = ringqueue::longestTitle;
    constexpr std::size_t prompt = ringqueue::longestPrompt;
    const std::string eAcute = "\xc3\xa9";
    // Predictions pair with the operations of practice in order and may be fewer: three operations
    // with done.0.0.0.1,..0..0 hold two predictions. One that does not fit its operation is
    // refused by its own text: done.1.0 gives three answers where a put has five.
    return {
        {"AsThePageWritesIt", "capacity=3&ops=put+1,put+-2,get,print", 3, {"put 1", "put -2", "get", "print"}, {}},
        {"WithoutACapacityTheSessionsIsKept", "ops=put+9", sessionCapacity, {"put 9"}, {}},
        {"WithoutOperationsThereAreNone", "capacity=4", 4, {}, {}},
        {"AnExerciseHandsBackWhatToPredict",
         "capacity=3&ops=put+1&practice=put+%2B3,,get",
         3,
         {"put 1"},
         {"put 3", "get"}},
        {"AsLongAsTheLimitAllows", longLink(limit - 1, 1), 2, std::vector<std::string>(limit - 1, "get"), {"print"}},
        {"ABadCapacity", "capacity=0&ops=get", 0, {}, {}, "bad-capacity", "0"},
        {"AnEmptyCapacity", "capacity=&ops=get", 0, {}, {}, "missing-capacity"},
        {"ABadWord", "capacity=3&ops=put+1,jump", 0, {}, {}, "unknown-operation", "jump"},
        {"ANumberAfterGet", "capacity=3&ops=get+5", 0, {}, {}, "extra-words", "5"},
        {"ABadWordToPredict", "capacity=3&ops=get&practice=put+x", 0, {}, {}, "not-a-number", "x"},
        {"TheOperationsBadWordBeforeOneToPredict",
         "capacity=3&ops=pot&practice=jump",
         0,
         {},
         {},
         "unknown-operation",
         "pot"},
        {"TheCapacityBeforeABadWord", "capacity=x&ops=pot", 0, {}, {}, "bad-capacity", "x"},
        {"AKeyThatIsNotALinks", "capacity=3&opz=get", 0, {}, {}, "link-unknown-key", "opz"},
        {"AKeyGivenTwice", "capacity=3&capacity=3", 0, {}, {}, "link-key-twice", "capacity"},
        {"ALanguage", "capacity=3&ops=get&lang=cs", 3, {"get"}, {}, "", "", 0, "", "", 0, "cs"},
        {"AnotherLanguage", "lang=en&practice=get", sessionCapacity, {}, {"get"}, "", "", 0, "", "", 0, "en"},
        {"ALanguageThePageIsNotWrittenIn", "capacity=3&ops=get&lang=de", 0, {}, {}, "link-unknown-language", "de"},
        {"ALanguageInCapitals", "lang=CS", 0, {}, {}, "link-unknown-language", "CS"},
        {"ALanguageWithARegion", "lang=cs-CZ", 0, {}, {}, "link-unknown-language", "cs-CZ"},
        {"AnEmptyLanguage", "capacity=3&lang=", 0, {}, {}, "link-unknown-language", ""},
        {"ABadWordBeforeALanguage", "capacity=3&ops=jump&lang=de", 0, {}, {}, "unknown-operation", "jump"},
        {"ABadCapacityWithALanguage", "capacity=0&lang=cs", 0, {}, {}, "bad-capacity", "0"},
        {"AnExerciseWithItsTitlePromptAndLanguage",
         "lang=cs&capacity=3&practice=get&title=P%C5%99echod&prompt=Kam%3F",
         3,
         {},
         {"get"},
         "",
         "",
         0,
         "P\xc5\x99"
         "echod",
         "Kam?",
         0,
         "cs"},
        {"ATitleTooLongBeforeALanguageUnknown",
         "capacity=3&practice=get&lang=de&title=" + repeated(title + 1, "a"),
         0,
         {},
         {},
         "link-title-too-long",
         "",
         0,
         "",
         "",
         static_cast<std::int64_t>(title) + 1},
        {"ALanguageUnknownAfterAGoodTitle",
         "capacity=3&practice=get&title=T&lang=de",
         0,
         {},
         {},
         "link-unknown-language",
         "de"},
        {"LongerThanTheLimitWithWhatToPredict",
         longLink(limit, 1),
         0,
         {},
         {},
         "link-too-long",
         "",
         static_cast<std::int64_t>(limit) + 1},
        {"AnExerciseHandsBackItsTitleAndPrompt",
         "capacity=3&practice=get&title=The+wrap%3A+slot+0&prompt=Where%0Adoes+it+go%3F",
         3,
         {},
         {"get"},
         "",
         "",
         0,
         "The wrap: slot 0",
         "Where\ndoes it go?"},
        {"ATitleAndAPromptAsLongAsTheyMayBe",
         "capacity=3&title=" + repeated(title, "%C3%A9") + "&prompt=" + repeated(prompt, "%E2%80%99"),
         3,
         {},
         {},
         "",
         "",
         0,
         repeated(title, eAcute),
         repeated(prompt, "\xe2\x80\x99")},
        {"ATitleOfBytesThatAreNotUtf8AsLongAsItMayBe",
         "title=" + repeated(title, "%FF"),
         sessionCapacity,
         {},
         {},
         "",
         "",
         0,
         repeated(title, "\xff")},
        {"ATitleOfFamilyEmojiAsLongAsItMayBe",
         "title=" + repeated(title, utf8(family)),
         sessionCapacity,
         {},
         {},
         "",
         "",
         0,
         repeated(title, utf8(family))},
        {"ATitleOfFamilyEmojiOneTooLong",
         "title=" + repeated(title + 1, utf8(family)),
         0,
         {},
         {},
         "link-title-too-long",
         "",
         0,
         "",
         "",
         static_cast<std::int64_t>(title) + 1},
        {"ATitleOneCharacterTooLong",
         "capacity=3&ops=put+1&title=" + repeated(title + 1, "%C3%A9"),
         0,
         {},
         {},
         "link-title-too-long",
         "",
         0,
         "",
         "",
         static_cast<std::int64_t>(title) + 1},
        {"APromptOneCharacterTooLong",
         "capacity=3&practice=get&title=Short&prompt=" + repeated(prompt + 1, "a"),
         0,
         {},
         {},
         "link-prompt-too-long",
         "",
         0,
         "",
         "",
         static_cast<std::int64_t>(prompt) + 1},
        {"ATitleTooLongBeforeAPromptTooLong",
         "prompt=" + repeated(prompt + 5, "a") + "&title=" + repeated(title + 2, "a"),
         0,
         {},
         {},
         "link-title-too-long",
         "",
         0,
         "",
         "",
         static_cast<std::int64_t>(title) + 2},
        {"AnExerciseInTheProjectorViewHalfDone",
         "capacity=3&practice=put+1,get,print&predicted=done.0.0.0.1,..0..0&view=projector",
         3,
         {},
         {"put 1", "get", "print"},
         "",
         "",
         0,
         "",
         "",
         0,
         "",
         "projector",
         2},
        {"EveryPredictionMade",
         "capacity=3&practice=print&predicted=0.0.3",
         3,
         {},
         {"print"},
         "",
         "",
         0,
         "",
         "",
         0,
         "",
         "",
         1},
        {"AnEmptyListOfPredictions", "capacity=3&practice=get&predicted=", 3, {}, {"get"}},
        {"AViewThePageHasNot", "capacity=3&view=Projector", 0, {}, {}, "link-unknown-view", "Projector"},
        {"AnEmptyView", "view=", 0, {}, {}, "link-unknown-view", ""},
        {"AViewGivenTwice", "view=projector&view=projector", 0, {}, {}, "link-key-twice", "view"},
        {"ALanguageUnknownBeforeAViewUnknown", "lang=de&view=x", 0, {}, {}, "link-unknown-language", "de"},
        {"AViewUnknownBeforeABadPrediction", "practice=get&predicted=x&view=x", 0, {}, {}, "link-unknown-view", "x"},
        {"APredictionThatDoesNotFitItsOperation",
         "capacity=3&practice=get,put+1&predicted=done.4.0.0.0,done.1.0",
         0,
         {},
         {},
         "link-bad-prediction",
         "done.1.0"},
        {"ASlotPredictedOfAPutPredictedRefused",
         "capacity=3&practice=put+1,get&predicted=refused.0.0.0.1",
         0,
         {},
         {},
         "link-bad-prediction",
         "refused.0.0.0.1"},
        {"APredictionWithoutAnOperationToPredict",
         "capacity=3&ops=get&predicted=1.0.2",
         0,
         {},
         {},
         "link-bad-prediction",
         "1.0.2"},
        {"ABadWordBeforeABadPrediction",
         "capacity=3&practice=jump&predicted=x",
         0,
         {},
         {},
         "unknown-operation",
         "jump"},
        {"ABadWordBeforeATitleTooLong",
         "capacity=3&ops=jump&title=" + repeated(title + 1, "a"),
         0,
         {},
         {},
         "unknown-operation",
         "jump"},
    };
}

// Holds no state; it only ties the row type to the suite. The runs over the table are named
// Links/LinkScenario, which keeps them apart from the plain TEST(LinkScenario, ...) below.
class LinkScenario : public testing::TestWithParam<ScenarioCase> {};

TEST_P(LinkScenario, IsWhatTheLinkHoldsOrWhyItLoadsNothing)
{
    const ScenarioCase& expected = GetParam();
    // Each row gets the same session capacity, whether or not its link gives one.
    const ringqueue::Scenario scenario = ringqueue::readLink(expected.fragment, sessionCapacity);
    if (expected.kind.empty()) {
        // The message is built only when the check fails, that is when there is a refusal, so the
        // dereference never meets an empty optional.
        EXPECT_FALSE(scenario.refusal.has_value()) << scenario.refusal->kind->name;
        EXPECT_EQ(scenario.capacity, expected.capacity);
    } else {
        // An ASSERT, as the lines below dereference the refusal; on failure it leaves the test,
        // and the shared checks at the end are skipped too.
        ASSERT_TRUE(scenario.refusal.has_value());
        EXPECT_EQ(scenario.refusal->kind->name, expected.kind);
        EXPECT_EQ(scenario.refusal->from, ringqueue::FromLink);
        EXPECT_EQ(scenario.refusal->word, expected.word);
        EXPECT_EQ(scenario.refusal->operations, expected.operationsCounted);
        EXPECT_EQ(scenario.refusal->characters, expected.characters);
        if (expected.characters > 0) {
            // Only the two kinds for a text too long have a character count in the table. Any
            // other kind given one would be held to the prompt's limit.
            const bool title = expected.kind == "link-title-too-long";
            EXPECT_EQ(scenario.refusal->limit,
                      static_cast<std::int64_t>(title ? ringqueue::longestTitle : ringqueue::longestPrompt));
        }
    }
    // Run for loaded and refused links alike. For capacity=3&ops=put+1,jump this list must be
    // empty, without the good put 1.
    EXPECT_EQ(wordsOf(scenario.operations), expected.operations);
    EXPECT_EQ(wordsOf(scenario.toPredict), expected.toPredict);
    EXPECT_EQ(scenario.title, expected.title);
    EXPECT_EQ(scenario.prompt, expected.prompt);
    // A refusal clears this as well: capacity=0&lang=cs expects no language, though cs is a known
    // one.
    EXPECT_EQ(scenario.language, expected.language);
    EXPECT_EQ(scenario.view, expected.view);
    EXPECT_EQ(scenario.predicted.size(), expected.predictions);
}

INSTANTIATE_TEST_SUITE_P(Links, LinkScenario, testing::ValuesIn(scenarioCases()), CaseName());

// A scenario's capacity and operations given apart read as the link that
// holds them.
TEST(LinkScenario, GivenApartReadsAsTheLinkThatHoldsThem)
{
    const ringqueue::Scenario apart = ringqueue::readScenario("3", "put 1, put 2 get");
    // Decoded, this ops value is "put 1, put 2 get", the very text given above. The session's 7
    // plays no part, as the link has its own capacity.
    const ringqueue::Scenario linked = ringqueue::readLink("capacity=3&ops=put+1,+put+2+get", sessionCapacity);
    EXPECT_FALSE(apart.refusal.has_value());
    EXPECT_EQ(apart.capacity, linked.capacity);
    EXPECT_EQ(wordsOf(apart.operations), wordsOf(linked.operations));
    // Fixes the words themselves, since the comparison above would also hold if both lists were
    // empty.
    EXPECT_EQ(wordsOf(apart.operations), (std::vector<std::string>{"put 1", "put 2", "get"}));
    // An empty capacity is refused, as capacity= is in a link. There is no session capacity here
    // to fall back on.
    const ringqueue::Scenario refused = ringqueue::readScenario("", "get");
    ASSERT_TRUE(refused.refusal.has_value());
    EXPECT_EQ(refused.refusal->kind->name, "missing-capacity");
}

} // namespace
