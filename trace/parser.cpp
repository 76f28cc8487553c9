/*
 * Turns the words of a line or of a command line into operations, or into a failure with its error
 * and the word at fault. parseLine and parseCommand both hand their words to parseOperation, which
 * takes one operation from the front and says in `used` how many words it took. From that,
 * parseLine finds a word left over and parseCommand finds the next operation. Numbers are all read
 * by parseWhole, so put's number and the capacity share one syntax.
 */
#include "parser.h"

#include <array>
#include <charconv>
#include <limits>
#include <optional>

namespace ringqueue {

namespace {

enum class Whole { Number, TooLarge, NotWhole };

// Reads a whole number in plain decimal, with an optional sign, + or -. A
// number too large for 64 bits is still a whole number, only out of range.
Whole parseWhole(std::string_view word, std::int64_t& number)
{
    // from_chars takes a minus sign but no plus.
    if (word.size() > 1 && word[0] == '+' && word[1] != '-') {
        // "+-5" keeps its plus and so is refused; without it, from_chars would read -5. A lone "+"
        // is refused too.
        word.remove_prefix(1);
    }
    const char* const end = word.data() + word.size();
    const auto [stop, error] = std::from_chars(word.data(), end, number);
    // An empty word needs its own test, since there stop equals end. "12x" stops at the x, with 12
    // already in `number`, so `number` counts only when the answer is Number. Digits too many for
    // 64 bits are still passed over to the end, and reach the next test.
    if (word.empty() || stop != end) {
        return Whole::NotWhole;
    }
    return error == std::errc::result_out_of_range ? Whole::TooLarge : Whole::Number;
}

ParsedOperation failure(ParseError error, std::string_view word)
{
    ParsedOperation parsed;
    parsed.error = error;
    parsed.word = word;
    return parsed;
}

ParsedOperation parsePut(std::string_view number)
{
    std::int64_t value = 0;
    switch (parseWhole(number, value)) {
    case Whole::NotWhole:
        return failure(ParseError::NotANumber, number);
    case Whole::TooLarge:
        return failure(ParseError::NumberOutOfRange, number);
    case Whole::Number:
        break;
    }
    // 2147483648 fits 64 bits but not 32, so it must be refused here, before the cast below.
    if (value < std::numeric_limits<std::int32_t>::min() || value > std::numeric_limits<std::int32_t>::max()) {
        return failure(ParseError::NumberOutOfRange, number);
    }
    ParsedOperation parsed;
    parsed.operation = {Operation::Kind::Put, static_cast<std::int32_t>(value)};
    parsed.used = 2;
    return parsed;
}

} // namespace

// Needs at least one word, as words[0] is read unchecked. Words beyond the operation are left to
// the caller.
ParsedOperation parseOperation(const std::string_view* words, std::size_t count) noexcept
{
    const std::string_view name = words[0];
    const std::optional<Operation::Kind> kind = valueNamed(operationWords, name);
    if (!kind) {
        return failure(ParseError::UnknownOperation, name);
    }
    if (*kind != Operation::Kind::Put) {
        ParsedOperation parsed;
        parsed.operation.kind = *kind;
        parsed.used = 1;
        return parsed;
    }
    if (count < 2) {
        return failure(ParseError::MissingNumber, name);
    }
    return parsePut(words[1]);
}

ParsedOperation parseLine(std::string_view line) noexcept
{
    if (line.size() > longestLine) {
        return failure(ParseError::TooLong, {});
    }
    for (std::size_t index = 0; index < line.size(); ++index) {
        if (!isPrintable(line[index]) && !isBlank(line[index])) {
            return failure(ParseError::NotText, line.substr(index, 1));
        }
    }
    // Three words are enough to tell a whole operation from one with more.
    std::array<std::string_view, 3> words;
    std::size_t count = 0;
    std::size_t position = 0;
    while (count < words.size()) {
        while (position < line.size() && isBlank(line[position])) {
            ++position;
        }
        if (position == line.size()) {
            break;
        }
        const std::size_t start = position;
        while (position < line.size() && !isBlank(line[position])) {
            ++position;
        }
        words[count++] = line.substr(start, position - start);
    }
    // An empty or blank line is no error, and must not reach parseOperation.
    if (count == 0) {
        return {};
    }
    ParsedOperation parsed = parseOperation(words.data(), count);
    // "put 1 2" uses 2 of 3 words, so "2" is extra. An error in the operation itself comes first:
    // "put x 2" reports x.
    if (parsed.error == ParseError::None && parsed.used < count) {
        ParsedOperation extra = failure(ParseError::ExtraWords, words[parsed.used]);
        extra.operation = parsed.operation;
        return extra;
    }
    return parsed;
}

bool isWholeNumber(std::string_view word) noexcept
{
    std::int64_t number = 0;
    return parseWhole(word, number) != Whole::NotWhole;
}

std::int32_t parseCapacity(std::string_view word) noexcept
{
    std::int64_t number = 0;
    if (parseWhole(word, number) != Whole::Number || number < smallestCapacity || number > largestCapacity) {
        return 0;
    }
    return static_cast<std::int32_t>(number);
}

ParsedOperation badCapacity(std::string_view word) noexcept
{
    return failure(ParseError::BadCapacity, word);
}

// "-5" is not like an option, so a negative number can still be read as a number; nor is "-"
// alone.
bool isOptionLike(std::string_view word) noexcept
{
    const auto isLetter = [](char character) {
        return (character >= 'a' && character <= 'z') || (character >= 'A' && character <= 'Z');
    };
    return word.size() > 1 && word[0] == '-' && (word[1] == '-' || isLetter(word[1]));
}

ParsedOperation unknownOption(std::string_view word) noexcept
{
    return failure(ParseError::UnknownOption, word);
}

ParsedCommand parseCommand(const std::string_view* words, std::size_t count)
{
    ParsedCommand command;
    for (std::size_t index = 0; index < count;) {
        ParsedOperation parsed = parseOperation(words + index, count - index);
        // A number where an operation should start belongs to the one before: in "get 5", the 5
        // becomes an extra word after get. In "5 get" it stays an unknown operation. An index
        // above 0 means that an operation has been stored, which back() needs.
        if (parsed.error == ParseError::UnknownOperation && index > 0 && isWholeNumber(parsed.word)) {
            parsed.error = ParseError::ExtraWords;
            parsed.operation = command.operations.back();
        }
        if (parsed.error != ParseError::None) {
            // The operations read before the failure stay in the command.
            command.failure = parsed;
            break;
        }
        command.operations.push_back(parsed.operation);
        index += parsed.used;
    }
    return command;
}

} // namespace ringqueue
