#pragma once

#include <cstddef>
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
inline Utf8Character utf8CharacterAt(std::string_view text, std::size_t at) noexcept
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

} // namespace ringqueue
