#include "parser.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <limits>

namespace ringqueue {

namespace {

bool isBlank(char character)
{
    return character == ' ' || character == '\t';
}

enum class Whole { Number, TooLarge, NotWhole };

// Reads a whole number in plain decimal, with an optional minus sign. A
// number too large for 64 bits is still a whole number, only out of range.
Whole parseWhole(std::string_view word, std::int64_t& number)
{
    const char* const end = word.data() + word.size();
    const auto [stop, error] = std::from_chars(word.data(), end, number);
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
    if (value < std::numeric_limits<std::int32_t>::min() || value > std::numeric_limits<std::int32_t>::max()) {
        return failure(ParseError::NumberOutOfRange, number);
    }
    ParsedOperation parsed;
    parsed.operation = {Operation::Kind::Put, static_cast<std::int32_t>(value)};
    parsed.used = 2;
    return parsed;
}

void addQuoted(std::string_view word, TextLine& out)
{
    constexpr std::size_t shown = 24;
    constexpr std::string_view hex = "0123456789abcdef";
    out.add('"');
    for (const char character : word.substr(0, shown)) {
        if (isPrintable(character)) {
            out.add(character);
        } else {
            const auto byte = static_cast<unsigned char>(character);
            out.add("\\x");
            out.add(hex[byte / 16]);
            out.add(hex[byte % 16]);
        }
    }
    out.add(word.size() > shown ? "\"..." : "\"");
}

} // namespace

ParsedOperation parseOperation(const std::string_view* words, std::size_t count) noexcept
{
    const std::string_view name = words[0];
    ParsedOperation parsed;
    parsed.used = 1;
    if (name == operationWord(Operation::Kind::Get)) {
        parsed.operation.kind = Operation::Kind::Get;
        return parsed;
    }
    if (name == operationWord(Operation::Kind::Print)) {
        parsed.operation.kind = Operation::Kind::Print;
        return parsed;
    }
    if (name != operationWord(Operation::Kind::Put)) {
        return failure(ParseError::UnknownOperation, name);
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
    if (!std::all_of(line.begin(), line.end(),
                     [](char character) { return isPrintable(character) || isBlank(character); })) {
        return failure(ParseError::NotText, {});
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
    if (count == 0) {
        return {};
    }
    ParsedOperation parsed = parseOperation(words.data(), count);
    if (parsed.error == ParseError::None && parsed.used < count) {
        return failure(ParseError::ExtraWords, words[parsed.used]);
    }
    return parsed;
}

std::int32_t parseCapacity(std::string_view word) noexcept
{
    std::int64_t number = 0;
    if (parseWhole(word, number) != Whole::Number || number < 1 || number > largestCapacity) {
        return 0;
    }
    return static_cast<std::int32_t>(number);
}

ParsedOperation badCapacity(std::string_view word) noexcept
{
    return failure(ParseError::BadCapacity, word);
}

ParsedCommand parseCommand(const std::string_view* words, std::size_t count)
{
    ParsedCommand command;
    for (std::size_t index = 0; index < count;) {
        const ParsedOperation parsed = parseOperation(words + index, count - index);
        if (parsed.error != ParseError::None) {
            command.failure = parsed;
            break;
        }
        command.operations.push_back(parsed.operation);
        index += parsed.used;
    }
    return command;
}

void describe(const ParsedOperation& failure, TextLine& out)
{
    constexpr std::string_view accepted = "the operations are put N, get and print";
    constexpr std::string_view range = "a whole number from -2147483648 to 2147483647";
    switch (failure.error) {
    case ParseError::None:
        break;
    case ParseError::UnknownOperation:
        out.add("unknown operation ");
        addQuoted(failure.word, out);
        out.add("; ");
        out.add(accepted);
        break;
    case ParseError::MissingNumber:
        out.add("put needs a number: put N, N being ");
        out.add(range);
        break;
    case ParseError::NotANumber:
        out.add("put ");
        addQuoted(failure.word, out);
        out.add(": N must be ");
        out.add(range);
        break;
    case ParseError::NumberOutOfRange:
        out.add("put ");
        addQuoted(failure.word, out);
        out.add(": the number is outside the 32-bit range; N must be ");
        out.add(range);
        break;
    case ParseError::ExtraWords:
        out.add("unexpected ");
        addQuoted(failure.word, out);
        out.add(" after the operation; one operation per line: put N, get or print");
        break;
    case ParseError::NotText:
        out.add("the line holds a byte that is not printable text; ");
        out.add(accepted);
        break;
    case ParseError::TooLong:
        out.add("the line is longer than ");
        out.addNumber(static_cast<std::int64_t>(longestLine));
        out.add(" characters; ");
        out.add(accepted);
        break;
    case ParseError::BadCapacity:
        out.add("the capacity ");
        addQuoted(failure.word, out);
        out.add(" is not a whole number from 1 to ");
        out.addNumber(largestCapacity);
        out.add("; see queue-trace --help");
        break;
    }
}

} // namespace ringqueue
