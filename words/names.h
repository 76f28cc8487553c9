#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

namespace ringqueue {

// One value of an enumeration and its name. The names of an enumeration are
// one constexpr table of these, the one place they are written; nameOf and
// valueNamed read the table either way.
template <typename Value>
struct Named {
    Value value;
    std::string_view name;
};

template <typename Value, std::size_t count>
using Names = std::array<Named<Value>, count>;

// The name of `value` in `names`; "" for a value the table does not name.
// Loops rather than std::find_if, which is constexpr only from C++20.
template <typename Value, std::size_t count>
constexpr std::string_view nameOf(const Names<Value, count>& names, Value value) noexcept
{
    for (const Named<Value>& named : names) {
        // cppcheck-suppress useStlAlgorithm
        if (named.value == value) {
            return named.name;
        }
    }
    return {};
}

// The value that `names` gives `name`, if any.
template <typename Value, std::size_t count>
constexpr std::optional<Value> valueNamed(const Names<Value, count>& names, std::string_view name) noexcept
{
    for (const Named<Value>& named : names) {
        // cppcheck-suppress useStlAlgorithm
        if (named.name == name) {
            return named.value;
        }
    }
    return std::nullopt;
}

// Whether `names` lists every value from `first` to `last` of an enumeration
// numbered one by one, each once and in the enumeration's order. Asserted
// beside a table, it does a switch's -Wswitch's work: a table that leaves a
// value out, lists one twice or out of order does not compile (a value added
// after `last` moves `last` in the assertion).
template <typename Value, std::size_t count>
constexpr bool namesInOrder(const Names<Value, count>& names, Value first, Value last) noexcept
{
    const auto start = static_cast<std::size_t>(first);
    for (std::size_t index = 0; index < count; ++index) {
        if (static_cast<std::size_t>(names[index].value) != start + index) {
            return false;
        }
    }
    return count == static_cast<std::size_t>(last) - start + 1;
}

} // namespace ringqueue
