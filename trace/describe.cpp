#include "describe.h"

#include "design_table.h"
#include "formatted.h"
#include "translation.h"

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

// The range of a value that put takes.
constexpr std::int64_t smallestValue = std::numeric_limits<std::int32_t>::min();
constexpr std::int64_t largestValue = std::numeric_limits<std::int32_t>::max();

// What separates what was wrong from what is accepted.
constexpr std::string_view clauses = "; ";

bool hasBlank(std::string_view word)
{
    return std::any_of(word.begin(), word.end(), isBlank);
}

// A word of the input, quoted: printable ASCII as it is, any other byte as
// \xHH, and at most `shown` characters of it.
class Quoted {
public:
    explicit Quoted(std::string_view word)
    {
        constexpr std::size_t shown = 24;
        constexpr std::string_view hex = "0123456789abcdef";
        TextLine inside;
        for (const char character : word.substr(0, shown)) {
            if (isPrintable(character)) {
                inside.add(character);
            } else {
                const auto byte = static_cast<unsigned char>(character);
                inside.add("\\x");
                inside.add(hex[byte / 16]);
                inside.add(hex[byte % 16]);
            }
        }
        // TRANSLATORS: a word of the input in quotation marks.
        const char* const whole = translated("\"%s\"");
        // TRANSLATORS: the first 24 characters of a longer word of the
        // input, in quotation marks, and a mark that more follows.
        const char* const cut = translated("\"%s\"...");
        addFormatted(word.size() > shown ? cut : whole, {inside.text()}, quoted);
    }
    [[nodiscard]] std::string_view text() const { return quoted.text(); }

private:
    TextLine quoted;
};

// "the operations are put N, get and print"
void addOperations(TextLine& out)
{
    TextLine list;
    addOperationList(OperationList::All, list);
    // TRANSLATORS: %s is the list of the operations, "put N, get and print".
    addFormatted(translated("the operations are %s"), {list.text()}, out);
}

// A word after a complete operation: a number that the operation does not
// take, or, in line mode, the start of a second operation.
void describeExtraWord(const ParsedOperation& failure, TextLine& out)
{
    const Quoted word(failure.word);
    if (!isWholeNumber(failure.word)) {
        TextLine list;
        addOperationList(OperationList::Choice, list);
        // TRANSLATORS: the first %s is the word, quoted; the second the
        // operations, "put N, get or print".
        addFormatted(translated("unexpected %s after the operation; one operation per line: %s"),
                     {word.text(), list.text()}, out);
        return;
    }
    if (failure.operation.kind == Operation::Kind::Put) {
        // TRANSLATORS: "put takes one number: "2" follows put 1": put, the
        // word, quoted, then put and its number.
        addFormatted(translated("%s takes one number: %s follows %s %d"),
                     {putWord, word.text(), putWord, failure.operation.value}, out);
    } else {
        // TRANSLATORS: "get takes no number: "5" follows it": the operation,
        // then the number, quoted.
        addFormatted(translated("%s takes no number: %s follows it"),
                     {operationWord(failure.operation.kind), word.text()}, out);
    }
    out.add(clauses);
    addOperations(out);
}

// A capacity outside its range, or a word that is no number at all, such
// as an operation written where the capacity should come first.
void describeCapacity(std::string_view word, TextLine& out)
{
    const Quoted quoted(word);
    if (isWholeNumber(word)) {
        addFormatted(translated("the capacity %s is not a whole number from 1 to %d"), {quoted.text(), largestCapacity},
                     out);
    } else {
        addFormatted(translated("the capacity %s is not a number: the capacity, a whole number from 1 to %d, comes "
                                "first, before the operations"),
                     {quoted.text(), largestCapacity}, out);
    }
    out.add(clauses);
    // TRANSLATORS: %s is the option --help.
    addFormatted(translated("see queue-trace %s"), {helpOption}, out);
}

