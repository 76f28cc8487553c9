#pragma once

// Texts for the tests of links: characters of any plane in UTF-8, and a text
// repeated.

#include <cstddef>
#include <string>
#include <string_view>

// `text` in UTF-8.
inline std::string utf8(std::u32string_view text)
{
    std::string bytes;
    for (const char32_t character : text) {
        const auto byte = [](char32_t bits) { return static_cast<char>(bits); };
        if (character < 0x80) {
            bytes += byte(character);
        } else if (character < 0x800) {
            bytes += {byte(0xC0 | (character >> 6U)), byte(0x80 | (character & 0x3FU))};
        } else if (character < 0x10000) {
            bytes += {byte(0xE0 | (character >> 12U)), byte(0x80 | ((character >> 6U) & 0x3FU)),
                      byte(0x80 | (character & 0x3FU))};
        } else {
            bytes += {byte(0xF0 | (character >> 18U)), byte(0x80 | ((character >> 12U) & 0x3FU)),
                      byte(0x80 | ((character >> 6U) & 0x3FU)), byte(0x80 | (character & 0x3FU))};
        }
    }
    return bytes;
}

// A man, a woman, a girl and a boy joined by ZWJs: seven code points.
constexpr std::u32string_view family = U"\U0001F468\u200D\U0001F469\u200D\U0001F467\u200D\U0001F466";

// `count` times `text`.
inline std::string repeated(std::size_t count, std::string_view text)
{
    std::string repeatedText;
    for (std::size_t index = 0; index < count; ++index) {
        repeatedText += text;
    }
    return repeatedText;
}
