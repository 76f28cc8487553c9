/*
 * Checks the parser of line mode against a table of lines, and then the parsing of a capacity and
 * the telling of options from numbers against two smaller tables. The rows of the first table come
 * from three helper functions, or are written out in full for blank lines, and are handed one by
 * one to a parameterised test. That test compares the error first, because the error decides which
 * of the other fields are compared at all.
 */
#include "parser.h"

#include "case_name.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace {

using test_cases::operator<<;
using ringqueue::Operation;
using ringqueue::ParseError;

// One line of line mode and what the parser must make of it.
struct LineCase {
    const char* name;
    std::string line;
    ParseError error;
    std::size_t used;     // 0: no operation (a blank line or an error)
    Operation::Kind kind; // for an extra word, of the operation it follows
    // 0 for an operation that takes no number. It is compared there too, so a get or print must
    // leave the parsed value at 0.
    std::int32_t value;
    std::string word; // the word an error names
};

LineCase accepted(const char* name, std::string line, Operation::Kind kind, std::int32_t value = 0)
{
    // A put uses two words, itself and its number, and the others use one. Blanks do not count: "
    // \tput\t 42  " still uses 2.
    return {name, std::move(line), ParseError::None, kind == Operation::Kind::Put ? 2U : 1U, kind, value, ""};
}

LineCase refused(const char* name, std::string line, ParseError error, std::string word = "")
{
    // Get and the zeros only fill the row, as the test does not compare them for these errors. The
    // word is compared, so leaving it out demands that the parser names none.
    return {name, std::move(line), error, 0, Operation::Kind::Get, 0, std::move(word)};
}

// A word after a whole operation: `kind` and `value` are the operation's.
LineCase extra(const char* name, std::string line, std::string word, Operation::Kind kind, std::int32_t value = 0)
{
    return {name, std::move(line), ParseError::ExtraWords, 0, kind, value, std::move(word)};
}

// The rows at the limits depend on how they are written. The smallest value is -2147483647 - 1
// because 2147483648 alone does not fit an int. The line with a NUL gives its length, 4, or the
// string would end before that byte. "get" and longestLine - 3 blanks make a line of exactly
// longestLine characters, which is accepted, while "put " and longestLine digits are 4 too many
// and must give TooLong, not NumberOutOfRange. Of several bytes that are not text, the first alone
// is named.
const std::vector<LineCase> lineCases = {
    accepted("Get", "get", Operation::Kind::Get),
    accepted("Print", "print", Operation::Kind::Print),
    accepted("Put", "put 5", Operation::Kind::Put, 5),
    accepted("PutNegative", "put -7", Operation::Kind::Put, -7),
    accepted("PutSmallest", "put -2147483648", Operation::Kind::Put, -2147483647 - 1),
    accepted("PutLargest", "put 2147483647", Operation::Kind::Put, 2147483647),
    accepted("BlanksAndTabsAround", " \tput\t 42  ", Operation::Kind::Put, 42),
    {"Blank", "", ParseError::None, 0, Operation::Kind::Get, 0, ""},
    {"OnlyBlanks", "  \t ", ParseError::None, 0, Operation::Kind::Get, 0, ""},
    refused("Unknown", "push 5", ParseError::UnknownOperation, "push"),
    refused("CaseMatters", "GET", ParseError::UnknownOperation, "GET"),
    refused("PutWithoutNumber", "put", ParseError::MissingNumber, "put"),
    refused("PutWord", "put five", ParseError::NotANumber, "five"),
    accepted("PutPlusSign", "put +5", Operation::Kind::Put, 5),
    accepted("PutPlusZero", "put +0", Operation::Kind::Put, 0),
    accepted("PutLargestWithPlus", "put +2147483647", Operation::Kind::Put, 2147483647),
    refused("PutLonePlus", "put +", ParseError::NotANumber, "+"),
    refused("PutPlusThenMinus", "put +-5", ParseError::NotANumber, "+-5"),
    refused("PutTwoPluses", "put ++5", ParseError::NotANumber, "++5"),
    refused("PutMinusThenPlus", "put -+5", ParseError::NotANumber, "-+5"),
    refused("PutPlusAboveRange", "put +2147483648", ParseError::NumberOutOfRange, "+2147483648"),
    refused("PutTrailingLetter", "put 5x", ParseError::NotANumber, "5x"),
    refused("PutLoneMinus", "put -", ParseError::NotANumber, "-"),
    refused("PutAboveRange", "put 2147483648", ParseError::NumberOutOfRange, "2147483648"),
    refused("PutBelowRange", "put -2147483649", ParseError::NumberOutOfRange, "-2147483649"),
    refused("PutBeyond64Bits", "put 123456789012345678901234567890", ParseError::NumberOutOfRange,
            "123456789012345678901234567890"),
    extra("ExtraWordAfterGet", "get now", "now", Operation::Kind::Get),
    extra("NumberAfterGet", "get 5", "5", Operation::Kind::Get),
    extra("NumberAfterPrint", "print -1", "-1", Operation::Kind::Print),
    extra("ExtraWordAfterPut", "put 1 2", "2", Operation::Kind::Put, 1),
    extra("TwoOperations", "get get", "get", Operation::Kind::Get),
    refused("Nul", std::string("get\0", 4), ParseError::NotText, std::string("\0", 1)),
    refused("HighByte", "put \xc3\xa9", ParseError::NotText, "\xc3"),
    refused("LoneCarriageReturn", "get\rget", ParseError::NotText, "\r"),
    refused("Escape", "\x1b[2Jget", ParseError::NotText, "\x1b"),
    refused("Delete", "get\x7f", ParseError::NotText, "\x7f"),
    refused("FirstOfTwoBadBytes", "put 1\x01\x02", ParseError::NotText, "\x01"),
    refused("LongerThanAnyOperation", "put " + std::string(ringqueue::longestLine, '1'), ParseError::TooLong),
    accepted("LongestAccepted", "get" + std::string(ringqueue::longestLine - 3, ' '), Operation::Kind::Get),
};

