#pragma once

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

constexpr std::array<std::pair<RefusalSource, std::string_view>, 5> sourceNames = {{
    {FromValue, "value"},
    {FromCapacity, "capacity"},
    {FromLink, "link"},
    {FromOperation, "operation"},
    {FromAny, "any"},
}};

// What a refusal carries besides its kind and source.
enum RefusalField : unsigned {
    WordField = 1U,        // word: the word refused, as typed (at most longestWordShown characters), and cut:
                           // whether it was longer
    RangeField = 2U,       // smallest, largest: the whole numbers accepted
    LimitField = 4U,       // limit: the most there may be
    OperationsField = 8U,  // operations: how many there were
    AfterField = 16U,      // after: the words of the operation that the word follows
    ShownField = 32U,      // capacity: the capacity of the queue shown after the refusal
    CharactersField = 64U, // characters: how many characters a text of the link has
};

constexpr std::array<std::pair<RefusalField, std::string_view>, 9> fieldNames = {{
    {WordField, "word"},
    {WordField, "cut"},
    {RangeField, "smallest"},
    {RangeField, "largest"},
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

// The parser's errors, by the name of each ParseError. queue-trace alone
// meets the last three (a line of standard input, an option), which no
// call of the page's can give: they come from no source here.
constexpr RefusalKind unknownOperationKind{"unknown-operation", FromLink, WordField};
constexpr RefusalKind missingNumberKind{"missing-number", FromValue | FromLink, RangeField};
constexpr RefusalKind notANumberKind{"not-a-number", FromValue | FromLink, WordField | RangeField};
constexpr RefusalKind numberOutOfRangeKind{"number-out-of-range", FromValue | FromLink, WordField | RangeField};
constexpr RefusalKind extraWordsKind{"extra-words", FromLink, WordField | AfterField};
constexpr RefusalKind badCapacityKind{"bad-capacity", FromCapacity | FromLink, WordField | RangeField};
constexpr RefusalKind notTextKind{"not-text", 0U, WordField};
constexpr RefusalKind tooLongKind{"too-long", 0U, LimitField};
constexpr RefusalKind unknownOptionKind{"unknown-option", 0U, WordField};
// The session's own: an empty capacity (as an empty Value is a put without
// a number), the history's limit, a link's keys, an exercise's title and
// prompt longer than they may be (link.h), a link's language, its view, a
// prediction that does not fit its exercise (prediction.h), the step in
// view past its scenario (limit: its steps), a mode, a vote and an
// exercise's question that the page does not have, and memory.
constexpr RefusalKind missingCapacityKind{"missing-capacity", FromCapacity | FromLink, RangeField};
constexpr RefusalKind historyFullKind{"history-full", FromOperation, LimitField};
constexpr RefusalKind linkTooLongKind{"link-too-long", FromLink, LimitField | OperationsField};
constexpr RefusalKind linkKeyTwiceKind{"link-key-twice", FromLink, WordField};
constexpr RefusalKind linkUnknownKeyKind{"link-unknown-key", FromLink, WordField};
constexpr RefusalKind linkTitleTooLongKind{"link-title-too-long", FromLink, LimitField | CharactersField};
constexpr RefusalKind linkPromptTooLongKind{"link-prompt-too-long", FromLink, LimitField | CharactersField};
constexpr RefusalKind linkUnknownLanguageKind{"link-unknown-language", FromLink, WordField};
constexpr RefusalKind linkUnknownViewKind{"link-unknown-view", FromLink, WordField};
constexpr RefusalKind linkBadPredictionKind{"link-bad-prediction", FromLink, WordField};
constexpr RefusalKind linkBadStepKind{"link-bad-step", FromLink, WordField | LimitField};
constexpr RefusalKind linkUnknownModeKind{"link-unknown-mode", FromLink, WordField};
constexpr RefusalKind linkBadVoteKind{"link-bad-vote", FromLink, WordField};
constexpr RefusalKind linkBadQuestionKind{"link-bad-question", FromLink, WordField};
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
