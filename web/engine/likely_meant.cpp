/*
 * Finds the known word closest to a typed one, or gives an empty view. A pass that ignores
 * capitals comes first, and only if it fails are words measured by edit distance, the best being
 * kept along with whether it is tied. The result views the known word's characters, so it lasts
 * only as long as they do.
 */
#include "likely_meant.h"

#include <algorithm>

namespace ringqueue {

namespace {

char lower(char letter)
{
    return letter >= 'A' && letter <= 'Z' ? static_cast<char>(letter - 'A' + 'a') : letter;
}

bool sameButCapitals(std::string_view typed, std::string_view word)
{
    // The sizes go first: std::equal with three iterators would read past a shorter `word`.
    return typed.size() == word.size() && std::equal(typed.begin(), typed.end(), word.begin(),
                                                     [](char one, char other) { return lower(one) == lower(other); });
}

// The slips between `typed` and `word`, capitals aside: the fewest edits
// that take one to the other, a swap of two neighbours counted as one (the
// optimal string alignment distance), on three rows of a small table.
std::size_t slipsBetween(std::string_view typed, std::string_view word)
{
    using Row = std::array<std::size_t, longestWordMeant + 1>;
    Row twoBack{};
    Row before{};
    Row current{};
    for (std::size_t column = 0; column <= word.size(); ++column) {
        before[column] = column;
    }
    for (std::size_t line = 1; line <= typed.size(); ++line) {
        current[0] = line;
        for (std::size_t column = 1; column <= word.size(); ++column) {
            const bool same = lower(typed[line - 1]) == lower(word[column - 1]);
            current[column] =
                std::min({before[column] + 1, current[column - 1] + 1, before[column - 1] + (same ? 0U : 1U)});
            const bool swapped = line > 1 && column > 1 && lower(typed[line - 1]) == lower(word[column - 2]) &&
                                 lower(typed[line - 2]) == lower(word[column - 1]);
            if (swapped) {
                current[column] = std::min(current[column], twoBack[column - 2] + 1);
            }
        }
        twoBack = before;
        before = current;
    }
    return before[word.size()];
}

} // namespace

std::string_view likelyMeant(std::string_view typed, const std::string_view* known, std::size_t count) noexcept
{
    if (typed.empty() || typed.size() > longestWordMeant) {
        return {};
    }
    const std::string_view* const end = known + count;
    const std::string_view* const same =
        std::find_if(known, end, [typed](std::string_view word) { return sameButCapitals(typed, word); });
    if (same != end) {
        return *same;
    }
    // "projektor" has nine letters and may be two slips off; "teh" only one.
    const std::size_t allowed = typed.size() >= 5 ? 2 : 1;
    std::string_view best;
    std::size_t fewest = allowed + 1;
    bool tied = false;
    for (const std::string_view* word = known; word != end; ++word) {
        // A longer word would index past the end of the rows in slipsBetween.
        if (word->size() > longestWordMeant) {
            continue;
        }
        const std::size_t slips = slipsBetween(typed, *word);
        if (slips < fewest) {
            best = *word;
            fewest = slips;
            // A closer word clears a tie among worse ones; a word listed twice ties with itself.
            tied = false;
        } else if (slips == fewest) {
            tied = true;
        }
    }
    return fewest <= allowed && !tied ? best : std::string_view{};
}

} // namespace ringqueue
