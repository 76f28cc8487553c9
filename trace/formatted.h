#pragma once

#include "line_sink.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string_view>

namespace ringqueue {

// A value put into a message: a text, or an integer in plain decimal.
class MessageValue {
public:
    // Implicit, so that a message's values are written as a list of texts
    // and numbers.
    // cppcheck-suppress noExplicitConstructor
    MessageValue(std::string_view text) noexcept : words(text) {}
    // cppcheck-suppress noExplicitConstructor
    MessageValue(const char* text) noexcept : words(text) {}
    // cppcheck-suppress noExplicitConstructor
    MessageValue(std::int64_t number) noexcept;
    // An int, 0 among them, is a number, not a text.
    // cppcheck-suppress noExplicitConstructor
    MessageValue(int number) noexcept : MessageValue(static_cast<std::int64_t>(number)) {}
    [[nodiscard]] std::string_view text() const noexcept;

private:
    std::string_view words;
    std::array<char, 20> digits{};
    std::size_t digitCount = 0;
    bool isNumber = false;
};

// Adds `pattern` to `out` with its directives replaced by `values`, as
// printf would for the few that the messages use: %s and %d the next value,
// %N$s and %N$d value N (from 1), so that a translation can put the values
// in another order, and %% a percent sign. A directive without its value
// adds nothing; anything else after a % is added as it is. The messages are
// written as C formats so that xgettext marks them so and msgfmt --check
// refuses a translation that drops, adds or changes a directive.
void addFormatted(std::string_view pattern, std::initializer_list<MessageValue> values, TextLine& out) noexcept;

// The values that a pattern shows, as addFormatted reads it: for each, by its
// number from 0, the conversion that shows it ('s' or 'd'), or '\0' for one
// that the pattern leaves out. False isWithinTheMessages for a pattern that
// shows a value past the most that a message gives, or one value as both a
// text and a number. A translation shows the values that its message shows.
struct ValuesShown {
    static constexpr std::size_t mostValues = 9;
    std::array<char, mostValues> conversions{};
    bool isWithinTheMessages = true;

    bool operator==(const ValuesShown& other) const noexcept
    {
        return conversions == other.conversions && isWithinTheMessages == other.isWithinTheMessages;
    }
    bool operator!=(const ValuesShown& other) const noexcept { return !(*this == other); }
};

ValuesShown valuesShownBy(std::string_view pattern) noexcept;

} // namespace ringqueue
