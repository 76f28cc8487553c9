#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace ringqueue {

// One character of UTF-8 text: how many bytes it takes and whether they are
// one. Bytes that are not UTF-8 are taken as a browser's decoder takes them:
// the longest start of a sequence that goes wrong, or else one byte, is one
// character that cannot be shown (U+FFFD).
struct Utf8Character {
    std::size_t length;
    bool valid;
};

// The character that starts at `at`, which is before the end of `text`.
inline Utf8Character utf8CharacterAt(std::string_view text, std::size_t at)
{
    const auto byteAt = [text](std::size_t index) { return static_cast<unsigned char>(text[index]); };
    const unsigned lead = byteAt(at);
    if (lead < 0x80U) {
        return {1, true};
    }
    // The continuation bytes the lead byte asks for, and the range of the
    // first of them, narrower where a wider range would allow an overlong
    // form, a surrogate or a code point past U+10FFFF.
    std::size_t needed = 0;
    unsigned low = 0x80U;
    unsigned high = 0xBFU;
    if (lead >= 0xC2U && lead <= 0xDFU) {
        needed = 1;
    } else if (lead >= 0xE0U && lead <= 0xEFU) {
        needed = 2;
        low = lead == 0xE0U ? 0xA0U : low;
        high = lead == 0xEDU ? 0x9FU : high;
    } else if (lead >= 0xF0U && lead <= 0xF4U) {
        needed = 3;
        low = lead == 0xF0U ? 0x90U : low;
        high = lead == 0xF4U ? 0x8FU : high;
    } else {
        return {1, false};
    }
    for (std::size_t length = 1; length <= needed; ++length) {
        if (at + length >= text.size() || byteAt(at + length) < low || byteAt(at + length) > high) {
            return {length, false};
        }
        low = 0x80U;
        high = 0xBFU;
    }
    return {needed + 1, true};
}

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
