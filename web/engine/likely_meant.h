#pragma once

#include "names.h"

#include <array>
#include <cstddef>
#include <string_view>
#include <utility>

namespace ringqueue {

// What a word that a link refused was probably meant to be, so that the
// page can say so ("Put" for put, "cz" for cs, "projektor" for projector):
// the one of `known` that the word equals but for capitals, else the one
// it is a slip from (a letter wrong, missing or extra, or two neighbours
// swapped; two such slips in a word of five letters or more). Empty when
// none is that close, or two are equally close: then there is no one word
// to name. Words longer than longestWordMeant are not looked at.
std::string_view likelyMeant(std::string_view typed, const std::string_view* known, std::size_t count) noexcept;

constexpr std::size_t longestWordMeant = 24;

// The same, of a list of words, of names (names.h) or of a table's keys.
namespace meant {
constexpr std::string_view wordOf(std::string_view word)
{
    return word;
}
template <typename Value>
constexpr std::string_view wordOf(const Named<Value>& named)
{
    return named.name;
}
template <typename Value>
constexpr std::string_view wordOf(const std::pair<std::string_view, Value>& entry)
{
    return entry.first;
}
} // namespace meant

template <typename Entry, std::size_t count>
std::string_view likelyMeant(std::string_view typed, const std::array<Entry, count>& known) noexcept
{
    std::array<std::string_view, count> words{};
    for (std::size_t index = 0; index < count; ++index) {
        words[index] = meant::wordOf(known[index]);
    }
    return likelyMeant(typed, words.data(), count);
}

} // namespace ringqueue
