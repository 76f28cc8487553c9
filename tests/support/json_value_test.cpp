/*
 * Checks the strict reader parseJson and the accessors of the tree it returns. One table pairs
 * texts with the value that must come back, another lists texts that must give no value, and
 * GoogleTest runs a parameterised test once for every row of each. A last test parses a single
 * object and walks it by key and index, including an absent key, an index past the end and values
 * of the wrong kind. A new rule of the reader needs only a new row in the table it belongs to.
 */
#include "json_value.h"

#include "case_name.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

using test_cases::operator<<;
using Member = JsonValue::Member;

// A text the reader takes, and the value it must give.
struct Readable {
    std::string name;
    std::string text;
    JsonValue value;
};

std::vector<Readable> readableTexts()
{
    // The kind counts as much as the amount. 1E+2 is a whole number but has an exponent, so it
    // must be a Real; 9223372036854775808 is one more than the largest std::int64_t, so it must
    // become a Real instead of overflowing. The surrogates d83d and de00 join as 0x10000 + (0x3d
    // << 10) + 0x200 = 0x1f600, four bytes in UTF-8. The value with a NUL inside passes its
    // length, 3, because a std::string made from a bare literal ends at the first NUL.
    return {
        {"Null", "null", JsonValue()},
        {"True", " true ", JsonValue::boolean(true)},
        {"False", "\n\tfalse\r", JsonValue::boolean(false)},
        {"Zero", "0", JsonValue::integer(0)},
        {"MinusZero", "-0", JsonValue::integer(0)},
        {"LargestInteger", "9223372036854775807", JsonValue::integer(std::numeric_limits<std::int64_t>::max())},
        {"SmallestInteger", "-9223372036854775808", JsonValue::integer(std::numeric_limits<std::int64_t>::min())},
        {"IntegerPast64Bits", "9223372036854775808", JsonValue::real(9223372036854775808.0)},
        {"Fraction", "-1.25", JsonValue::real(-1.25)},
        {"Exponent", "25e-2", JsonValue::real(0.25)},
        {"ExponentWithPlus", "1E+2", JsonValue::real(100.0)},
        {"EmptyString", R"("")", JsonValue::string("")},
        {"SimpleEscapes", R"("\"\\\/\b\f\n\r\t")", JsonValue::string("\"\\/\b\f\n\r\t")},
        {"UnicodeEscapes", R"("\u0041\u00e9\u20AC")", JsonValue::string("A\xc3\xa9\xe2\x82\xac")},
        {"SurrogatePair", R"("\ud83d\ude00")", JsonValue::string("\xf0\x9f\x98\x80")},
        {"EscapedNul", R"("a\u0000b")", JsonValue::string(std::string("a\0b", 3))},
        {"RawUtf8", "\"\xc3\xa9\xe2\x82\xac\xf0\x9f\x98\x80\"",
         JsonValue::string("\xc3\xa9\xe2\x82\xac\xf0\x9f\x98\x80")},
        {"EmptyArray", "[ ]", JsonValue::array({})},
        {"EmptyObject", "{ }", JsonValue::object({})},
        {"Nested", R"( {"a" : [1, {"b": null}], "c": "d"} )",
         JsonValue::object(
             {Member{"a", JsonValue::array({JsonValue::integer(1), JsonValue::object({Member{"b", JsonValue()}})})},
              Member{"c", JsonValue::string("d")}})},
    };
}

class JsonReaderReads : public testing::TestWithParam<Readable> {};

TEST_P(JsonReaderReads, TheValueWritten)
{
    const std::optional<JsonValue> read = parseJson(GetParam().text);
    // Ends the test when nothing was read, since the next line dereferences the optional.
    ASSERT_TRUE(read.has_value()) << GetParam().text;
    EXPECT_TRUE(*read == GetParam().value) << GetParam().text;
}

INSTANTIATE_TEST_SUITE_P(Texts, JsonReaderReads, testing::ValuesIn(readableTexts()), CaseName());

// A text that is not JSON, and what is wrong with it.
struct Unreadable {
    std::string name;
    std::string text;
};

