#pragma once

#include "formatted.h"
#include "translation.h"

#include <initializer_list>
#include <string>

namespace ringqueue {

// A text of a message's values, as a view, which MessageValue takes.
inline std::string_view viewOf(const std::string& text)
{
    return text;
}

// `text` in quotation marks, as the language in use writes them.
inline std::string inQuotes(std::string_view text);

// `pattern` in the language in use, its directives filled with `values`.
inline std::string said(const char* pattern, std::initializer_list<MessageValue> values = {})
{
    TextLine line;
    addFormatted(translated(pattern), values, line);
    return std::string(line.text());
}

// The same for a message that says `count` of something.
inline std::string saidCount(const char* singular, const char* plural, std::int64_t count,
                             std::initializer_list<MessageValue> values)
{
    TextLine line;
    addFormatted(translatedPlural(singular, plural, static_cast<std::uint64_t>(count)), values, line);
    return std::string(line.text());
}

inline std::string inQuotes(std::string_view text)
{
    return said("\"%s\"", {text});
}

} // namespace ringqueue
