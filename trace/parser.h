#pragma once

#include "operation.h"
#include "trace_row.h"

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace ringqueue {

// What was wrong with the words of an operation, if anything.
enum class ParseError {
    None,
    UnknownOperation, // `word` is neither put, get nor print
    MissingNumber,    // put without a number
    NotANumber,       // `word`, after put, is not a whole number
    NumberOutOfRange, // `word`, after put, lies outside the 32-bit range
    ExtraWords,       // `word` follows a complete operation on the same line
    NotText,          // `word`, a byte of the line, is neither printable ASCII nor a tab
    TooLong,          // the line is longer than any operation can be
    BadCapacity,      // `word` is not a capacity (see parseCapacity)
    UnknownOption,    // `word` is written as an option but is none of queue-trace's
};

// The options of queue-trace's command line.
constexpr std::string_view helpOption = "--help";
constexpr std::string_view shortHelpOption = "-h";
constexpr std::string_view versionOption = "--version";
// Followed by the name of a design of the ring (designs/design_table.h).
constexpr std::string_view designOption = "--design";

// A blank or a tab: what separates the words of a line.
constexpr bool isBlank(char character)
{
    return character == ' ' || character == '\t';
}

// A byte of printable ASCII, the only text a line may hold besides blanks
// and tabs.
constexpr bool isPrintable(char character)
{
    return character >= ' ' && character <= '~';
}

struct ParsedOperation {
    ParseError error = ParseError::None;
    Operation operation;   // for ExtraWords, the operation that `word` follows
    std::string_view word; // the word the error is about
    std::size_t used = 0;  // how many words the operation took
};

// Parses one operation from the start of `words`: `put` takes the word after
// it as its number, a whole number in decimal with an optional sign. Needs at
// least one word.
ParsedOperation parseOperation(const std::string_view* words, std::size_t count) noexcept;

// The longest line that line mode accepts; any operation fits easily.
constexpr std::size_t longestLine = 64;

// Parses one line of line mode: blanks and tabs separate words, a line of
// nothing else holds no operation (`used` is 0), more than one operation is
// an error, and so are a line longer than `longestLine` and a byte outside
// printable ASCII other than a tab.
ParsedOperation parseLine(std::string_view line) noexcept;

// Whether `word` is a whole number in plain decimal with an optional sign,
// however large.
bool isWholeNumber(std::string_view word) noexcept;

// Parses a capacity from 1 to `largestCapacity`; the result is 0 when `word`
// is not such a whole number.
std::int32_t parseCapacity(std::string_view word) noexcept;

// The error for a capacity that parseCapacity refused.
ParsedOperation badCapacity(std::string_view word) noexcept;

// Whether an argument is written as an option: a - and a letter, or two -
// (a number such as -5, or - alone, is not).
bool isOptionLike(std::string_view word) noexcept;

// The error for an argument that isOptionLike but is not an option.
ParsedOperation unknownOption(std::string_view word) noexcept;

// The operations of a command line, each word an argument of its own, or the
// first error among its words (then `failure.error` is not None and
// `operations` is incomplete). A number where an operation should be is
// reported as a word too many after the operation before it.
struct ParsedCommand {
    ParsedOperation failure;
    std::vector<Operation> operations;
};
ParsedCommand parseCommand(const std::string_view* words, std::size_t count);

} // namespace ringqueue
