#include "parser.h"
#include "trace_program.h"
#include "trace_row.h"

#include "console_capture.h"
#ifdef QUEUE_TRANSLATIONS
#include "czech_locale.h"
#endif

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
// words by queue-trace's usage, its manual pages, the README and the page's
// README, in English and in Czech. Every statement of a limit there must
// give the constant's value, and each of those texts must state each limit
// it speaks of at least once, so that the check cannot pass by finding
// nothing.
enum class Language { English, Czech };

struct Limit {
    const char* name;
    const char* english; // a statement of the limit; its groups are the numbers
    const char* czech;
    std::vector<long long> numbers; // what its groups must say
};

const std::vector<Limit> limits = {
    {"the capacities",
     R"((?:from |outside |\(|; )1 to (\d+))",
     R"((?:od |mimo |\(|; )1 do (\d+))",
     {ringqueue::largestCapacity}},
    {"the values",
     R"(\\?-(\d{6,}) to (\d{6,}))",
     // Czech text may set the minus sign and the digits in groups, as the
     // Czech manual page does (\(mi2\ 147\ 483\ 648).
     R"((?:\\?-|\\\(mi)(\d[\d\\ ]{5,}\d) do (\d[\d\\ ]{5,}\d))",
     {-static_cast<long long>(std::numeric_limits<std::int32_t>::min()), std::numeric_limits<std::int32_t>::max()}},
    {"the longest line",
     R"((?:longer than|at most) (\d+) characters)",
     R"((?:delší než|nejvýše) (\d+) znak)",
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

// The digits of a number written with spaces between its groups.
std::string digitsOf(const std::string& number)
{
    std::string digits;
    std::copy_if(number.begin(), number.end(), std::back_inserter(digits),
                 [](char character) { return character >= '0' && character <= '9'; });
    return digits;
}

// Checks every statement of `limit` in `text` and returns how many there are.
int checkStatements(const Limit& limit, Language language, const std::string& text, const std::string& where)
{
    int statements = 0;
    const std::regex pattern(language == Language::English ? limit.english : limit.czech);
    for (auto match = std::sregex_iterator(text.begin(), text.end(), pattern); match != std::sregex_iterator();
         ++match) {
        ++statements;
        for (std::size_t group = 0; group < limit.numbers.size(); ++group) {
            EXPECT_EQ(std::stoll(digitsOf((*match)[group + 1].str())), limit.numbers[group])
                << where << " states " << limit.name << " as \"" << match->str() << "\"";
        }
    }
    return statements;
}

struct Text {
    const char* name;
    Language language;
    std::vector<const char*> limitsStated;
};

// Checks every limit in `content`, the text `text` names.
void checkText(const Text& text, const std::string& content)
{
    const std::string name = text.name;
    ASSERT_FALSE(content.empty()) << "cannot read " << name;
    for (const Limit& limit : limits) {
        const int statements = checkStatements(limit, text.language, content, name);
        const bool mustStateIt = std::find(text.limitsStated.begin(), text.limitsStated.end(),
                                           std::string(limit.name)) != text.limitsStated.end();
        if (mustStateIt) {
            EXPECT_GT(statements, 0) << name << " does not state " << limit.name;
        }
    }
}

const std::vector<const char*> allLimits = {"the capacities", "the values", "the longest line"};

TEST(Limits, EveryTextStatesEachLimitAsTheCodeHoldsIt)
{
    const std::vector<Text> texts = {
        {"usage", Language::English, allLimits},
        {"man/queue-trace.1.in", Language::English, allLimits},
        {"man/cs/queue-trace.1.in", Language::Czech, allLimits},
        {"README.md", Language::English, {"the capacities", "the longest line"}},
        {"README.cs.md", Language::Czech, {"the capacities"}},
        {"web/README.txt", Language::English, {"the capacities"}},
    };
    for (const Text& text : texts) {
        checkText(text, std::string(text.name) == "usage" ? usageText() : fileText(text.name));
    }
}

#ifdef QUEUE_TRANSLATIONS
TEST(Limits, TheCzechUsageStatesEachLimitAsTheCodeHoldsIt)
{
    const CzechLocale czech;
    if (!czech.isAvailable()) {
        GTEST_SKIP() << CzechLocale::unavailable;
    }
    checkText({"the Czech usage", Language::Czech, allLimits}, usageText());
}
#endif

} // namespace
