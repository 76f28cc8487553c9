// The reading of links on its own: a part decoded as a browser decodes a
// form's field, the page's address taken apart into its keys, the words of
// a link's operations, the characters of a title or a prompt, and a
// prediction as a link writes it. The scenario a link holds is
// link_scenario_test.cpp's.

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
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace {

using test_cases::operator<<;
using ringqueue::LinkParts;

// ---- A part decoded.

struct PartCase {
    std::string name;
    // As it stands between the separators of a link, with its escapes.
    std::string part;
    // A std::string, so it can hold a zero byte. The row with one gives the length 3, as a plain
    // literal would end at the zero and leave just "a".
    std::string decoded;
};

// A percent sign with two hex digits after it becomes one byte; any other stays as typed and
// nothing is refused, so "%4x" comes back whole. The result is not decoded again: in "%2541" the
// %25 gives "%" and the 41 follows as plain text.
const std::vector<PartCase> partCases = {
    {"PlusIsABlank", "put+1", "put 1"},
    {"EscapesAreBytes", "%33%2C%2c", "3,,"},
    {"AnEscapedPlusIsAPlus", "%2B7", "+7"},
    {"HexDigitsInEitherCase", "%c3%A9", "\xc3\xa9"},
    {"BytesThatAreNotUtf8StayBytes", "%ff%C3%FE", "\xff\xc3\xfe"},
    {"AnEscapedNul", "a%00b", std::string("a\0b", 3)},
    {"AnEscapedPercentIsDecodedOnce", "%2541", "%41"},
    {"APercentBeforeOneHexDigitStays", "%4", "%4"},
    {"APercentBeforeOneHexDigitAndMoreStays", "%4x", "%4x"},
    {"APercentBeforeNoHexDigitStays", "%zz", "%zz"},
    {"APercentAtTheEndStays", "50%", "50%"},
    {"Nothing", "", ""},
};

class LinkPart : public testing::TestWithParam<PartCase> {};

// Decoding has no failure to report: each row expects a text, even for a broken escape.
TEST_P(LinkPart, IsDecodedAsAFormsField)
{
    EXPECT_EQ(ringqueue::decodedPart(GetParam().part), GetParam().decoded);
}

INSTANTIATE_TEST_SUITE_P(Parts, LinkPart, testing::ValuesIn(partCases), CaseName());

// ---- The address taken apart.

struct FragmentCase {
    std::string name;
    std::string fragment;
    LinkParts::Problem problem;
    // The decoded key at fault, or empty when there is no problem. "=3" has an empty key at fault,
    // so only `problem` tells the two apart.
    std::string key;
    // nullopt when the key is absent, "" when it is there without a value. The difference matters
    // to readLink: without the key the session's capacity is kept, while an empty one is refused
    // as missing.
    std::optional<std::string> capacity;
    // Decoded but not yet split into words, so put+1,get is the one text "put 1,get".
    std::optional<std::string> operations;
    std::optional<std::string> practice;
    // Defaults to nullopt, as do the two below, so a row without these keys may stop at
    // `practice`.
    std::optional<std::string> title{};
    std::optional<std::string> prompt{};
    // As typed after decoding: lang=%43s gives "Cs" with no problem. Whether the page knows the
    // language is judged later, by readLink.
    std::optional<std::string> language{};
};

constexpr LinkParts::Problem none = LinkParts::Problem::None;
// Reading stops at such a key but keeps what came before: capacity=3&opz=1&ops=get gives the
// capacity 3 and no operations.
constexpr LinkParts::Problem unknownKey = LinkParts::Problem::UnknownKey;
// The first value stands and reading stops at the second: in
// ops=get&capacity=3&ops=put+1&practice=get the operations stay "get" and practice is never
// reached. A key given without a value counts as given.
constexpr LinkParts::Problem keyTwice = LinkParts::Problem::KeyTwice;

// A part is split at its first equals sign, so ops=put=1 has the value "put=1". Keys are decoded
// before they are matched, and case counts: %63apacity is capacity, Capacity is unknown.
const std::vector<FragmentCase> fragmentCases = {
    {"AsThePageWritesIt", "capacity=3&ops=put+1,get", none, "", "3", "put 1,get", std::nullopt},
    {"AnExercise", "capacity=3&ops=put+1&practice=get,print", none, "", "3", "put 1", "get,print"},
    {"InAnyOrder", "practice=get&ops=print&capacity=5", none, "", "5", "print", "get"},
    {"EmptyPartsAreSkipped", "&&capacity=5&&", none, "", "5", std::nullopt, std::nullopt},
    {"AKeyAloneHasAnEmptyValue", "capacity&ops", none, "", "", "", std::nullopt},
    {"AValueMayHoldAnEquals", "ops=put=1", none, "", std::nullopt, "put=1", std::nullopt},
    {"AKeyMayBeEscaped", "%63apacity=4&o%70s=get", none, "", "4", "get", std::nullopt},
    {"Nothing", "", none, "", std::nullopt, std::nullopt, std::nullopt},
    {"AKeyThatIsNotALinks", "capacity=3&opz=1&ops=get", unknownKey, "opz", "3", std::nullopt, std::nullopt},
    {"KeysAreCaseSensitive", "Capacity=3", unknownKey, "Capacity", std::nullopt, std::nullopt, std::nullopt},
    {"AKeyNamedByItsValueOnly", "=3", unknownKey, "", std::nullopt, std::nullopt, std::nullopt},
    {"AKeyEscapedIntoBytesThatAreNotUtf8", "%E2%82=1", unknownKey, "\xe2\x82", std::nullopt, std::nullopt,
     std::nullopt},
    {"AKeyGivenTwice", "ops=get&capacity=3&ops=put+1&practice=get", keyTwice, "ops", "3", "get", std::nullopt},
    {"AKeyGivenTwiceEmpty", "practice&practice", keyTwice, "practice", std::nullopt, std::nullopt, ""},
    {"AnExerciseWithItsTitleAndPrompt", "capacity=3&practice=get&title=The+wrap&prompt=Where+does+put+4+go%3F", none,
     "", "3", std::nullopt, "get", "The wrap", "Where does put 4 go?"},
    {"ATitleOfBytesThatAreNotUtf8StaysBytes", "title=%C3%A9%FF", none, "", std::nullopt, std::nullopt, std::nullopt,
     "\xc3\xa9\xff"},
    {"AnEmptyTitleAndAPromptAlone", "title=&prompt", none, "", std::nullopt, std::nullopt, std::nullopt, "", ""},
    {"ATitleGivenTwice", "title=A&title=B", keyTwice, "title", std::nullopt, std::nullopt, std::nullopt, "A"},
    {"APromptGivenTwice", "prompt=A&capacity=3&prompt=B", keyTwice, "prompt", "3", std::nullopt, std::nullopt,
     std::nullopt, "A"},
    {"ALanguage", "capacity=3&lang=cs", none, "", "3", std::nullopt, std::nullopt, std::nullopt, std::nullopt, "cs"},
    {"ALanguageAsTyped", "lang=%43s", none, "", std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt,
     "Cs"},
    {"ALanguageGivenTwice", "lang=cs&lang=en", keyTwice, "lang", std::nullopt, std::nullopt, std::nullopt, std::nullopt,
     std::nullopt, "cs"},
};

class LinkFragment : public testing::TestWithParam<FragmentCase> {};

// Each key's value, decoded; at a problem with a key, that key, and the
// parts after it unread.
TEST_P(LinkFragment, IsTakenApartIntoItsKeys)
{
    const FragmentCase& expected = GetParam();
    const LinkParts parts = ringqueue::decodeLink(expected.fragment);
    EXPECT_EQ(parts.problem, expected.problem);
    EXPECT_EQ(parts.key, expected.key);
    // Compared as optionals, so an absent key and an empty value do not pass for each other.
    EXPECT_EQ(parts.capacity, expected.capacity);
    EXPECT_EQ(parts.operations, expected.operations);
    EXPECT_EQ(parts.practice, expected.practice);
    EXPECT_EQ(parts.title, expected.title);
    EXPECT_EQ(parts.prompt, expected.prompt);
    EXPECT_EQ(parts.language, expected.language);
}

INSTANTIATE_TEST_SUITE_P(Fragments, LinkFragment, testing::ValuesIn(fragmentCases), CaseName());

// ---- The words of a link's operations.

struct WordsCase {
    std::string name;
    std::string text;
    // Views of string literals, which last for the whole run, so the rows may be copied freely.
    std::vector<std::string_view> words;
};

// Any run of commas and blanks is one separator, and those at the ends make no empty words: " ,put
// 1,, get , " gives put, 1 and get. A tab is part of a word, so "put\t1" stays one.
const std::vector<WordsCase> wordsCases = {
    {"CommasAndBlanksSeparate", "put 1,get,print", {"put", "1", "get", "print"}},
    {"RunsOfThemAndThoseAtTheEnds", " ,put  1,, get , ", {"put", "1", "get"}},
    {"ATabDoesNot", "put\t1", {"put\t1"}},
    {"Nothing", "", {}},
    {"OnlySeparators", ", ,", {}},
};

class LinkWords : public testing::TestWithParam<WordsCase> {};

TEST_P(LinkWords, AreSeparatedByCommasAndBlanks)
{
    // Qualified, as operations_of.h brings another wordsOf, for an operation. The text belongs to
    // the test's parameter and outlives the call, so views into it would still hold at the
    // comparison.
    EXPECT_EQ(ringqueue::wordsOf(GetParam().text), GetParam().words);
}

INSTANTIATE_TEST_SUITE_P(Words, LinkWords, testing::ValuesIn(wordsCases), CaseName());

// ---- The characters of a title or a prompt.

struct CharactersCase {
    std::string name;
    // Raw bytes. The literal "a\xff" "b" is in two pieces because the b would otherwise be taken
    // as a hex digit of the escape.
    std::string text;
    std::size_t characters;
};

// Two rules work together. Bytes that are not UTF-8 count by the run replaced: "\xe2\x82x" is a
// cut sequence and an x, so 2, while the overlong "\xc0\xaf" is 2 by itself. Code points then join
// into what a reader sees as one: flag letters pair from the left, so three make 2. In the last
// row \xff becomes U+FFFD and the accent \xcc\x81 joins it, so 1.
const std::vector<CharactersCase> charactersCases = {
    {"AsciiAByteEach", "The wrap", 8},
    {"TwoBytesOfUtf8AreOne", "caf\xc3\xa9", 4},
    {"ThreeBytesOfUtf8AreOne", "\xe2\x80\x99", 1},
    {"FourBytesOfUtf8AreOne", "\xf0\x9f\x99\x82!", 2},
    {"AByteThatIsNotUtf8IsOne",
     "a\xff"
     "b",
     3},
    {"ASequenceCutShortIsOne", "\xe2\x82x", 2},
    {"ALeadAtTheEndIsOne", "x\xf0", 2},
    {"AnOverlongFormIsOneAByte", "\xc0\xaf", 2},
    {"Nothing", "", 0},
    // A character as a reader sees it, of one or more code points.
    {"AFamilyEmojiIsOne", utf8(family), 1},
    {"SeventeenFamiliesAreSeventeen", repeated(17, utf8(family)), 17},
    {"AFlagIsOne", utf8(U"\U0001F1E8\U0001F1FF"), 1},
    {"ThreeFlagLettersAreAFlagAndOne", utf8(U"\U0001F1E8\U0001F1FF\U0001F1F8"), 2},
    {"AnEmojiWithItsSkinToneIsOne", utf8(U"\U0001F44D\U0001F3FD"), 1},
    {"AHeartAsAnEmojiIsOne", utf8(U"\u2764\uFE0F"), 1},
    {"AKeycapIsOne", utf8(U"1\uFE0F\u20E3"), 1},
    {"AFlagOfTagsIsOne", utf8(U"\U0001F3F4\U000E0067\U000E0062\U000E0065\U000E006E\U000E0067\U000E007F"), 1},
    {"AJoinerAfterALetterJoinsNoEmoji", utf8(U"a\u200D\U0001F44D"), 2},
    {"ALetterAndItsCombiningAccentAreOne", utf8(U"e\u0301"), 1},
    {"CzechLettersComposed", utf8(U"P\u0159\u00EDli\u0161 \u017Elu\u0165ou\u010Dk\u00FD"), 16},
    {"CzechLettersDecomposed", utf8(U"Pr\u030Ci\u0301lis\u030C z\u030Clut\u030Couc\u030Cky\u0301"), 16},
    {"AHangulSyllableIsOne", utf8(U"\uD55C\uAD6D\uC5B4"), 3},
    {"HangulLettersMakeASyllable", utf8(U"\u1112\u1161\u11AB\u1100\u116E\u11A8"), 2},
    {"ADevanagariConjunctIsOne", utf8(U"\u0928\u092E\u0938\u094D\u0924\u0947"), 3},
    {"AThaiSpacingMarkJoins", utf8(U"\u0E01\u0E33"), 1},
    {"AnArabicNumberSignJoinsWhatFollows", utf8(U"\u06001"), 1},
    {"CrLfIsOne", "a\r\nb", 3},
    {"LfCrIsTwo", "\n\r", 2},
    {"TwoLfsAreTwo", "\n\n", 2},
    {"AControlTakesNoAccent", utf8(U"\u007F\u0301"), 2},
    {"ARightToLeftOverrideIsOne", utf8(U"\u202Eabc"), 4},
    {"AnAccentOnBytesThatAreNotUtf8JoinsTheirReplacement", "\xff\xcc\x81", 1},
};

// The limits on a title and a prompt are set in this count, so a change here moves which links are
// refused as too long.
class LinkCharacters : public testing::TestWithParam<CharactersCase> {};

// As the page shows them: bytes that are not UTF-8 as U+FFFD, one for each
// run the answer's writer replaces.
TEST_P(LinkCharacters, AreCountedAsThePageShowsThem)
{
    EXPECT_EQ(ringqueue::charactersIn(GetParam().text), GetParam().characters);
}

INSTANTIATE_TEST_SUITE_P(Characters, LinkCharacters, testing::ValuesIn(charactersCases), CaseName());

// ---- A prediction as a link writes it.

// A prediction's text read for a kind of operation: the answers said, as
// question=answer, or nothing when the text is not one of its predictions.
struct PredictionCase {
    std::string name;
    // The text does not say its kind, and the same text may fit one kind and not another: "3.0.2"
    // is a print's, but has too few answers for a put.
    ringqueue::Operation::Kind kind;
    // Answers separated by dots, each known by its place alone; an empty place is a question left
    // unsaid.
    std::string text;
    // nullopt means the text is refused; an empty list means a good text that says nothing, as
    // ".." for a print.
    std::optional<std::vector<std::string>> said;
};

// Five places: outcome, slot, first, last, count.
constexpr ringqueue::Operation::Kind putKind = ringqueue::Operation::Kind::Put;
// Five places: outcome, value, first, last, count. So "refused..-1.-1.0" leaves the value unsaid.
constexpr ringqueue::Operation::Kind getKind = ringqueue::Operation::Kind::Get;
// Three places, all numbers: count, removed, never.
constexpr ringqueue::Operation::Kind printKind = ringqueue::Operation::Kind::Print;

// All places must be there, even when empty: "done.2.0.2" is one short for a put, and the last dot
// of "3.0.2." makes one too many for a print. A number has at most 15 digits, with a minus not
// counted among them, and takes no plus or blank. A slot is refused beside the outcome refused,
// but taken when the outcome is unsaid.
const std::vector<PredictionCase> predictionCases = {
    {"AWholePut", putKind, "done.2.0.2.3",
     std::vector<std::string>{"outcome=done", "slot=2", "first=0", "last=2", "count=3"}},
    {"AGetPredictedRefused", getKind, "refused..-1.-1.0",
     std::vector<std::string>{"outcome=refused", "first=-1", "last=-1", "count=0"}},
    {"APrint", printKind, "3.0.2", std::vector<std::string>{"count=3", "removed=0", "never=2"}},
    {"NothingSaidInAVote", printKind, "..", std::vector<std::string>{}},
    {"ANumberAsLongAsItMayBe", getKind, "done.-999999999999999...",
     std::vector<std::string>{"outcome=done", "value=-999999999999999"}},
    {"ANumberOneDigitTooLong", getKind, "done.1234567890123456...", std::nullopt},
    {"AnAnswerTooFew", putKind, "done.2.0.2", std::nullopt},
    {"AnAnswerTooMany", printKind, "3.0.2.", std::nullopt},
    {"AnOutcomeThatIsNone", putKind, "maybe.2.0.2.3", std::nullopt},
    {"AnOutcomeInCapitals", putKind, "Done.2.0.2.3", std::nullopt},
    {"ANumberForTheOutcome", putKind, "1.2.0.2.3", std::nullopt},
    {"AnOutcomeForANumber", printKind, "done.0.2", std::nullopt},
    {"AMinusAlone", printKind, "-.0.2", std::nullopt},
    {"APlusSign", printKind, "+3.0.2", std::nullopt},
    {"ABlank", printKind, "3 .0.2", std::nullopt},
    {"Nothing", putKind, "", std::nullopt},
    // The form asks the slot of a put and the value of a get only of one
    // predicted done.
    {"ASlotOfAPutPredictedRefused", putKind, "refused.0.0.0.1", std::nullopt},
    {"AValueOfAGetPredictedRefused", getKind, "refused.7.-1.-1.0", std::nullopt},
    {"AValueOfAGetPredictedDone", getKind, "done.7...", std::vector<std::string>{"outcome=done", "value=7"}},
    {"ASlotWithTheOutcomeUnsaidInAVote", putKind, ".2...", std::vector<std::string>{"slot=2"}},
    {"APutPredictedRefusedAndAllElseUnsaid", putKind, "refused....", std::vector<std::string>{"outcome=refused"}},
};

class LinkPrediction : public testing::TestWithParam<PredictionCase> {};

TEST_P(LinkPrediction, IsTheAnswersSaidOrNothing)
{
    const PredictionCase& expected = GetParam();
    const std::optional<ringqueue::Prediction> prediction = ringqueue::readPrediction(expected.kind, expected.text);
    // An ASSERT on both at once: past it, either both hold a value or neither does, so the
    // dereferences below never meet an empty optional.
    ASSERT_EQ(prediction.has_value(), expected.said.has_value());
    // Both are empty here, the text was refused as the row expects, and there is nothing more to
    // compare.
    if (!prediction) {
        return;
    }
    // As many places as answers said, for the transform to fill; unsaid questions have no entry,
    // so "..", with none said, gives an empty list.
    std::vector<std::string> said(prediction->size());
    std::transform(prediction->begin(), prediction->end(), said.begin(), [](const ringqueue::Said& answer) {
        // An answer with an outcome is written by its word, any other by its number: the slot of
        // "done.2.0.2.3" has an empty outcome and becomes "slot=2". A 0 is still an answer said,
        // so "first=0" is listed.
        return std::string(answer.question) + '=' +
               (answer.outcome.empty() ? std::to_string(answer.number) : std::string(answer.outcome));
    });
    // Order counts too: the answers must come in the order of their places in the text.
    EXPECT_EQ(said, *expected.said);
}

INSTANTIATE_TEST_SUITE_P(Predictions, LinkPrediction, testing::ValuesIn(predictionCases), CaseName());

} // namespace
