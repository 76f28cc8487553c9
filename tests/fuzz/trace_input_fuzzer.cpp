#include "parser.h"
#include "trace_program.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <sstream>
#include <streambuf>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Swallows everything, so that the rows and errors of a run cost nothing.
class NullBuffer : public std::streambuf {
protected:
    int_type overflow(int_type character) override { return traits_type::not_eof(character); }
    std::streamsize xsputn(const char* /*text*/, std::streamsize count) override { return count; }
};

void fail(const char* what)
{
    std::fprintf(stderr, "%s\n", what);
    std::abort();
}

// Every line either holds no operation, an operation that names the words
// it came from, or an error about a word of that line.
void checkLines(std::string_view input)
{
    while (!input.empty()) {
        const std::size_t end = std::min(input.find('\n'), input.size());
        const std::string_view line = input.substr(0, end);
        const ringqueue::ParsedOperation parsed = ringqueue::parseLine(line);
        if (parsed.error != ringqueue::ParseError::None) {
            if (!parsed.word.empty() && (parsed.word.data() < line.data() ||
                                         parsed.word.data() + parsed.word.size() > line.data() + line.size())) {
                fail("an error names a word outside its line");
            }
        } else if (parsed.used > 2) {
            fail("an operation took more than two words");
        }
        input.remove_prefix(std::min(end + 1, input.size()));
    }
}

} // namespace

// The input, as the lines of line mode (through the parser, then through a
// whole run of queue-trace on standard input) and, split at NUL bytes, as a
// command line. Any crash, hang, sanitizer report or impossible exit status
// is a finding.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string input(reinterpret_cast<const char*>(data), size);
    checkLines(input);

    static NullBuffer nothing;
    std::streambuf* const out = std::cout.rdbuf(&nothing);
    std::streambuf* const err = std::cerr.rdbuf(&nothing);

    std::istringstream lines(input);
    std::streambuf* const in = std::cin.rdbuf(lines.rdbuf());
    const char* const capacity[] = {"5"};
    const int lineStatus = ringqueue::runTrace(1, capacity);
    std::cin.rdbuf(in);

    std::vector<std::string> words;
    std::istringstream split(input);
    for (std::string word; std::getline(split, word, '\0') && words.size() < 64;) {
        words.push_back(word);
    }
    std::vector<const char*> arguments(words.size());
    std::transform(words.begin(), words.end(), arguments.begin(), [](const std::string& word) { return word.c_str(); });
    const int argumentStatus = ringqueue::runTrace(static_cast<int>(arguments.size()), arguments.data());

    std::cout.rdbuf(out);
    std::cerr.rdbuf(err);
    std::cout.clear();
    std::cerr.clear();
    if (lineStatus != 0 && lineStatus != 1) {
        fail("line mode ended with a status other than 0 or 1");
    }
    if (argumentStatus != 0 && argumentStatus != 2) {
        fail("a command line ended with a status other than 0 or 2");
    }
    return 0;
}
