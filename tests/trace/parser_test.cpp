#include "parser.h"

#include "case_name.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace {

using ringqueue::Operation;
using ringqueue::ParseError;

// One line of line mode and what the parser must make of it.
struct LineCase {
    const char* name;
    std::string line;
    ParseError error;
    std::size_t used; // 0: no operation (a blank line or an error)
    Operation::Kind kind;
    std::int32_t value;
    const char* word; // the word an error names
};

void PrintTo(const LineCase& lineCase, std::ostream* os)
{
    *os << lineCase.name;
}

LineCase accepted(const char* name, std::string line, Operation::Kind kind, std::int32_t value = 0)
{
    return {name, std::move(line), ParseError::None, kind == Operation::Kind::Put ? 2U : 1U, kind, value, ""};
}

LineCase refused(const char* name, std::string line, ParseError error, const char* word = "")
{
    return {name, std::move(line), error, 0, Operation::Kind::Get, 0, word};
}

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
    refused("PutPlusSign", "put +5", ParseError::NotANumber, "+5"),
    refused("PutTrailingLetter", "put 5x", ParseError::NotANumber, "5x"),
    refused("PutLoneMinus", "put -", ParseError::NotANumber, "-"),
    refused("PutAboveRange", "put 2147483648", ParseError::NumberOutOfRange, "2147483648"),
    refused("PutBelowRange", "put -2147483649", ParseError::NumberOutOfRange, "-2147483649"),
    refused("PutBeyond64Bits", "put 123456789012345678901234567890", ParseError::NumberOutOfRange,
            "123456789012345678901234567890"),
    refused("ExtraWordAfterGet", "get now", ParseError::ExtraWords, "now"),
    refused("ExtraWordAfterPut", "put 1 2", ParseError::ExtraWords, "2"),
    refused("TwoOperations", "get get", ParseError::ExtraWords, "get"),
    refused("Nul", std::string("get\0", 4), ParseError::NotText),
    refused("HighByte", "put \xc3\xa9", ParseError::NotText),
    refused("LoneCarriageReturn", "get\rget", ParseError::NotText),
    refused("Escape", "\x1b[2Jget", ParseError::NotText),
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
        EXPECT_EQ(parsed.word, std::string_view(expected.word));
        return;
    }
    EXPECT_EQ(parsed.used, expected.used);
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
        std::int32_t capacity;
    };
    const std::vector<CapacityCase> cases = {{"1", 1},  {"10", 10}, {"64", 64}, {"0", 0},
                                             {"65", 0}, {"-3", 0},  {"", 0},    {"ten", 0},
                                             {"3x", 0}, {" 3", 0},  {"+3", 0},  {"99999999999999999999", 0}};
    for (const auto& testCase : cases) {
        EXPECT_EQ(ringqueue::parseCapacity(testCase.word), testCase.capacity) << '"' << testCase.word << '"';
    }
}

} // namespace
