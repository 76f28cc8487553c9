#include "formatted.h"

#include <charconv>

namespace ringqueue {

namespace {

// What follows a %: a value's conversion ("s" or "d"), numbered ("2$s") or
// taking the next value; or anything else, which stands for itself after a
// percent sign ("%" for "%%").
struct Directive {
    std::size_t length = 0; // the characters after the % that it takes
    bool isValue = false;
    bool isNumbered = false;
    std::size_t value = 0; // from 0, when numbered
};

bool isConversion(char character)
{
    return character == 's' || character == 'd';
}

Directive readDirective(std::string_view rest)
{
    Directive directive;
    if (!rest.empty() && rest[0] == '%') {
        directive.length = 1;
        return directive;
    }
    std::size_t digits = 0;
    std::size_t number = 0;
    // Stopping at three digits keeps the number at 999 or less, so it cannot overflow.
    while (digits < rest.size() && digits < 3 && rest[digits] >= '0' && rest[digits] <= '9') {
        number = number * 10 + static_cast<std::size_t>(rest[digits] - '0');
        ++digits;
    }
    // "2$s" gives value 1 and length 3. "0$s" matches neither branch, so its length stays 0 and
    // addFormatted copies it as plain text after the percent sign.
    if (digits > 0 && number > 0 && digits + 1 < rest.size() && rest[digits] == '$' && isConversion(rest[digits + 1])) {
        directive.isValue = true;
        directive.isNumbered = true;
        directive.value = number - 1;
        directive.length = digits + 2;
    } else if (!rest.empty() && isConversion(rest[0])) {
        directive.isValue = true;
        directive.length = 1;
    }
    return directive;
}

// Reads `pattern` as addFormatted does: calls addText with each run of its
// text, a percent sign among them, and addValue with the number (from 0) and
// the conversion of each value that it shows.
template <typename AddText, typename AddValue>
void readPattern(std::string_view pattern, AddText addText, AddValue addValue) noexcept
{
    std::size_t nextValue = 0;
    while (!pattern.empty()) {
        const std::size_t percent = pattern.find('%');
        addText(pattern.substr(0, percent));
        if (percent == std::string_view::npos) {
            return;
        }
        pattern.remove_prefix(percent + 1);
        const Directive directive = readDirective(pattern);
        if (directive.isValue) {
            addValue(directive.isNumbered ? directive.value : nextValue++, pattern[directive.length - 1]);
        } else {
            addText(std::string_view("%"));
        }
        pattern.remove_prefix(directive.length);
    }
}

} // namespace

MessageValue::MessageValue(std::int64_t number) noexcept : isNumber(true)
{
    // The longest 64-bit number, "-9223372036854775808", has exactly 20 characters, so the
    // conversion always fits.
    const auto result = std::to_chars(digits.data(), digits.data() + digits.size(), number);
    digitCount = static_cast<std::size_t>(result.ptr - digits.data());
}

// For a number the view points into this object and must not outlive it.
std::string_view MessageValue::text() const noexcept
{
    return isNumber ? std::string_view(digits.data(), digitCount) : words;
}

void addFormatted(std::string_view pattern, std::initializer_list<MessageValue> values, TextLine& out) noexcept
{
    readPattern(
        pattern, [&out](std::string_view text) { out.add(text); },
        [&out, values](std::size_t value, char /*conversion*/) {
            if (value < values.size()) {
                out.add(values.begin()[value].text());
            }
        });
}

ValuesShown valuesShownBy(std::string_view pattern) noexcept
{
    ValuesShown shown;
    readPattern(
        pattern, [](std::string_view /*text*/) {},
        [&shown](std::size_t value, char conversion) {
            if (value >= shown.conversions.size() ||
                (shown.conversions[value] != '\0' && shown.conversions[value] != conversion)) {
                shown.isWithinTheMessages = false;
            } else {
                shown.conversions[value] = conversion;
            }
        });
    return shown;
}

} // namespace ringqueue
