#include "parser.h"
#include "trace_program.h"
#include "trace_row.h"

#include "console_capture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <limits>
#include <regex>
#include <string>
#include <vector>

namespace {

// The limits that the code holds as constants (the largest capacity, the
// range of a value, the longest line of standard input) are stated again in
// words by queue-trace's usage, its manual page, the README and the page's
// README. Every statement of a limit there must give the constant's value,
// and each of those texts must state each limit it speaks of at least once,
// so that the check cannot pass by finding nothing.
struct Limit {
    const char* name;
    const char* pattern;            // a statement of the limit; its groups are the numbers
    std::vector<long long> numbers; // what its groups must say
};

const std::vector<Limit> limits = {
    {"the capacities", R"((?:from |outside |\(|; )1 to (\d+))", {ringqueue::largestCapacity}},
    {"the values",
     R"(\\?-(\d{6,}) to (\d{6,}))",
     {-static_cast<long long>(std::numeric_limits<std::int32_t>::min()), std::numeric_limits<std::int32_t>::max()}},
    {"the longest line",
     R"((?:longer than|at most) (\d+) characters)",
     {static_cast<long long>(ringqueue::longestLine)}},
};

std::string fileText(const std::string& path)
{
    std::ifstream file(SOURCE_DIR "/" + path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

std::string usageText()
{
    const ConsoleCapture console;
    const std::vector<const char*> arguments = {"--help"};
    EXPECT_EQ(ringqueue::runTrace(1, arguments.data()), 0);
    return console.text();
}

// Checks every statement of `limit` in `text` and returns how many there are.
int checkStatements(const Limit& limit, const std::string& text, const std::string& where)
{
    int statements = 0;
    const std::regex pattern(limit.pattern);
    for (auto match = std::sregex_iterator(text.begin(), text.end(), pattern); match != std::sregex_iterator();
         ++match) {
        ++statements;
        for (std::size_t group = 0; group < limit.numbers.size(); ++group) {
            EXPECT_EQ(std::stoll((*match)[group + 1].str()), limit.numbers[group])
                << where << " states " << limit.name << " as \"" << match->str() << "\"";
        }
    }
    return statements;
}

struct Text {
    const char* name;
    std::vector<const char*> limitsStated;
};

TEST(Limits, EveryTextStatesEachLimitAsTheCodeHoldsIt)
{
    const std::vector<Text> texts = {
        {"usage", {"the capacities", "the values", "the longest line"}},
        {"man/queue-trace.1.in", {"the capacities", "the values", "the longest line"}},
        {"README.md", {"the capacities", "the longest line"}},
        {"web/README.txt", {"the capacities"}},
    };
    for (const Text& text : texts) {
        const std::string name = text.name;
        const std::string content = name == "usage" ? usageText() : fileText(name);
        ASSERT_FALSE(content.empty()) << "cannot read " << name;
        for (const Limit& limit : limits) {
            const int statements = checkStatements(limit, content, name);
            const bool mustStateIt = std::find(text.limitsStated.begin(), text.limitsStated.end(),
                                               std::string(limit.name)) != text.limitsStated.end();
            if (mustStateIt) {
                EXPECT_GT(statements, 0) << name << " does not state " << limit.name;
            }
        }
    }
}

} // namespace
