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

bool hasBlank(std::string_view word)
{
    return std::any_of(word.begin(), word.end(), isBlank);
}

// The words of the operations, from their one list.
constexpr std::string_view putWord = operationWord(Operation::Kind::Put);
constexpr std::string_view getWord = operationWord(Operation::Kind::Get);
constexpr std::string_view printWord = operationWord(Operation::Kind::Print);

enum class Whole { Number, TooLarge, NotWhole };

// Reads a whole number in plain decimal, with an optional sign, + or -. A
// number too large for 64 bits is still a whole number, only out of range.
Whole parseWhole(std::string_view word, std::int64_t& number)
{
    // from_chars takes a minus sign but no plus.
    if (word.size() > 1 && word[0] == '+' && word[1] != '-') {
        word.remove_prefix(1);
    }
    const char* const end = word.data() + word.size();
    const auto [stop, error] = std::from_chars(word.data(), end, number);
    if (word.empty() || stop != end) {
        return Whole::NotWhole;
    }
    return error == std::errc::result_out_of_range ? Whole::TooLarge : Whole::Number;
}

bool isWhole(std::string_view word)
{
    std::int64_t number = 0;
    return parseWhole(word, number) != Whole::NotWhole;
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

// "the operations are put N, get and print"
void addOperations(TextLine& out)
{
    out.add("the operations are ");
    out.add(putWord);
    out.add(" N, ");
    out.add(getWord);
    out.add(" and ");
    out.add(printWord);
}

// "a whole number from -2147483648 to 2147483647"
void addRange(TextLine& out)
{
    out.add("a whole number from ");
    out.addNumber(std::numeric_limits<std::int32_t>::min());
    out.add(" to ");
    out.addNumber(std::numeric_limits<std::int32_t>::max());
}

// A word after a complete operation: a number that the operation does not
// take, or, in line mode, the start of a second operation.
void describeExtraWord(const ParsedOperation& failure, TextLine& out)
{
    const Operation::Kind kind = failure.operation.kind;
    if (!isWhole(failure.word)) {
        out.add("unexpected ");
        addQuoted(failure.word, out);
        out.add(" after the operation; one operation per line: ");
        out.add(putWord);
        out.add(" N, ");
        out.add(getWord);
        out.add(" or ");
        out.add(printWord);
        return;
    }
    out.add(operationWord(kind));
    if (kind == Operation::Kind::Put) {
        out.add(" takes one number: ");
        addQuoted(failure.word, out);
        out.add(" follows ");
        out.add(putWord);
        out.add(' ');
        out.addNumber(failure.operation.value);
    } else {
        out.add(" takes no number: ");
        addQuoted(failure.word, out);
        out.add(" follows it");
    }
    out.add("; ");
    addOperations(out);
}

} // namespace

ParsedOperation parseOperation(const std::string_view* words, std::size_t count) noexcept
{
    const std::string_view name = words[0];
    ParsedOperation parsed;
    parsed.used = 1;
    if (name == getWord) {
        parsed.operation.kind = Operation::Kind::Get;
        return parsed;
    }
    if (name == printWord) {
        parsed.operation.kind = Operation::Kind::Print;
        return parsed;
    }
    if (name != putWord) {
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
    if (count == 0) {
        return {};
    }
    ParsedOperation parsed = parseOperation(words.data(), count);
    if (parsed.error == ParseError::None && parsed.used < count) {
        ParsedOperation extra = failure(ParseError::ExtraWords, words[parsed.used]);
        extra.operation = parsed.operation;
        return extra;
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
        if (parsed.error == ParseError::UnknownOperation && index > 0 && isWhole(parsed.word)) {
            parsed.error = ParseError::ExtraWords;
            parsed.operation = command.operations.back();
        }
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
    switch (failure.error) {
    case ParseError::None:
        break;
    case ParseError::UnknownOperation:
        out.add("unknown operation ");
        addQuoted(failure.word, out);
        if (hasBlank(failure.word)) {
            out.add(": on the command line each word is an argument of its own, with no quotes round an "
                    "operation");
        }
        out.add("; ");
        addOperations(out);
        break;
    case ParseError::MissingNumber:
        out.add(putWord);
        out.add(" needs a number: ");
        out.add(putWord);
        out.add(" N, N being ");
        addRange(out);
        break;
    case ParseError::NotANumber:
        out.add(putWord);
        out.add(' ');
        addQuoted(failure.word, out);
        out.add(": N must be ");
        addRange(out);
        break;
    case ParseError::NumberOutOfRange:
        out.add(putWord);
        out.add(' ');
        addQuoted(failure.word, out);
        out.add(": the number is outside the 32-bit range; N must be ");
        addRange(out);
        break;
    case ParseError::ExtraWords:
        describeExtraWord(failure, out);
        break;
    case ParseError::NotText:
        out.add("the line holds ");
        addQuoted(failure.word, out);
        out.add(", a byte that is neither printable ASCII nor a tab; ");
        addOperations(out);
        break;
    case ParseError::TooLong:
        out.add("the line is longer than ");
        out.addNumber(static_cast<std::int64_t>(longestLine));
        out.add(" characters; ");
        addOperations(out);
        break;
    case ParseError::BadCapacity:
        out.add("the capacity ");
        addQuoted(failure.word, out);
        out.add(" is not a whole number from 1 to ");
        out.addNumber(largestCapacity);
        out.add("; see queue-trace ");
        out.add(helpOption);
        break;
    case ParseError::UnknownOption:
        out.add("unknown option ");
        addQuoted(failure.word, out);
        out.add("; the options are ");
        out.add(helpOption);
        out.add(" (or ");
        out.add(shortHelpOption);
        out.add(") and ");
        out.add(versionOption);
        break;
    }
}

} // namespace ringqueue
