// queue-trace --design: the rows of every design on the scripts of
// expected/designs.txt, the count design's the same as the queue's own, and
// the designs listed in the usage and named in both manual pages.

#include "design_table.h"
#include "trace_program.h"

#include "console_capture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct TraceRun {
    int status;
    std::string out;
    std::string errors;
};

TraceRun runTrace(const std::vector<std::string>& words, const std::string& input = std::string())
{
    std::vector<const char*> arguments(words.size());
    std::transform(words.begin(), words.end(), arguments.begin(), [](const std::string& word) { return word.c_str(); });
    const ConsoleCapture console(input);
    const int status = ringqueue::runTrace(static_cast<int>(arguments.size()), arguments.data());
    return {status, console.text(), console.errorText()};
}

std::string contentsOf(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    EXPECT_TRUE(file.is_open()) << path;
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// One command of the transcript: the words after "$ queue-trace", and the
// lines up to the blank line before the next command.
struct Command {
    std::vector<std::string> arguments;
    std::string expected;
};

std::vector<Command> transcript()
{
    std::istringstream lines(contentsOf(TRACE_EXPECTED_DIR "/designs.txt"));
    std::vector<Command> commands;
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("$ queue-trace ", 0) == 0) {
            std::istringstream words(line.substr(14));
            commands.emplace_back();
            for (std::string word; words >> word;) {
                commands.back().arguments.push_back(word);
            }
        } else if (!commands.empty() && !line.empty()) {
            commands.back().expected += line + "\n";
        }
    }
    return commands;
}

TEST(DesignTranscript, EachCommandWritesExactlyItsRows)
{
    const std::vector<Command> commands = transcript();
    ASSERT_FALSE(commands.empty());
    for (const Command& command : commands) {
        const TraceRun run = runTrace(command.arguments);
        std::string line;
        for (const std::string& word : command.arguments) {
            line += " " + word;
        }
        EXPECT_EQ(run.status, 0) << line;
        EXPECT_EQ(run.errors, "") << line;
        EXPECT_EQ(run.out, command.expected) << line;
    }
}

// Every design of the table runs every script of the transcript, so that a
// design added to the table without its rows is a failure here.
TEST(DesignTranscript, RunsEveryDesignOnEveryScript)
{
    std::set<std::vector<std::string>> runs;
    std::set<std::vector<std::string>> scripts;
    for (const Command& command : transcript()) {
        ASSERT_GE(command.arguments.size(), 3U);
        ASSERT_EQ(command.arguments[0], "--design");
        const std::vector<std::string> script(command.arguments.begin() + 2, command.arguments.end());
        scripts.insert(script);
        std::vector<std::string> run = script;
        run.push_back(command.arguments[1]);
        runs.insert(run);
    }
    EXPECT_GE(scripts.size(), 2U);
    for (const ringqueue::Design& design : ringqueue::designs) {
        for (std::vector<std::string> run : scripts) {
            run.emplace_back(design.name);
            EXPECT_EQ(runs.count(run), 1U)
                << design.name << " has no rows for the script " << run.front() << " " << run[1] << "...";
        }
    }
}

// --design count is this project's queue itself: the same text for the
// demonstration's script, for operations given and for operations read,
// wherever the option stands.
TEST(CountDesign, ShowsWhatTheQueueShows)
{
    const std::string input = "put 7\nget\nprint\nput 1000\nget\nget\n";
    const std::vector<std::vector<std::string>> commands = {
        {}, {"3", "put", "1", "put", "2", "put", "3", "put", "4", "get", "put", "5", "print"}, {"2"}};
    for (const std::vector<std::string>& command : commands) {
        const TraceRun queue = runTrace(command, input);
        std::vector<std::string> first = {"--design", "count"};
        first.insert(first.end(), command.begin(), command.end());
        std::vector<std::string> last = command;
        last.insert(last.end(), {"--design", "count"});
        for (const std::vector<std::string>& withDesign : {first, last}) {
            const TraceRun design = runTrace(withDesign, input);
            EXPECT_EQ(design.status, queue.status) << command.size() << " arguments";
            EXPECT_EQ(design.out, queue.out) << command.size() << " arguments";
        }
    }
}

// The usage lists every design by its name, its description beside it.
TEST(DesignUsage, ListsEveryDesignWithItsDescription)
{
    const std::string usage = runTrace({"--help"}).out;
    for (const ringqueue::Design& design : ringqueue::designs) {
        const std::string name = "\n  " + std::string(design.name) + " ";
        const std::size_t start = usage.find(name);
        ASSERT_NE(start, std::string::npos) << design.name << " is not listed in\n" << usage;
        const std::size_t end = usage.find('\n', start + 1);
        const std::string entry = usage.substr(start + name.size(), end - start - name.size());
        EXPECT_EQ(entry.substr(entry.find_first_not_of(' ')), design.description) << usage;
    }
}

// Each manual page, in English and in Czech, names every design as
// --design takes it (a roff hyphen written \-).
TEST(DesignManualPages, NameEveryDesign)
{
    for (const char* const page : {"/man/queue-trace.1.in", "/man/cs/queue-trace.1.in"}) {
        const std::string text = contentsOf(std::string(SOURCE_DIR) + page);
        EXPECT_NE(text.find("\\-\\-design"), std::string::npos) << page;
        for (const ringqueue::Design& design : ringqueue::designs) {
            std::string name;
            for (const char character : design.name) {
                name += character == '-' ? std::string("\\-") : std::string(1, character);
            }
            EXPECT_NE(text.find(name), std::string::npos) << page << " does not name " << design.name;
        }
    }
}

} // namespace
