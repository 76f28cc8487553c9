// What a refused word of a link was likely meant to be: the near word the
// page knows, from capitals or one slip (two in a long word), and none
// when nothing is that near or two are as near; and what the engine's
// answer to such a link says.

#include "likely_meant.h"

#include "case_name.h"
#include "engine_calls.h"
#include "link.h"
#include "operation.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <string_view>

namespace {

using test_cases::operator<<;

constexpr std::array<std::string_view, 3> operations = {"put", "get", "print"};
constexpr std::array<std::string_view, 2> languages = {"cs", "en"};

// A word typed where an operation (or, `language`, a language) was meant.
struct MeantCase {
    std::string name;
    std::string typed;
    std::string meant; // "" for none
    bool language = false;
};

class LikelyMeant : public testing::TestWithParam<MeantCase> {};

TEST_P(LikelyMeant, IsTheOneNearWordOrNone)
{
    const MeantCase& given = GetParam();
    const std::string_view meant = given.language ? ringqueue::likelyMeant(given.typed, languages)
                                                  : ringqueue::likelyMeant(given.typed, operations);
    EXPECT_EQ(meant, given.meant);
}

INSTANTIATE_TEST_SUITE_P(
    Words, LikelyMeant,
    testing::Values(MeantCase{"InCapitals", "Put", "put"}, MeantCase{"AllInCapitals", "PRINT", "print"},
                    MeantCase{"ALetterWrong", "gat", "get"}, MeantCase{"ALetterMissing", "prnt", "print"},
                    MeantCase{"ALetterTooMany", "gett", "get"}, MeantCase{"TwoLettersSwapped", "pirnt", "print"},
                    MeantCase{"TwoSlipsInALongWord", "pirntt", "print"},
                    MeantCase{"TwoSlipsInAShortWordAreTooMany", "pop", ""}, MeantCase{"NothingNear", "jump", ""},
                    MeantCase{"Empty", "", ""}, MeantCase{"LongerThanAnyWordLooked", std::string(40, 'p'), ""},
                    MeantCase{"LanguageALetterWrong", "cz", "cs", true},
                    MeantCase{"LanguageInCapitals", "EN", "en", true},
                    MeantCase{"LanguageAsNearToBoth", "es", "", true},
                    MeantCase{"LanguageFarFromBoth", "de", "", true}),
    CaseName());

// A link with a slip a teacher makes loads nothing, as any bad link; its
// refusal names the word typed and the one likely meant.
struct SlipCase {
    std::string name;
    std::string link;
    std::string kind;
    std::string word;
    std::string meant;
};

class ALinkWithASlip : public testing::TestWithParam<SlipCase> {};

TEST_P(ALinkWithASlip, IsRefusedNamingTheWordLikelyMeant)
{
    const SlipCase& given = GetParam();
    const JsonValue answer = openFragment(given.link);
    EXPECT_FALSE(answer["changed"].asBool());
    const JsonValue& refusal = answer["refusal"];
    EXPECT_EQ(refusal["kind"].asString(), given.kind);
    EXPECT_EQ(refusal["word"].asString(), given.word);
    EXPECT_EQ(refusal["meant"].asString(), given.meant);
}

INSTANTIATE_TEST_SUITE_P(
    Links, ALinkWithASlip,
    testing::Values(SlipCase{"ALanguage", "capacity=3&lang=cz", "link-unknown-language", "cz", "cs"},
                    SlipCase{"AView", "capacity=3&view=projektor", "link-unknown-view", "projektor", "projector"},
                    SlipCase{"AnOperationInCapitals", "capacity=3&ops=Put+3", "unknown-operation", "Put", "put"},
                    SlipCase{"AKey", "capacity=3&opz=get", "link-unknown-key", "opz", "ops"},
                    SlipCase{"ALongKey", "capcity=3", "link-unknown-key", "capcity", "capacity"},
                    SlipCase{"AMode", "capacity=3&mode=Practice", "link-unknown-mode", "Practice", "practice"},
                    SlipCase{"AVoteNearNothing", "capacity=3&practice=get&vote=yes", "link-bad-vote", "yes", ""},
                    SlipCase{"AWordNearNothing", "capacity=3&ops=jump", "unknown-operation", "jump", ""}),
    CaseName());

} // namespace