class OperationLine : public testing::TestWithParam<LineCase> {};

TEST_P(OperationLine, ParsesAsItMust)
{
    const LineCase& expected = GetParam();
    const ringqueue::ParsedOperation parsed = ringqueue::parseLine(expected.line);
    EXPECT_EQ(parsed.error, expected.error);
    if (expected.error != ParseError::None) {
        EXPECT_EQ(parsed.word, expected.word);
        // The one error that still carries an operation: "put 1 2" must name the word 2 and also
        // give Put with the value 1.
        if (expected.error == ParseError::ExtraWords) {
            EXPECT_EQ(parsed.operation.kind, expected.kind);
            EXPECT_EQ(parsed.operation.value, expected.value);
        }
        return;
    }
    EXPECT_EQ(parsed.used, expected.used);
    // A blank line has no error and uses no words, so its kind and value are left unchecked.
    if (expected.used > 0) {
        EXPECT_EQ(parsed.operation.kind, expected.kind);
        EXPECT_EQ(parsed.operation.value, expected.value);
    }
}

INSTANTIATE_TEST_SUITE_P(Lines, OperationLine, testing::ValuesIn(lineCases), CaseName());

TEST(OperationCapacity, AcceptsOneToSixtyFourOnly)
{
    struct CapacityCase {
        const char* word;
        // 0 stands for a refused word, which works because 0 is itself no valid capacity.
        std::int32_t capacity;
    };
    // Both sides of each limit are here: 1 and 64 pass, 0 and 65 do not. Unlike a line, a capacity
    // may have no blank before it, so " 3" is refused.
    const std::vector<CapacityCase> cases = {
        {"1", 1},  {"10", 10}, {"64", 64}, {"+3", 3},  {"0", 0},
        {"65", 0}, {"-3", 0},  {"", 0},    {"ten", 0}, {"3x", 0},
        {" 3", 0}, {"+-3", 0}, {"+", 0},   {"+65", 0}, {"99999999999999999999", 0}};
    for (const auto& testCase : cases) {
        EXPECT_EQ(ringqueue::parseCapacity(testCase.word), testCase.capacity) << '"' << testCase.word << '"';
    }
}

// Options are a - and a letter, or two -; numbers and - alone are not.
TEST(OperationOption, TellsOptionsFromNumbers)
{
    struct OptionCase {
        const char* word;
        bool option;
    };
    // "-5" must not count as an option, or a negative number could not be given as a value. "-+"
    // has neither a letter nor a second hyphen after the first.
    const std::vector<OptionCase> cases = {{"-v", true},  {"--Version", true}, {"--", true}, {"-h", true},
                                           {"-5", false}, {"-", false},        {"v", false}, {"", false},
                                           {"+v", false}, {"-+", false}};
    for (const auto& testCase : cases) {
        EXPECT_EQ(ringqueue::isOptionLike(testCase.word), testCase.option) << '"' << testCase.word << '"';
    }
}

} // namespace
