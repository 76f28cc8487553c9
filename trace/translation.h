#pragma once

#include <cstdint>

namespace ringqueue {

// queue-trace's messages, each marked as a text to translate: for now in
// English, the texts as the code writes them.

// `message` in the language in use.
const char* translated(const char* message) noexcept;

// The form of a message that says `count` of something in the language in
// use; in English, `singular` for 1 and `plural` for any other count.
const char* translatedPlural(const char* singular, const char* plural, std::uint64_t count) noexcept;

} // namespace ringqueue
