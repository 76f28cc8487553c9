#include "describe.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string_view>

namespace ringqueue {

namespace {

// The words of the operations, from their one list.
constexpr std::string_view putWord = operationWord(Operation::Kind::Put);
constexpr std::string_view getWord = operationWord(Operation::Kind::Get);
constexpr std::string_view printWord = operationWord(Operation::Kind::Print);

bool hasBlank(std::string_view word)
{
    return std::any_of(word.begin(), word.end(), isBlank);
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
    addOperationList(" and ", out);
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
    if (!isWholeNumber(failure.word)) {
        out.add("unexpected ");
        addQuoted(failure.word, out);
        out.add(" after the operation; one operation per line: ");
        addOperationList(" or ", out);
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

// A capacity outside its range, or a word that is no number at all, such
// as an operation written where the capacity should come first.
void describeCapacity(std::string_view word, TextLine& out)
{
    out.add("the capacity ");
    addQuoted(word, out);
    const bool isNumber = isWholeNumber(word);
    out.add(isNumber ? " is not " : " is not a number: the capacity, ");
    out.add("a whole number from 1 to ");
    out.addNumber(largestCapacity);
    if (!isNumber) {
        out.add(", comes first, before the operations");
    }
    out.add("; see queue-trace ");
    out.add(helpOption);
}

} // namespace

void addOperationList(std::string_view beforeLast, TextLine& out)
{
    out.add(putWord);
    out.add(" N, ");
    out.add(getWord);
    out.add(beforeLast);
    out.add(printWord);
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
        describeCapacity(failure.word, out);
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
