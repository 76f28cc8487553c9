/*
 * Parses operations and capacities from text, reporting errors in the returned value. parseLine
 * checks a line's length and characters, splits it into words and passes them to parseOperation,
 * then refuses any word left over. parseOperation reads one operation from the front of a word
 * list and says in `used` how many words it took. parseCapacity stands apart and shares only the
 * number parsing.
 */
#include "operation.h"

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

// Plain decimal digits, after an optional minus sign, however many.
bool isWholeNumber(std::string_view word)
{
    if (!word.empty() && word.front() == '-') {
        word.remove_prefix(1);
    }
    return !word.empty() && word.find_first_not_of("0123456789") == std::string_view::npos;
}

// A whole number in plain decimal, with an optional minus sign; false when
// `word` is anything else or does not fit in 64 bits.
bool parseWhole(std::string_view word, std::int64_t& number)
{
    // from_chars takes no leading blank or plus sign and stops at the first character that does
    // not fit, so comparing `stop` with `end` refuses "12x". In that case `number` already holds
    // 12, so callers must test the result before using it.
    const char* const end = word.data() + word.size();
    const auto [stop, error] = std::from_chars(word.data(), end, number);
    return error == std::errc() && stop == end && !word.empty();
}

ParsedOperation failure(ParseError error, std::string_view word)
{
    ParsedOperation parsed;
    parsed.error = error;
    parsed.word = word;
    return parsed;
}

} // namespace

// Needs at least one word, since words[0] is read unchecked. Words after the operation are not
// looked at: for "put 5 get", `used` is 2 and "get" is left to the caller.
ParsedOperation parseOperation(const std::string_view* words, std::size_t count) noexcept
{
    const std::string_view name = words[0];
    ParsedOperation parsed;
    parsed.used = 1;
    if (name == "get") {
        parsed.operation.kind = Operation::Kind::Get;
        return parsed;
    }
    if (name == "print") {
        parsed.operation.kind = Operation::Kind::Print;
        return parsed;
    }
    if (name != "put") {
        return failure(ParseError::UnknownOperation, name);
    }
    if (count < 2) {
        return failure(ParseError::MissingNumber, name);
    }
    std::int64_t number = 0;
    if (!parseWhole(words[1], number)) {
        // A number too long for 64 bits is still a number, only out of range.
        return failure(isWholeNumber(words[1]) ? ParseError::NumberOutOfRange : ParseError::NotANumber, words[1]);
    }
    // 2147483648 parses as 64 bits but is refused here, which keeps the narrowing cast below
    // lossless.
    if (number < std::numeric_limits<std::int32_t>::min() || number > std::numeric_limits<std::int32_t>::max()) {
        return failure(ParseError::NumberOutOfRange, words[1]);
    }
    parsed.operation.kind = Operation::Kind::Put;
    parsed.operation.value = static_cast<std::int32_t>(number);
    parsed.used = 2;
    return parsed;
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
    // "put 1 get 2" is cut to "put", "1" and "get"; the "2" is never read.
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
    // An empty or blank line returns a default result, as parseOperation must not be called
    // without a word.
    if (count == 0) {
        return {};
    }
    ParsedOperation parsed = parseOperation(words.data(), count);
    // An error from parseOperation comes first, so "put x y" reports "x" as not a number rather
    // than "y" as extra.
    if (parsed.error == ParseError::None && parsed.used < count) {
        return failure(ParseError::ExtraWords, words[parsed.used]);
    }
    return parsed;
}

// Returns 0 for any word that is not a valid capacity, which no valid one can equal because they
// start at 1.
std::int32_t parseCapacity(std::string_view word) noexcept
{
    std::int64_t number = 0;
    if (!parseWhole(word, number) || number < 1 || number > largestCapacity) {
        return 0;
    }
    return static_cast<std::int32_t>(number);
}

} // namespace ringqueue
