#include "demonstration.h"

#include "case_name.h"
#include "console_capture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

namespace {

std::string readFile(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    EXPECT_TRUE(file.is_open()) << path;
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

const std::string normalTranscript = readFile(EXPECTED_DIR "/normal.txt");

TEST(Demonstration, WritesTheTranscriptAndFlushesEveryLine)
{
    ConsoleCapture console;
    runDemonstration();
    ASSERT_EQ(console.text(), normalTranscript);
    // Every line end is a flush point; the extra flushes come from reading
    // standard input, which flushes the output tied to it.
    const std::vector<std::size_t>& flushes = console.flushPoints();
    for (const std::size_t end : lineEnds(normalTranscript)) {
        EXPECT_NE(std::find(flushes.begin(), flushes.end(), end), flushes.end()) << "no flush after byte " << end;
    }
}

// The wait takes exactly one character after any C-locale white space and
// leaves the rest of the input where it was.
struct WaitCase {
    const char* name;
    const char* input;
    const char* leftUnread;
};

void PrintTo(const WaitCase& waitCase, std::ostream* os)
{
    *os << waitCase.name;
}

class DemonstrationWait : public testing::TestWithParam<WaitCase> {};

TEST_P(DemonstrationWait, SkipsWhiteSpaceAndTakesOneCharacter)
{
    ConsoleCapture console(GetParam().input);
    runDemonstration();
    EXPECT_EQ(console.text(), normalTranscript);
    EXPECT_EQ(console.unreadInput(), GetParam().leftUnread);
}

const std::vector<WaitCase> waitCases = {
    {"EndOfInput", "", ""},
    {"OnlyWhiteSpace", " \t\n\v\f\r\n", ""},
    {"FirstCharacter", "x", ""},
    {"AfterBlankLines", "\n\n   \n\tq rest\n", " rest\n"},
    {"AfterEveryKindOfWhiteSpace", " \t\n\v\f\rZZZ", "ZZ"},
    {"DigitIsNotBlank", "0\n", "\n"},
};

INSTANTIATE_TEST_SUITE_P(Inputs, DemonstrationWait, testing::ValuesIn(waitCases), CaseName());

} // namespace