std::vector<Unreadable> unreadableTexts()
{
    // 1e400 is well formed but beyond the largest double, about 1.8e308, and the 1000 arrays are
    // balanced, so only their depth is a reason to refuse them. The bytes c0 af would spell '/' in
    // two bytes where one is enough, and ed a0 80 would spell the surrogate U+D800. The row with a
    // raw NUL passes the length 5; without it the text would end after the letter a and test an
    // unclosed string instead.
    return {
        {"Nothing", ""},
        {"OnlyBlanks", "  \n"},
        {"TrailingGarbage", "{} x"},
        {"TwoValues", "1 2"},
        {"TrailingCommaInArray", "[1,]"},
        {"TrailingCommaInObject", R"({"a":1,})"},
        {"LeadingComma", "[,1]"},
        {"MissingComma", "[1 2]"},
        {"MissingColon", R"({"a" 1})"},
        {"KeyNotAString", "{a:1}"},
        {"RepeatedKey", R"({"a":1,"a":2})"},
        {"UnclosedArray", "[1"},
        {"UnclosedObject", R"({"a":1)"},
        {"UnclosedString", R"("abc)"},
        {"RawNewlineInString", "\"a\nb\""},
        {"RawTabInString", "\"a\tb\""},
        {"RawNulInString", std::string("\"a\0b\"", 5)},
        {"UnknownEscape", R"("\x41")"},
        {"ShortUnicodeEscape", R"("\u12")"},
        {"SignedUnicodeEscape", R"("\u+123")"},
        {"LoneHighSurrogate", R"("\ud83d")"},
        {"LoneLowSurrogate", R"("\ude00")"},
        {"HighSurrogateThenLetter", R"("\ud83dx")"},
        {"InvalidUtf8Byte", "\"\xff\""},
        {"TruncatedUtf8", "\"\xc3\""},
        {"OverlongUtf8", "\"\xc0\xaf\""},
        {"Utf8Surrogate", "\"\xed\xa0\x80\""},
        {"LeadingZero", "01"},
        {"LeadingPlus", "+1"},
        {"BareMinus", "-"},
        {"FractionWithoutDigits", "1."},
        {"ExponentWithoutDigits", "1e"},
        {"BareFraction", ".5"},
        {"NumberPastDouble", "1e400"},
        {"Capitalised", "True"},
        {"PrefixOfWord", "nul"},
        {"SingleQuotes", "'a'"},
        {"TooDeep", std::string(1000, '[') + std::string(1000, ']')},
    };
}

class JsonReaderRefuses : public testing::TestWithParam<Unreadable> {};

TEST_P(JsonReaderRefuses, TextThatIsNotJson)
{
    // Refusal is an empty optional: an exception from the reader would fail the case too.
    EXPECT_FALSE(parseJson(GetParam().text).has_value()) << GetParam().text;
}

INSTANTIATE_TEST_SUITE_P(Texts, JsonReaderRefuses, testing::ValuesIn(unreadableTexts()), CaseName());

// The accessors: members by key, items by index, and a reason when a value
// is not of the kind asked for.
TEST(JsonValueAccess, MembersItemsAndKinds)
{
    const std::optional<JsonValue> read = parseJson(R"({"list": [true, 2, 2.5, "x"], "none": null})");
    ASSERT_TRUE(read.has_value());
    // Refers into the tree that `read` owns, so `read` must outlive it unchanged.
    const JsonValue& list = (*read)["list"];
    ASSERT_EQ(list.size(), 4U);
    EXPECT_TRUE(list[0].asBool());
    EXPECT_EQ(list[1].asInt(), 2);
    EXPECT_DOUBLE_EQ(list[1].asDouble(), 2.0);
    EXPECT_DOUBLE_EQ(list[2].asDouble(), 2.5);
    EXPECT_EQ(list[3].asString(), "x");
    EXPECT_TRUE((*read)["none"].isNull());
    EXPECT_EQ(read->find("missing"), nullptr);
    // The cast drops a [[nodiscard]] result without a warning.
    EXPECT_THROW(static_cast<void>((*read)["missing"]), std::out_of_range);
    EXPECT_THROW(static_cast<void>(list[4]), std::out_of_range);
    // std::out_of_range derives from std::logic_error, so an absent item would pass here as well;
    // items 2 and 3 were read above, which leaves the kind as the cause.
    EXPECT_THROW(static_cast<void>(list[2].asInt()), std::logic_error);
    EXPECT_THROW(static_cast<void>(list[3].asBool()), std::logic_error);
}

} // namespace
