#include "queue_demo.h"

#include "circular_queue.h"
#include "demonstration_script.h"
#include "line_sink.h"
#include "messages.h"
#include "run_operation.h"
#include "test_allocator.h"

#include "case_name.h"
#include "console_capture.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

namespace {

using test_cases::operator<<;

// The transcript of a normal run, as the whole-process tests expect it.
std::string normalTranscript()
{
    std::ifstream file(EXPECTED_DIR "/normal.txt", std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

class Demonstration : public testing::Test {
protected:
    void SetUp() override { ASSERT_FALSE(expected.empty()) << "cannot read " EXPECTED_DIR "/normal.txt"; }
    const std::string expected = normalTranscript();
};

TEST_F(Demonstration, WritesTheTranscriptAndFlushesEveryLine)
{
    const ConsoleCapture console;
    ringqueue::runQueueDemo();
    ASSERT_EQ(console.text(), expected);
    EXPECT_EQ(console.unflushedLineEnds(), std::vector<std::size_t>{});
}

// The wait takes exactly one character after any C-locale white space and
// leaves the rest of the input where it was.
struct WaitCase {
    const char* name;
    const char* input;
    const char* leftUnread;
};

class DemonstrationWait : public Demonstration, public testing::WithParamInterface<WaitCase> {};

TEST_P(DemonstrationWait, SkipsWhiteSpaceAndTakesOneCharacter)
{
    ConsoleCapture console(GetParam().input);
    ringqueue::runQueueDemo();
    EXPECT_EQ(console.text(), expected);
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

// Counts lines and their bytes and keeps nothing, so that it allocates
// nothing itself.
class CountingSink final : public ringqueue::LineSink {
public:
    void line(std::string_view text) override
    {
        ++lines;
        bytes += text.size() + 1;
    }
    std::size_t lines = 0;
    std::size_t bytes = 0;
};

// The script's own code allocates nothing but the queue's array: every
// allocation of any form is counted from the queue's creation to the end
// of the script, its events and their Czech words included.
TEST_F(Demonstration, AllocatesNothingButTheQueuesArray)
{
    const std::size_t before = arrayAllocationLog().allocations;
    ringqueue::CircularQueue queue(ringqueue::demonstrationCapacity);
    const std::size_t created = arrayAllocationLog().allocations;
    CountingSink sink;
    ringqueue::CzechLines czech(sink);
    ringqueue::runScript(queue, czech);
    const std::size_t after = arrayAllocationLog().allocations;
    EXPECT_EQ(created - before, 1U);
    EXPECT_EQ(after - created, 0U);
    EXPECT_EQ(sink.lines, 34U);
    EXPECT_EQ(sink.bytes, expected.size());
}

} // namespace
