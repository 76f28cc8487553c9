#pragma once

#include "names.h"
#include "operation.h"
#include "parser.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

namespace ringqueue {

// What the page's engine refused, as values: a kind, where it comes from,
// and the fields of its kind. The page words each kind from its catalogue
// of texts (web/page/texts.en.json), whose build checks it against the
// kinds listed here.

// What the user did that a refusal answers.
enum RefusalSource : unsigned {
    FromValue = 1U,     // Put, with the Value typed
    FromCapacity = 2U,  // New queue, with the Capacity typed
    FromLink = 4U,      // a link opened: the page's address
    FromOperation = 8U, // an operation asked for: put, get, print, a demonstration step
    FromAny = 16U,      // any call
};

constexpr Names<RefusalSource, 5> sourceNames = {{
    {FromValue, "value"},
    {FromCapacity, "capacity"},
    {FromLink, "link"},
    {FromOperation, "operation"},
    {FromAny, "any"},
}};

// What a refusal carries besides its kind and source, each value under the
// name fieldNames gives it.
enum RefusalField : unsigned {
    WordField = 1U,        // the word refused, as typed (at most longestWordShown characters)
    CutField = 2U,         // whether the word was longer
    SmallestField = 4U,    // the smallest whole number accepted
    LargestField = 8U,     // the largest
    LimitField = 16U,      // the most there may be
    OperationsField = 32U, // how many operations there were
    CharactersField = 64U, // how many characters a text of the link has
    AfterField = 128U,     // the words of the operation that the word follows
    ShownField = 256U,     // the capacity of the queue shown after the refusal
};

// The fields that go together: a word with whether it was cut, a range with
// both its ends.
constexpr unsigned WordFields = WordField | CutField;
constexpr unsigned RangeFields = SmallestField | LargestField;

// The name of each field in an answer, in the order an answer writes them:
// the one place they are written (queueRefusals lists them, and each
// refusal in an answer carries its kind's).
constexpr Names<RefusalField, 9> fieldNames = {{
    {WordField, "word"},
    {CutField, "cut"},
    {SmallestField, "smallest"},
    {LargestField, "largest"},
    {LimitField, "limit"},
    {OperationsField, "operations"},
    {CharactersField, "characters"},
    {AfterField, "after"},
    {ShownField, "capacity"},
}};

// A kind of refusal: its name, the sources it comes from, its fields.
struct RefusalKind {
    std::string_view name;
    unsigned sources;
    unsigned fields;
};

// The parser's errors, each a kind of refusal named after its ParseError.
// queue-trace alone meets the last three (a line of standard input, an
// option), which no call of the page's can give: they come from no source
// here.
constexpr Names<ParseError, 9> parseErrorNames = {{
    {ParseError::UnknownOperation, "unknown-operation"},
    {ParseError::MissingNumber, "missing-number"},
    {ParseError::NotANumber, "not-a-number"},
    {ParseError::NumberOutOfRange, "number-out-of-range"},
    {ParseError::ExtraWords, "extra-words"},
    {ParseError::NotText, "not-text"},
    {ParseError::TooLong, "too-long"},
    {ParseError::BadCapacity, "bad-capacity"},
    {ParseError::UnknownOption, "unknown-option"},
}};
static_assert(namesInOrder(parseErrorNames, ParseError::UnknownOperation, ParseError::UnknownOption));

constexpr std::string_view parseErrorName(ParseError error)
{
    return nameOf(parseErrorNames, error);
}

constexpr RefusalKind unknownOperationKind{parseErrorName(ParseError::UnknownOperation), FromLink, WordFields};
constexpr RefusalKind missingNumberKind{parseErrorName(ParseError::MissingNumber), FromValue | FromLink, RangeFields};
constexpr RefusalKind notANumberKind{parseErrorName(ParseError::NotANumber), FromValue | FromLink,
                                     WordFields | RangeFields};
constexpr RefusalKind numberOutOfRangeKind{parseErrorName(ParseError::NumberOutOfRange), FromValue | FromLink,
                                           WordFields | RangeFields};
constexpr RefusalKind extraWordsKind{parseErrorName(ParseError::ExtraWords), FromLink, WordFields | AfterField};
constexpr RefusalKind badCapacityKind{parseErrorName(ParseError::BadCapacity), FromCapacity | FromLink,
                                      WordFields | RangeFields};
constexpr RefusalKind notTextKind{parseErrorName(ParseError::NotText), 0U, WordFields};
constexpr RefusalKind tooLongKind{parseErrorName(ParseError::TooLong), 0U, LimitField};
constexpr RefusalKind unknownOptionKind{parseErrorName(ParseError::UnknownOption), 0U, WordFields};
// The session's own: an empty capacity (as an empty Value is a put without
// a number), the history's limit, a link's keys, an exercise's title and
// prompt longer than they may be (link.h), a link's language, its view, a
// prediction that does not fit its exercise (prediction.h), the step in
// view past its scenario (limit: its steps), a mode, a vote and an
// exercise's question that the page does not have, and memory.
constexpr RefusalKind missingCapacityKind{"missing-capacity", FromCapacity | FromLink, RangeFields};
constexpr RefusalKind historyFullKind{"history-full", FromOperation, LimitField};
constexpr RefusalKind linkTooLongKind{"link-too-long", FromLink, LimitField | OperationsField};
constexpr RefusalKind linkKeyTwiceKind{"link-key-twice", FromLink, WordFields};
constexpr RefusalKind linkUnknownKeyKind{"link-unknown-key", FromLink, WordFields};
constexpr RefusalKind linkTitleTooLongKind{"link-title-too-long", FromLink, LimitField | CharactersField};
constexpr RefusalKind linkPromptTooLongKind{"link-prompt-too-long", FromLink, LimitField | CharactersField};
constexpr RefusalKind linkUnknownLanguageKind{"link-unknown-language", FromLink, WordFields};
constexpr RefusalKind linkUnknownViewKind{"link-unknown-view", FromLink, WordFields};
constexpr RefusalKind linkBadPredictionKind{"link-bad-prediction", FromLink, WordFields};
constexpr RefusalKind linkBadStepKind{"link-bad-step", FromLink, WordFields | LimitField};
constexpr RefusalKind linkUnknownModeKind{"link-unknown-mode", FromLink, WordFields};
constexpr RefusalKind linkBadVoteKind{"link-bad-vote", FromLink, WordFields};
constexpr RefusalKind linkBadQuestionKind{"link-bad-question", FromLink, WordFields};
constexpr RefusalKind outOfMemoryKind{"out-of-memory", FromAny, 0U};

constexpr std::array<const RefusalKind*, 24> refusalKinds = {
    &unknownOperationKind,    &missingNumberKind,   &notANumberKind,        &numberOutOfRangeKind,
    &extraWordsKind,          &badCapacityKind,     &notTextKind,           &tooLongKind,
    &unknownOptionKind,       &missingCapacityKind, &historyFullKind,       &linkTooLongKind,
    &linkKeyTwiceKind,        &linkUnknownKeyKind,  &linkTitleTooLongKind,  &linkPromptTooLongKind,
    &linkUnknownLanguageKind, &linkUnknownViewKind, &linkBadPredictionKind, &linkBadStepKind,
    &linkUnknownModeKind,     &linkBadVoteKind,     &linkBadQuestionKind,   &outOfMemoryKind,
};

// Every field a refusal of `kind` carries. A link that is refused loads
// nothing, whatever is wrong with it: the session stays as it was. So that
// the page says which queue is shown, a kind that can come from a link
// carries the capacity shown (from any source, the capacity of the session
// after the refusal).
constexpr unsigned fieldsOf(const RefusalKind& kind)
{
    return kind.fields | ((kind.sources & FromLink) != 0U ? ShownField : 0U);
}

// The most characters of a refused word that an answer carries: enough to
// recognise it, however much was pasted.
constexpr std::size_t longestWordShown = 32;

// What was refused: its kind, its source, and the values of its kind's
// fields (the others are not written). The capacity shown is the session's,
// which the answer gives it.
struct Refusal {
    const RefusalKind* kind = nullptr;
    RefusalSource from = FromAny;
    std::string word; // its first longestWordShown characters
    bool cut = false; // whether the word was longer
    std::int64_t smallest = 0;
    std::int64_t largest = 0;
    std::int64_t limit = 0;
    std::int64_t operations = 0;
    std::int64_t characters = 0;
    Operation after;
};

Refusal refusalOf(const RefusalKind& kind, RefusalSource from);

// A refusal of `kind` that names `word`.
Refusal refusalOf(const RefusalKind& kind, RefusalSource from, std::string_view word);

// A parse error as a refusal, with the range its number or capacity had to
// lie in.
Refusal refusalOf(const ParsedOperation& failure, RefusalSource from);

// A capacity that parseCapacity refused: missing when empty, else bad.
Refusal capacityRefusal(std::string_view word, RefusalSource from);

// The history's limit, reached by an operation or passed by a link of
// `operations` operations.
Refusal historyRefusal(RefusalSource from, std::size_t operations);

} // namespace ringqueue
