/*
 * Builds Refusal values in layers: the shortest refusalOf sets kind and source, the next adds the
 * shortened word, and the parse, capacity and history functions fill in numbers on top. Numbers
 * may be set that a kind does not list, since its fields decide what an answer writes. A refusal
 * keeps a pointer to its kind, so the kind must outlive it, as the constants of refusal.h do.
 */
#include "refusal.h"

#include "session_limits.h"
#include "trace_row.h"
#include "utf8.h"

#include <algorithm>
#include <limits>

namespace ringqueue {

namespace {

// The kind named after the parser's error.
const RefusalKind& kindOf(ParseError error)
{
    const std::string_view name = parseErrorName(error);
    const auto* const found = std::find_if(refusalKinds.begin(), refusalKinds.end(),
                                           [name](const RefusalKind* kind) { return kind->name == name; });
    // ParseError::None is not an error, and never refused.
    return found != refusalKinds.end() ? **found : unknownOperationKind;
}

// The bytes of the word's first longestWordShown characters.
std::size_t shownLength(std::string_view word)
{
    // A byte offset moved by whole characters, so the cut never splits one: 40 two-byte letters
    // give 64, not 32.
    std::size_t end = 0;
    for (std::size_t shown = 0; shown < longestWordShown && end < word.size(); ++shown) {
        end += utf8CharacterAt(word, end).length;
    }
    return end;
}

} // namespace

Refusal refusalOf(const RefusalKind& kind, RefusalSource from)
{
    Refusal refusal;
    refusal.kind = &kind;
    refusal.from = from;
    return refusal;
}

Refusal refusalOf(const RefusalKind& kind, RefusalSource from, std::string_view word)
{
    Refusal refusal = refusalOf(kind, from);
    const std::size_t shown = shownLength(word);
    // Copied, so the refusal does not depend on the caller's text.
    refusal.word = word.substr(0, shown);
    // A word of exactly longestWordShown characters is shown whole and not marked cut.
    refusal.cut = shown < word.size();
    return refusal;
}

Refusal refusalOf(const ParsedOperation& failure, RefusalSource from)
{
    Refusal refusal = refusalOf(kindOf(failure.error), from, failure.word);
    refusal.after = failure.operation; // the operation the word follows, for ExtraWords
    if (failure.error == ParseError::BadCapacity) {
        refusal.smallest = smallestCapacity;
        refusal.largest = largestCapacity;
    } else {
        // Set for every other error, though only the number kinds list a range.
        refusal.smallest = std::numeric_limits<std::int32_t>::min();
        refusal.largest = std::numeric_limits<std::int32_t>::max();
    }
    refusal.limit = static_cast<std::int64_t>(longestLine); // the limit of too-long
    return refusal;
}

Refusal capacityRefusal(std::string_view word, RefusalSource from)
{
    if (word.empty()) {
        Refusal refusal = refusalOf(missingCapacityKind, from);
        refusal.smallest = smallestCapacity;
        refusal.largest = largestCapacity;
        return refusal;
    }
    return refusalOf(badCapacity(word), from);
}

Refusal historyRefusal(RefusalSource from, std::size_t operations)
{
    // Any source but a link gets history-full, which does not list the operations set below.
    Refusal refusal = refusalOf(from == FromLink ? linkTooLongKind : historyFullKind, from);
    refusal.limit = static_cast<std::int64_t>(historyLimit);
    refusal.operations = static_cast<std::int64_t>(operations);
    return refusal;
}

} // namespace ringqueue
