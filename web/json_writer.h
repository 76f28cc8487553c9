#pragma once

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

    void string(std::string_view text)
    {
        separate();
        out += '"';
        for (const char character : text) {
            escape(character);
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

    // Quotes, backslashes and control bytes escaped; any other byte as it
    // is (the trace and the messages quote non-printable bytes themselves).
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
