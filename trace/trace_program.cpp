#include "trace_program.h"

#include "demonstration_script.h"
#include "operation.h"
#include "ring_trace.h"
#include "terminal.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <iostream>
#include <string_view>

namespace ringqueue {

namespace {

constexpr int badArguments = 2;
constexpr int badLines = 1;

void writeUsage()
{
    std::cout << "usage: queue-trace                  the demonstration's script on a queue of ten\n"
                 "       queue-trace CAPACITY OP...   the operations given, each OP one of: put N, get, print\n"
                 "       queue-trace CAPACITY         one operation per line from standard input\n"
                 "       queue-trace --help           this text\n"
                 "\n"
                 "Shows the ring after every operation: the slots in storage order, each with the\n"
                 "value it holds, a removed value in parentheses (slots are never cleared) or . if\n"
                 "never written, then first, last and count. CAPACITY is a whole number from 1 to 64,\n"
                 "N one from -2147483648 to 2147483647. print shows the queue's own report below\n"
                 "its row.\n"
              << std::flush;
}

// Writes a word of the user's input into a message: printable ASCII as it
// is, any other byte as \xHH, and at most 24 characters of it.
void writeQuoted(std::string_view word)
{
    constexpr std::size_t shown = 24;
    constexpr std::string_view hex = "0123456789abcdef";
    std::cerr << '"';
    for (const char character : word.substr(0, shown)) {
        if (isPrintable(character)) {
            std::cerr << character;
        } else {
            const auto byte = static_cast<unsigned char>(character);
            std::cerr << "\\x" << hex[byte / 16] << hex[byte % 16];
        }
    }
    std::cerr << (word.size() > shown ? "\"..." : "\"");
}

// One line on standard error: what was wrong and what is accepted.
// `lineNumber` is 0 for the command line.
void writeError(std::size_t lineNumber, ParseError error, std::string_view word)
{
    constexpr std::string_view accepted = "the operations are put N, get and print";
    constexpr std::string_view range = "a whole number from -2147483648 to 2147483647";
    std::cerr << "queue-trace: ";
    if (lineNumber > 0) {
        std::cerr << "line " << lineNumber << ": ";
    }
    switch (error) {
    case ParseError::None:
        break;
    case ParseError::UnknownOperation:
        std::cerr << "unknown operation ";
        writeQuoted(word);
        std::cerr << "; " << accepted;
        break;
    case ParseError::MissingNumber:
        std::cerr << "put needs a number: put N, N being " << range;
        break;
    case ParseError::NotANumber:
        std::cerr << "put ";
        writeQuoted(word);
        std::cerr << ": N must be " << range;
        break;
    case ParseError::NumberOutOfRange:
        std::cerr << "put ";
        writeQuoted(word);
        std::cerr << ": the number is outside the 32-bit range; N must be " << range;
        break;
    case ParseError::ExtraWords:
        std::cerr << "unexpected ";
        writeQuoted(word);
        std::cerr << " after the operation; one operation per line: put N, get or print";
        break;
    case ParseError::NotText:
        std::cerr << "the line holds a byte that is not printable text; " << accepted;
        break;
    case ParseError::TooLong:
        std::cerr << "the line is longer than " << longestLine << " characters; " << accepted;
        break;
    case ParseError::BadCapacity:
        std::cerr << "the capacity ";
        writeQuoted(word);
        std::cerr << " is not a whole number from 1 to " << largestCapacity << "; see queue-trace --help";
        break;
    }
    std::cerr << '\n' << std::flush;
}

// The demonstration's script: report, fill past capacity, report, drain
// past the end.
int runScript()
{
    RingTrace trace(demonstrationCapacity);
    trace.makeRoomFor(demonstrationAttempts - 1);
    trace.writeStart();
    trace.print();
    for (std::int32_t value = 0; value < demonstrationAttempts; ++value) {
        static_cast<void>(trace.put(value));
    }
    trace.print();
    for (std::int32_t attempt = 0; attempt < demonstrationAttempts; ++attempt) {
        std::int32_t value = 0;
        static_cast<void>(trace.get(value));
    }
    return 0;
}

// Parses the operation that starts at `arguments[index]`.
ParsedOperation parseArgumentAt(int count, const char* const* arguments, int index)
{
    std::array<std::string_view, 2> words{arguments[index]};
    if (index + 1 < count) {
        words[1] = arguments[index + 1];
    }
    return parseOperation(words.data(), index + 1 < count ? 2 : 1);
}

// Checks every operation before the first row, so that a bad command
// writes nothing but its error.
int runArguments(std::int32_t capacity, int count, const char* const* arguments)
{
    RingTrace trace(capacity);
    for (int index = 0; index < count;) {
        const ParsedOperation parsed = parseArgumentAt(count, arguments, index);
        if (parsed.error != ParseError::None) {
            writeError(0, parsed.error, parsed.word);
            return badArguments;
        }
        if (parsed.operation.kind == Operation::Kind::Put) {
            trace.makeRoomFor(parsed.operation.value);
        }
        index += static_cast<int>(parsed.used);
    }
    trace.writeStart();
    for (int index = 0; index < count;) {
        const ParsedOperation parsed = parseArgumentAt(count, arguments, index);
        trace.apply(parsed.operation);
        index += static_cast<int>(parsed.used);
    }
    return 0;
}

// Reads one line of standard input into `line`, without its line end (LF,
// or CR LF). A line too long for `line` is read to its end, its excess is
// dropped as it comes, and `tooLong` is set, so memory never grows with it.
// False at the end of input when no line was read.
bool readLine(std::array<char, longestLine + 1>& line, std::size_t& length, bool& tooLong)
{
    std::streambuf& input = *std::cin.rdbuf();
    length = 0;
    tooLong = false;
    bool readAny = false;
    for (;;) {
        const std::streambuf::int_type next = input.sbumpc();
        if (std::streambuf::traits_type::eq_int_type(next, std::streambuf::traits_type::eof())) {
            break;
        }
        readAny = true;
        const char character = std::streambuf::traits_type::to_char_type(next);
        if (character == '\n') {
            break;
        }
        if (length < line.size()) {
            line[length++] = character;
        } else {
            tooLong = true;
        }
    }
    if (!tooLong && length > 0 && line[length - 1] == '\r') {
        --length;
    }
    return readAny;
}

// Line mode: a row after every operation, an error for every bad line.
int runLines(std::int32_t capacity)
{
    RingTrace trace(capacity);
    trace.writeStart();
    if (standardInputIsTerminal()) {
        std::cerr << "Type one operation per line (put N, get or print); end of input ends"
                     " (Ctrl-D, or Ctrl-Z and Enter on Windows).\n"
                  << std::flush;
    }
    std::array<char, longestLine + 1> line{};
    std::size_t length = 0;
    bool tooLong = false;
    std::size_t lineNumber = 0;
    int status = 0;
    while (readLine(line, length, tooLong)) {
        ++lineNumber;
        const ParsedOperation parsed =
            tooLong ? ParsedOperation{ParseError::TooLong, {}, {}, 0} : parseLine({line.data(), length});
        if (parsed.error != ParseError::None) {
            writeError(lineNumber, parsed.error, parsed.word);
            status = badLines;
        } else if (parsed.used > 0) {
            trace.apply(parsed.operation);
        }
    }
    return status;
}

} // namespace

int runTrace(int count, const char* const* arguments)
{
    for (int index = 0; index < count; ++index) {
        if (std::string_view(arguments[index]) == "--help") {
            writeUsage();
            return 0;
        }
    }
    if (count == 0) {
        return runScript();
    }
    const std::int32_t capacity = parseCapacity(arguments[0]);
    if (capacity == 0) {
        writeError(0, ParseError::BadCapacity, arguments[0]);
        return badArguments;
    }
    return count == 1 ? runLines(capacity) : runArguments(capacity, count - 1, arguments + 1);
}

} // namespace ringqueue
