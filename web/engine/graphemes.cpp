#include "graphemes.h"

#include "utf8.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <utility>

namespace ringqueue {

namespace {

// A character's part in the segmentation (its Grapheme_Cluster_Break, and
// for Devanagari its Indic_Conjunct_Break).
enum class Kind : std::uint8_t {
    Other,
    Cr,
    Lf,
    Control,
    Extend,
    Zwj,
    SpacingMark,
    Prepend,
    RegionalIndicator,
    Pictographic, // Extended_Pictographic
    HangulL,      // a leading consonant
    HangulV,      // a vowel
    HangulT,      // a trailing consonant
    HangulLv,     // a syllable without a trailing consonant
    HangulLvt,    // a syllable with one
    Consonant,    // a Devanagari consonant, which a virama joins to the next
    Linker,       // the virama, an Extend that links consonants
};

struct Range {
    char32_t first;
    char32_t last;
    Kind kind;
};

// The characters that are not Other, the first row that holds one giving
// its kind. Hangul syllables are worked out (kindOf).
constexpr std::array<Range, 89> kinds = {{
    // Controls: C0 and C1, the format characters that are not joiners.
    {0x0D, 0x0D, Kind::Cr},
    {0x0A, 0x0A, Kind::Lf},
    {0x00, 0x1F, Kind::Control},
    {0x7F, 0x9F, Kind::Control},
    {0xAD, 0xAD, Kind::Control},
    {0x061C, 0x061C, Kind::Control},
    {0x180E, 0x180E, Kind::Control},
    {0x200B, 0x200B, Kind::Control},
    {0x200E, 0x200F, Kind::Control},
    {0x2028, 0x202E, Kind::Control},
    {0x2060, 0x206F, Kind::Control},
    {0xFEFF, 0xFEFF, Kind::Control},
    {0xFFF0, 0xFFFB, Kind::Control},
    {0xE0000, 0xE001F, Kind::Control},
    {0xE0080, 0xE00FF, Kind::Control},
    {0xE01F0, 0xE0FFF, Kind::Control},
    // Combining marks: Latin, Greek, Cyrillic, Hebrew, Arabic.
    {0x0300, 0x036F, Kind::Extend},
    {0x0483, 0x0489, Kind::Extend},
    {0x0591, 0x05BD, Kind::Extend},
    {0x05BF, 0x05BF, Kind::Extend},
    {0x05C1, 0x05C2, Kind::Extend},
    {0x05C4, 0x05C5, Kind::Extend},
    {0x05C7, 0x05C7, Kind::Extend},
    {0x0600, 0x0605, Kind::Prepend},
    {0x0610, 0x061A, Kind::Extend},
    {0x064B, 0x065F, Kind::Extend},
    {0x0670, 0x0670, Kind::Extend},
    {0x06D6, 0x06DC, Kind::Extend},
    {0x06DD, 0x06DD, Kind::Prepend},
    {0x06DF, 0x06E4, Kind::Extend},
    {0x06E7, 0x06E8, Kind::Extend},
    {0x06EA, 0x06ED, Kind::Extend},
    // Devanagari: its signs, its consonants and the virama between them.
    {0x0900, 0x0902, Kind::Extend},
    {0x0903, 0x0903, Kind::SpacingMark},
    {0x0915, 0x0939, Kind::Consonant},
    {0x093A, 0x093A, Kind::Extend},
    {0x093B, 0x093B, Kind::SpacingMark},
    {0x093C, 0x093C, Kind::Extend},
    {0x093E, 0x0940, Kind::SpacingMark},
    {0x0941, 0x0948, Kind::Extend},
    {0x0949, 0x094C, Kind::SpacingMark},
    {0x094D, 0x094D, Kind::Linker},
    {0x094E, 0x094F, Kind::SpacingMark},
    {0x0951, 0x0957, Kind::Extend},
    {0x0958, 0x095F, Kind::Consonant},
    {0x0962, 0x0963, Kind::Extend},
    {0x0978, 0x097F, Kind::Consonant},
    // Thai.
    {0x0E31, 0x0E31, Kind::Extend},
    {0x0E33, 0x0E33, Kind::SpacingMark},
    {0x0E34, 0x0E3A, Kind::Extend},
    {0x0E47, 0x0E4E, Kind::Extend},
    // Hangul's letters (jamo).
    {0x1100, 0x115F, Kind::HangulL},
    {0x1160, 0x11A7, Kind::HangulV},
    {0x11A8, 0x11FF, Kind::HangulT},
    {0xA960, 0xA97C, Kind::HangulL},
    {0xD7B0, 0xD7C6, Kind::HangulV},
    {0xD7CB, 0xD7FB, Kind::HangulT},
    // The combining blocks, the joiners, Japanese sound marks, variation
    // selectors, emoji modifiers and tags.
    {0x1AB0, 0x1AFF, Kind::Extend},
    {0x1DC0, 0x1DFF, Kind::Extend},
    {0x200C, 0x200C, Kind::Extend},
    {0x200D, 0x200D, Kind::Zwj},
    {0x20D0, 0x20F0, Kind::Extend},
    {0x302A, 0x302F, Kind::Extend},
    {0x3099, 0x309A, Kind::Extend},
    {0xFE00, 0xFE0F, Kind::Extend},
    {0xFE20, 0xFE2F, Kind::Extend},
    {0xFF9E, 0xFF9F, Kind::Extend},
    {0x1F3FB, 0x1F3FF, Kind::Extend},
    {0xE0020, 0xE007F, Kind::Extend},
    {0xE0100, 0xE01EF, Kind::Extend},
    // Flags' letters.
    {0x1F1E6, 0x1F1FF, Kind::RegionalIndicator},
    // Emoji, by their blocks: a few symbols of Latin-1 and of the symbol
    // blocks, the miscellaneous symbols and dingbats, and the emoji planes.
    {0x00A9, 0x00A9, Kind::Pictographic},
    {0x00AE, 0x00AE, Kind::Pictographic},
    {0x203C, 0x203C, Kind::Pictographic},
    {0x2049, 0x2049, Kind::Pictographic},
    {0x2122, 0x2122, Kind::Pictographic},
    {0x2139, 0x2139, Kind::Pictographic},
    {0x2194, 0x21AA, Kind::Pictographic},
    {0x231A, 0x23FF, Kind::Pictographic},
    {0x25AA, 0x25FE, Kind::Pictographic},
    {0x2600, 0x27BF, Kind::Pictographic},
    {0x2934, 0x2935, Kind::Pictographic},
    {0x2B05, 0x2B55, Kind::Pictographic},
    {0x3030, 0x3030, Kind::Pictographic},
    {0x303D, 0x303D, Kind::Pictographic},
    {0x3297, 0x3299, Kind::Pictographic},
    {0x1F000, 0x1F0FF, Kind::Pictographic},
    {0x1F10D, 0x1F1E5, Kind::Pictographic},
    {0x1F200, 0x1FAFF, Kind::Pictographic},
}};

constexpr char32_t firstSyllable = 0xAC00;
constexpr char32_t lastSyllable = 0xD7A3;
constexpr char32_t syllablesPerLeading = 28; // the trailing consonants, and none

Kind kindOf(char32_t character)
{
    if (character >= firstSyllable && character <= lastSyllable) {
        return (character - firstSyllable) % syllablesPerLeading == 0 ? Kind::HangulLv : Kind::HangulLvt;
    }
    const auto* const row = std::find_if(kinds.begin(), kinds.end(), [character](const Range& range) {
        return character >= range.first && character <= range.last;
    });
    return row == kinds.end() ? Kind::Other : row->kind;
}

// The code point that starts at `at`, which is before the end of `text`,
// and how many bytes it takes; U+FFFD for bytes that are not UTF-8.
std::pair<char32_t, std::size_t> codePointAt(std::string_view text, std::size_t at)
{
    const Utf8Character character = utf8CharacterAt(text, at);
    if (!character.valid) {
        return {0xFFFD, character.length};
    }
    const auto byteAt = [text](std::size_t index) {
        return static_cast<char32_t>(static_cast<unsigned char>(text[index]));
    };
    // The lead byte's bits below its length marker, then six of each continuation byte.
    constexpr std::array<char32_t, 5> leadBits = {0, 0x7F, 0x1F, 0x0F, 0x07};
    char32_t codePoint = byteAt(at) & leadBits[character.length];
    for (std::size_t index = 1; index < character.length; ++index) {
        codePoint = (codePoint << 6U) | (byteAt(at + index) & 0x3FU);
    }
    return {codePoint, character.length};
}

// What the rules need to know of the text before a boundary.
struct Before {
    Kind last = Kind::Other;
    bool emoji = false;         // it ends in a pictograph and its extenders
    bool zwjAfterEmoji = false; // it ends in such an emoji and a ZWJ
    bool oddFlagLetter = false; // it ends in a regional indicator not paired yet
    bool linked = false;        // it ends in a consonant, a virama and their extenders
    bool afterConsonant = false;
};

bool isExtender(Kind kind)
{
    return kind == Kind::Extend || kind == Kind::Zwj || kind == Kind::Linker;
}

// Whether Hangul's letters and syllables join into one syllable.
bool hangulJoins(Kind last, Kind next)
{
    switch (last) {
    case Kind::HangulL:
        return next == Kind::HangulL || next == Kind::HangulV || next == Kind::HangulLv || next == Kind::HangulLvt;
    case Kind::HangulLv:
    case Kind::HangulV:
        return next == Kind::HangulV || next == Kind::HangulT;
    case Kind::HangulLvt:
    case Kind::HangulT:
        return next == Kind::HangulT;
    default:
        return false;
    }
}

// Whether `next` belongs to the same character as what is before it: the
// rules of the segmentation in their order, the first that applies deciding.
bool joins(const Before& before, Kind next)
{
    const Kind last = before.last;
    if (last == Kind::Cr || last == Kind::Lf || last == Kind::Control) {
        return last == Kind::Cr && next == Kind::Lf;
    }
    if (next == Kind::Cr || next == Kind::Lf || next == Kind::Control) {
        return false;
    }
    if (hangulJoins(last, next) || isExtender(next) || next == Kind::SpacingMark || last == Kind::Prepend) {
        return true;
    }
    if (next == Kind::Consonant && before.linked) {
        return true;
    }
    if (next == Kind::Pictographic && before.zwjAfterEmoji) {
        return true;
    }
    return next == Kind::RegionalIndicator && before.oddFlagLetter;
}

// What is known before the next boundary once `next` is added.
Before after(const Before& before, Kind next, bool joined)
{
    Before now;
    now.last = next;
    now.emoji = next == Kind::Pictographic || (before.emoji && next == Kind::Extend);
    now.zwjAfterEmoji = next == Kind::Zwj && before.emoji;
    now.oddFlagLetter = next == Kind::RegionalIndicator && !(joined && before.oddFlagLetter);
    // A Devanagari conjunct: a consonant, then extenders with a virama among them.
    now.afterConsonant = next == Kind::Consonant || (before.afterConsonant && isExtender(next));
    now.linked = now.afterConsonant && next != Kind::Consonant && (before.linked || next == Kind::Linker);
    return now;
}

} // namespace

std::size_t graphemesIn(std::string_view text)
{
    std::size_t characters = 0;
    Before before;
    for (std::size_t at = 0; at < text.size();) {
        const auto [codePoint, length] = codePointAt(text, at);
        const Kind kind = kindOf(codePoint);
        const bool joined = at > 0 && joins(before, kind);
        characters += joined ? 0 : 1;
        before = after(before, kind, joined);
        at += length;
    }
    return characters;
}

} // namespace ringqueue
