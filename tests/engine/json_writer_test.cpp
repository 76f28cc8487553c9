// The page's JSON writer: every text it is given, whatever its bytes, is
// written as a JSON string that a strict reader takes, UTF-8 as it is and
// any byte that is not UTF-8 as U+FFFD, as a browser decodes such bytes.

#include "json_writer.h"

#include "case_name.h"
#include "json_value.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace {

using test_cases::operator<<;

// The bytes given, the text the reader must get back, and the JSON text
// written for them.
struct TextCase {
    std::string name;
    std::string bytes;
    std::string read;
    std::string written;
};

const std::string replacement = "\xef\xbf\xbd";

std::vector<TextCase> textCases()
{
    const std::string fullWidthOne = "\xef\xbc\x91";
    const std::string emoji = "\xf0\x9f\x98\x80";
    return {
        {"Ascii", "put 7", "put 7", R"("put 7")"},
        {"QuoteAndBackslash", "\"\\", "\"\\", R"("\"\\")"},
        {"ControlBytes", std::string("\x01\n\0\x1f", 4), std::string("\x01\n\0\x1f", 4),
         R"("\u0001\u000a\u0000\u001f")"},
        {"Delete", "\x7f", "\x7f", "\"\x7f\""},
        {"TwoBytes", "\xc3\xa9", "\xc3\xa9", "\"\xc3\xa9\""},
        {"ThreeBytes", fullWidthOne, fullWidthOne, "\"" + fullWidthOne + "\""},
        {"FourBytes", emoji, emoji, "\"" + emoji + "\""},
        {"LargestCodePoint", "\xf4\x8f\xbf\xbf", "\xf4\x8f\xbf\xbf", "\"\xf4\x8f\xbf\xbf\""},
        {"LoneContinuationByte", "a\x80z", "a" + replacement + "z", R"("a\ufffdz")"},
        {"ByteThatNeverStartsOne", "\xff", replacement, R"("\ufffd")"},
        {"OverlongTwoBytes", "\xc0\xaf", replacement + replacement, R"("\ufffd\ufffd")"},
        {"OverlongThreeBytes", "\xe0\x80\xaf", replacement + replacement + replacement, R"("\ufffd\ufffd\ufffd")"},
        {"Surrogate", "\xed\xa0\x80", replacement + replacement + replacement, R"("\ufffd\ufffd\ufffd")"},
        {"PastTheLargestCodePoint", "\xf4\x90\x80\x80", replacement + replacement + replacement + replacement,
         R"("\ufffd\ufffd\ufffd\ufffd")"},
        // A sequence cut short is one character, however much of it there was.
        {"CutShortAtTheEnd", "7\xf0\x9f\x98", "7" + replacement, R"("7\ufffd")"},
        {"CutShortBeforeAscii",
         "\xf0\x9f"
         "A",
         replacement + "A", R"("\ufffdA")"},
        {"CutShortBeforeAnother", "\xe2\x82\xc3\xa9", replacement + "\xc3\xa9", "\"\\ufffd\xc3\xa9\""},
    };
}

class JsonWriterWrites : public testing::TestWithParam<TextCase> {};

TEST_P(JsonWriterWrites, AStringThatAStrictReaderTakes)
{
    std::string written;
    ringqueue::JsonWriter json(written);
    json.string(GetParam().bytes);
    EXPECT_EQ(written, GetParam().written);
    const std::optional<JsonValue> read = parseJson(written);
    ASSERT_TRUE(read.has_value()) << written;
    EXPECT_EQ(read->asString(), GetParam().read);
}

INSTANTIATE_TEST_SUITE_P(Texts, JsonWriterWrites, testing::ValuesIn(textCases()), CaseName());

TEST(JsonWriter, WritesNullAmongOtherValues)
{
    std::string written;
    ringqueue::JsonWriter json(written);
    json.beginObject();
    json.key("refusal");
    json.null();
    json.key("list");
    json.beginArray();
    json.null();
    json.boolean(true);
    json.endArray();
    json.endObject();
    EXPECT_EQ(written, R"({"refusal":null,"list":[null,true]})");
}

} // namespace
