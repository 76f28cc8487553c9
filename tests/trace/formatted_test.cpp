#include "formatted.h"

#include "case_name.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

namespace {

using test_cases::operator<<;

// A pattern of a message, as the code or a translation writes it, what it
// makes of the values "put", "x" and 7, and the values that it shows: the
// conversion of each by its number, "." for one left out, "!" for a pattern
// beyond what a message can be.
struct FormatCase {
    const char* name;
    std::string pattern;
    std::string made;
    std::string shown;
};

const std::vector<FormatCase> formatCases = {
    {"NoDirective", "no values", "no values", ""},
    {"EachInTurn", "%s %s: %d", "put x: 7", "ssd"},
    {"Numbered", "%3$d after %1$s, then %2$s", "7 after put, then x", "ssd"},
    {"NumberedTwice", "%1$s %1$s", "put put", "s"},
    {"PercentSign", "100%% %s", "100% put", "s"},
    {"MoreDirectivesThanValues", "%s %s %s %s.", "put x 7 .", "ssss"},
    {"NumberedBeyondTheValues", "[%4$s]", "[]", "...s"},
    {"NumberedZero", "%0$s", "%0$s", ""},
    {"UnknownConversionKeptAsWritten", "%x %s", "%x put", "s"},
    {"PercentAtTheEnd", "put %", "put %", ""},
    {"UnicodeKept", "„%s“…", "„put“…", "s"},
    {"NumberedPastTheMostValues", "%10$s", "", "!"},
    {"OneValueAsTextAndNumber", "%1$s %1$d", "put put", "!"},
};

// The values shown, written as in FormatCase.
std::string shownAs(const ringqueue::ValuesShown& shown)
{
    if (!shown.isWithinTheMessages) {
        return "!";
    }
    std::string written;
    for (const char conversion : shown.conversions) {
        written += conversion == '\0' ? '.' : conversion;
    }
    return written.substr(0, written.find_last_not_of('.') + 1);
}

class MessageFormat : public testing::TestWithParam<FormatCase> {};

TEST_P(MessageFormat, PutsTheValuesWhereThePatternSays)
{
    ringqueue::TextLine out;
    ringqueue::addFormatted(GetParam().pattern, {"put", "x", 7}, out);
    EXPECT_EQ(std::string(out.text()), GetParam().made);
}

// What a catalogue's translation is checked by: the values it shows.
TEST_P(MessageFormat, ShowsTheValuesThatItsDirectivesName)
{
    EXPECT_EQ(shownAs(ringqueue::valuesShownBy(GetParam().pattern)), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(Patterns, MessageFormat, testing::ValuesIn(formatCases), CaseName());

TEST(MessageFormatNumbers, AreWrittenInPlainDecimal)
{
    ringqueue::TextLine out;
    // The cast matters where std::int64_t is long, a type distinct from the literal's long long.
    ringqueue::addFormatted("%d %d %d", {static_cast<std::int64_t>(-2147483648LL), 0, 2147483647}, out);
    EXPECT_EQ(std::string(out.text()), "-2147483648 0 2147483647");
}

} // namespace
