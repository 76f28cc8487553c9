#pragma once

#include <cstdint>

namespace ringqueue {

// queue-trace's messages in the language of a locale, from the catalogues of
// GNU gettext: Czech where the catalogue has it, otherwise English, the texts
// as the code writes them. A build without gettext (Windows, or a system
// without libintl.h or msgfmt) always speaks English.

// Takes the language of `locale`, "" for the environment's (LC_ALL,
// LC_MESSAGES, LANG, and LANGUAGE as gettext reads it), for messages and
// for the characters they are written in, and nothing else of the locale, so
// that the rows are the same in every locale. The catalogues are looked for
// in share/locale beside the program's own folder (<prefix>/bin/queue-trace
// finds <prefix>/share/locale, wherever the prefix stands), or under the
// install prefix when the program's folder cannot be found. The messages are
// English, those of the C locale, where the locale's characters are not
// UTF-8, as the catalogues' are (rather than a question mark for each letter
// that they lack), or where a catalogue of the build's is missing, cut short
// or damaged (catalogue.h). False when the locale is not available here, or
// the build has no gettext; the messages are then English too.
bool useLanguageOf(const char* locale) noexcept;

// `message` in the language in use.
const char* translated(const char* message) noexcept;

// The form of a message that says `count` of something in the language in
// use; in English, `singular` for 1 and `plural` for any other count.
const char* translatedPlural(const char* singular, const char* plural, std::uint64_t count) noexcept;

} // namespace ringqueue