void describeUnknownOperation(std::string_view word, TextLine& out)
{
    const Quoted quoted(word);
    if (hasBlank(word)) {
        addFormatted(translated("unknown operation %s: on the command line each word is an argument of its own, "
                                "with no quotes round an operation"),
                     {quoted.text()}, out);
    } else {
        addFormatted(translated("unknown operation %s"), {quoted.text()}, out);
    }
    out.add(clauses);
    addOperations(out);
}

void describeUnknownOption(std::string_view word, TextLine& out)
{
    addFormatted(translated("unknown option %s"), {Quoted(word).text()}, out);
    out.add(clauses);
    // TRANSLATORS: the options --help, -h and --version.
    addFormatted(translated("the options are %s (or %s) and %s"), {helpOption, shortHelpOption, versionOption}, out);
}

} // namespace

void describeDesign(const char* word, TextLine& out)
{
    if (word == nullptr) {
        // TRANSLATORS: %s is the option --design.
        addFormatted(translated("%s needs the name of a design"), {designOption}, out);
    } else {
        addFormatted(translated("unknown design %s"), {Quoted(word).text()}, out);
    }
    out.add(clauses);
    TextLine names;
    for (const Design& design : designs) {
        if (&design != designs.data()) {
            names.add(", ");
        }
        names.add(design.name);
    }
    // TRANSLATORS: %s is the list of the designs' names, "count,
    // one-slot-empty, ...", as --design takes them.
    addFormatted(translated("the designs are %s"), {names.text()}, out);
}

void addOperationList(OperationList list, TextLine& out)
{
    const char* pattern = "";
    switch (list) {
    case OperationList::Listed:
        // TRANSLATORS: the operations put, get and print, which stay as
        // they are typed; N stands for put's number.
        pattern = translated("%s N, %s, %s");
        break;
    case OperationList::Choice:
        // TRANSLATORS: the operations offered as a choice.
        pattern = translated("%s N, %s or %s");
        break;
    case OperationList::All:
        // TRANSLATORS: all three operations, named together.
        pattern = translated("%s N, %s and %s");
        break;
    }
    addFormatted(pattern, {putWord, getWord, printWord}, out);
}

void describeTooLong(std::size_t longest, TextLine& out)
{
    addFormatted(
        translatedPlural("the line is longer than %d character", "the line is longer than %d characters", longest),
        {static_cast<std::int64_t>(longest)}, out);
    out.add(clauses);
    addOperations(out);
}

void describe(const ParsedOperation& failure, TextLine& out)
{
    switch (failure.error) {
    case ParseError::None:
        break;
    case ParseError::UnknownOperation:
        describeUnknownOperation(failure.word, out);
        break;
    case ParseError::MissingNumber:
        // TRANSLATORS: put twice, then the range of its number.
        addFormatted(translated("%s needs a number: %s N, N being a whole number from %d to %d"),
                     {putWord, putWord, smallestValue, largestValue}, out);
        break;
    case ParseError::NotANumber:
        // TRANSLATORS: put and the word after it, quoted, then the range.
        addFormatted(translated("%s %s: N must be a whole number from %d to %d"),
                     {putWord, Quoted(failure.word).text(), smallestValue, largestValue}, out);
        break;
    case ParseError::NumberOutOfRange:
        addFormatted(
            translated("%s %s: the number is outside the 32-bit range; N must be a whole number from %d to %d"),
            {putWord, Quoted(failure.word).text(), smallestValue, largestValue}, out);
        break;
    case ParseError::ExtraWords:
        describeExtraWord(failure, out);
        break;
    case ParseError::NotText:
        // TRANSLATORS: %s is the byte, quoted, as in "\xc3".
        addFormatted(translated("the line holds %s, a byte that is neither printable ASCII nor a tab"),
                     {Quoted(failure.word).text()}, out);
        out.add(clauses);
        addOperations(out);
        break;
    case ParseError::TooLong:
        describeTooLong(longestLine, out);
        break;
    case ParseError::BadCapacity:
        describeCapacity(failure.word, out);
        break;
    case ParseError::UnknownOption:
        describeUnknownOption(failure.word, out);
        break;
    }
}

} // namespace ringqueue
