#pragma once

#include <cstddef>
#include <string_view>

namespace ringqueue {

// The characters a reader sees in UTF-8 text: its extended grapheme
// clusters, as Unicode's text segmentation (and a browser's Intl.Segmenter)
// counts them, so that a family emoji, a flag or a letter with its accent
// is one. Each run of bytes that is not UTF-8 counts as the U+FFFD the
// answers write for it (utf8CharacterAt).
//
// An approximation, by a table in graphemes.cpp: every rule of the
// segmentation (CR LF; a control alone; Hangul syllables; combining marks,
// ZWJ and spacing marks joined to what they follow, prepended marks to what
// they precede; emoji ZWJ sequences; flags as pairs of regional
// indicators; Devanagari conjuncts), but the characters' properties only of
// the common scripts and symbols: combining marks of Latin, Greek,
// Cyrillic, Hebrew, Arabic, Devanagari and Thai and the combining blocks,
// variation selectors, emoji modifiers and tags, Japanese sound marks, and
// emoji by their blocks. A mark of another script counts as a character of
// its own.
std::size_t graphemesIn(std::string_view text);

} // namespace ringqueue
