/*
 * Runs addFormatted on patterns with the same three values and compares the whole line it adds to
 * a fresh TextLine. A separate test takes numbers at both ends of the 32-bit range.
 */
#include "formatted.h"

#include "case_name.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

namespace {

// A pattern of a message, as the code or a translation writes it, and what
// it makes of the values "put", "x" and 7.
struct FormatCase {
    const char* name;
    std::string pattern;
    std::string made;
};

void PrintTo(const FormatCase& formatCase, std::ostream* os)
{
    *os << formatCase.name;
}

// Three values are given, so a directive beyond them adds nothing: the fourth %s leaves "put x 7
// ." and %4$s leaves "[]". What is not a directive stays as written: %0$s, %x, a lone % at the
// end.
const std::vector<FormatCase> formatCases = {
    {"NoDirective", "no values", "no values"},
    {"EachInTurn", "%s %s: %d", "put x: 7"},
    {"Numbered", "%3$d after %1$s, then %2$s", "7 after put, then x"},
    {"NumberedTwice", "%1$s %1$s", "put put"},
    {"PercentSign", "100%% %s", "100% put"},
    {"MoreDirectivesThanValues", "%s %s %s %s.", "put x 7 ."},
    {"NumberedBeyondTheValues", "[%4$s]", "[]"},
    {"NumberedZero", "%0$s", "%0$s"},
    {"UnknownConversionKeptAsWritten", "%x %s", "%x put"},
    {"PercentAtTheEnd", "put %", "put %"},
    {"UnicodeKept", "„%s“…", "„put“…"},
};

class MessageFormat : public testing::TestWithParam<FormatCase> {};

TEST_P(MessageFormat, PutsTheValuesWhereThePatternSays)
{
    ringqueue::TextLine out;
    ringqueue::addFormatted(GetParam().pattern, {"put", "x", 7}, out);
    EXPECT_EQ(std::string(out.text()), GetParam().made);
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
