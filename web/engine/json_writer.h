#pragma once

#include "utf8.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace ringqueue {

// Writes JSON text into a string, value by value: objects and arrays are
// opened and closed, a member's key comes before its value, and commas are
// put in where they belong. Only what the page's answers need.
class JsonWriter {
public:
    explicit JsonWriter(std::string& target) : out(target) { out.clear(); }

    void beginObject() { open('{'); }
    void endObject() { close('}'); }
    void beginArray() { open('['); }
    void endArray() { close(']'); }

    void key(std::string_view name)
    {
        string(name);
        out += ':';
        afterKey = true;
    }

    // UTF-8 text as it is, but for the escapes JSON needs; bytes that are
    // not UTF-8 each become U+FFFD, so that the answer is always JSON.
    void string(std::string_view text)
    {
        separate();
        out += '"';
        for (std::size_t at = 0; at < text.size();) {
            // A run of ASCII that needs no escape goes in at once: most of
            // every answer.
            const std::size_t plain = plainUpTo(text, at);
            if (plain > at) {
                out.append(text.data() + at, plain - at);
                at = plain;
                continue;
            }
            const Utf8Character character = utf8CharacterAt(text, at);
            if (!character.valid) {
                out += "\\ufffd";
            } else if (character.length == 1) {
                escape(text[at]);
            } else {
                out += text.substr(at, character.length);
            }
            at += character.length;
        }
        out += '"';
    }

    void number(std::int64_t value)
    {
        separate();
        out += std::to_string(value);
    }

    void boolean(bool value)
    {
        separate();
        out += value ? "true" : "false";
    }

    void null()
    {
        separate();
        out += "null";
    }

private:
    void open(char bracket)
    {
        separate();
        out += bracket;
        first = true;
    }

    void close(char bracket)
    {
        out += bracket;
        first = false;
    }

    // A comma before every value but the first of its object or array, and
    // none between a key and its value.
    void separate()
    {
        if (!first && !afterKey) {
            out += ',';
        }
        first = false;
        afterKey = false;
    }

    // Where the run of ASCII from `at` that is written as it is ends.
    static std::size_t plainUpTo(std::string_view text, std::size_t at)
    {
        while (at < text.size()) {
            const auto byte = static_cast<unsigned char>(text[at]);
            if (byte < 0x20U || byte >= 0x80U || byte == '"' || byte == '\\') {
                break;
            }
            ++at;
        }
        return at;
    }

    // An ASCII character: quotes, backslashes and control bytes escaped.
    void escape(char character)
    {
        constexpr std::string_view hex = "0123456789abcdef";
        const auto byte = static_cast<unsigned char>(character);
        if (character == '"' || character == '\\') {
            out += '\\';
            out += character;
        } else if (byte < 0x20U) {
            out += "\\u00";
            out += hex[byte / 16U];
            out += hex[byte % 16U];
        } else {
            out += character;
        }
    }

    std::string& out;
    bool first = true;
    bool afterKey = false;
};

} // namespace ringqueue
