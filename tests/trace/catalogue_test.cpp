// The check of a compiled catalogue (catalogue.h) on the one that the build
// made from po/cs.po and on damaged copies of it.

#include "catalogue.h"

#include "case_name.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

namespace {

using test_cases::operator<<;
using namespace std::string_literals;

// Reads the whole file as bytes. A file that cannot be opened gives an empty string and no error,
// so the caller has to check the size before it looks at any header word.
std::string builtCatalogue()
{
    // Binary mode keeps the bytes as they are where text mode would translate line ends, which
    // would shift the offsets.
    std::ifstream file(CZECH_CATALOGUE, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// Whether the catalogue's words are little-endian, as its magic number says.
bool isLittleEndian(const std::string& catalogue)
{
    // The magic number is 0x950412de, so its lowest byte, de, comes first only in a little-endian
    // file.
    return static_cast<unsigned char>(catalogue[0]) == 0xdeU;
}

// The 32-bit word at `at`, in the catalogue's byte order.
std::uint32_t wordAt(const std::string& catalogue, std::size_t at)
{
    // Builds the word from its lowest byte up, whatever the byte order of the machine. There is no
    // bounds check: `at` + 3 must lie inside the catalogue.
    std::uint32_t word = 0;
    for (std::size_t index = 0; index < 4; ++index) {
        // For the lowest byte, index 0, this is `at` in a little-endian file and `at` + 3 in a
        // big-endian one.
        const std::size_t byte = at + (isLittleEndian(catalogue) ? index : 3 - index);
        // Without the cast to unsigned char, a byte from 0x80 up could be sign-extended and set
        // all the higher bits of the word.
        word |= static_cast<std::uint32_t>(static_cast<unsigned char>(catalogue[byte])) << (8 * index);
    }
    return word;
}

// `catalogue` with the 32-bit word at `at` set to `word`.
std::string withWord(std::string catalogue, std::size_t at, std::uint32_t word)
{
    // The inverse of wordAt, with the same byte order and the same need for four bytes at `at`.
    // The catalogue came by value, so the caller's stays undamaged.
    for (std::size_t index = 0; index < 4; ++index) {
        const std::size_t byte = at + (isLittleEndian(catalogue) ? index : 3 - index);
        catalogue[byte] = static_cast<char>((word >> (8 * index)) & 0xFFU);
    }
    return catalogue;
}

// The places of the header's words, and a number past any file's end.
constexpr std::size_t revision = 4;
// This word is a count; the three places below hold offsets from the start of the file.
constexpr std::size_t messages = 8;
constexpr std::size_t originals = 12;
constexpr std::size_t translations = 16;
constexpr std::size_t hashTable = 24;
// As an offset it points past the file, as a count it claims more messages than the file can hold.
constexpr std::uint32_t huge = 0x7fffffffU;

// `catalogue` with the first `from` replaced by `to`, of the same length so
// that every offset stays; unchanged, which the case then says, when there is
// no `from`.
std::string replaced(std::string catalogue, const std::string& from, const std::string& to)
{
    const std::size_t at = catalogue.find(from);
    // Only the first occurrence is changed. Texts of different lengths also leave the catalogue as
    // it was, which a case of an unsound copy reports as a failure.
    if (at != std::string::npos && from.size() == to.size()) {
        catalogue.replace(at, from.size(), to);
    }
    return catalogue;
}

// A copy of the catalogue, and whether the check must find it sound.
struct CatalogueCase {
    // Also part of the temporary file's name, so it must be unique and fit in a path.
    const char* name;
    // A plain function pointer, so the lambdas in the table cannot capture anything.
    std::string (*copy)(const std::string& catalogue);
    bool isSound;
};

// Replacements keep the length by padding: "%d" becomes "1" and a blank. The suffix s keeps a NUL
// inside a literal, which would otherwise end the text. Plural forms are parted by NULs, so
// "zn\0k" makes one form into two. A cut at 28 bytes leaves just the seven words of the header,
// and a cut 8 bytes into the hash table leaves two of its entries.
const std::vector<CatalogueCase> catalogueCases = {
    {"TheBuildsOwn", [](const std::string& catalogue) { return catalogue; }, true},
    // A form of a message that says a number may leave the number out.
    {"APluralFormWithoutItsNumber",
     [](const std::string& catalogue) { return replaced(catalogue, "než %d znak\0"s, "než 1  znak\0"s); }, true},
    {"Empty", [](const std::string& /*catalogue*/) { return std::string(); }, false},
    {"CutInItsHeader", [](const std::string& catalogue) { return catalogue.substr(0, 20); }, false},
    {"CutAfterItsHeader", [](const std::string& catalogue) { return catalogue.substr(0, 28); }, false},
    {"CutInItsTables", [](const std::string& catalogue) { return catalogue.substr(0, 100); }, false},
    {"CutInItsHashTable",
     [](const std::string& catalogue) { return catalogue.substr(0, wordAt(catalogue, hashTable) + 8); }, false},
    {"CutHalfway", [](const std::string& catalogue) { return catalogue.substr(0, catalogue.size() / 2); }, false},
    {"CutByOneByte", [](const std::string& catalogue) { return catalogue.substr(0, catalogue.size() - 1); }, false},
    {"NotACatalogue",
     [](const std::string& catalogue) { return replaced(catalogue, catalogue.substr(0, 4), "MO\0\0"s); }, false},
    {"ANewerRevision", [](const std::string& catalogue) { return withWord(catalogue, revision, huge); }, false},
    {"MoreMessagesThanItHolds", [](const std::string& catalogue) { return withWord(catalogue, messages, huge); },
     false},
    {"TranslationsPastItsEnd", [](const std::string& catalogue) { return withWord(catalogue, translations, huge); },
     false},
    {"AHashTablePastItsEnd", [](const std::string& catalogue) { return withWord(catalogue, hashTable, huge); }, false},
    {"AHashEntryPastTheMessages",
     [](const std::string& catalogue) { return withWord(catalogue, wordAt(catalogue, hashTable), huge); }, false},
    {"AHeaderWithoutUtf8",
     [](const std::string& catalogue) { return replaced(catalogue, "charset=UTF-8", "charset=ASCII"); }, false},
    {"AHeaderWithoutItsNumberOfForms",
     [](const std::string& catalogue) { return replaced(catalogue, "nplurals=3", "nplurals=x"); }, false},
    {"ATranslationNotUtf8", [](const std::string& catalogue) { return replaced(catalogue, "\xc4\x8d", "\xff\x8d"); },
     false},
    {"ATranslationCutInACharacter",
     [](const std::string& catalogue) { return replaced(catalogue, "%s\xe2\x80\x9c\0"s, "%sx\xe2\x80\0"s); }, false},
    {"ATranslationWithAnOverlongPair",
     [](const std::string& catalogue) { return replaced(catalogue, "\xc3\xad", "\xc1\xad"); }, false},
    {"ATranslationWithALeadPastUnicode",
     [](const std::string& catalogue) {
         // No UTF-8 character starts with a byte above f4. The two plain quotes fill up the
         // length: 4 + 2 + 2 bytes replace 3 + 2 + 3.
         return replaced(catalogue, "\xe2\x80\x9e%s\xe2\x80\x9c", "\xf5\x80\x80\x80%s\"\"");
     },
     false},
    {"ATranslationWithAThirdByteNotContinuing",
     [](const std::string& catalogue) { return replaced(catalogue, "\xe2\x80\x9e", "\xe2\x80x"); }, false},
    {"ATranslationWithAnOverlongCharacter",
     [](const std::string& catalogue) { return replaced(catalogue, "\xe2\x80\x9e", "\xe0\x80\x9e"); }, false},
    {"ATranslationWithASurrogate",
     [](const std::string& catalogue) { return replaced(catalogue, "\xe2\x80\x9e", "\xed\xa0\x80"); }, false},
    {"ATranslationPastUnicode",
     [](const std::string& catalogue) {
         // Here the lead byte f4 is allowed, but f4 90 80 80 decodes to 0x110000, one past the
         // last code point, 0x10ffff.
         return replaced(catalogue, "\xe2\x80\x9e%s\xe2\x80\x9c", "\xf4\x90\x80\x80%s\"\"");
     },
     false},
    {"ATranslationWithANumberForAText",
     [](const std::string& catalogue) { return replaced(catalogue, "kapacita %s", "kapacita %d"); }, false},
    {"ATranslationWithAValueMore",
     [](const std::string& catalogue) { return replaced(catalogue, "viz queue-trace %s", "%sz queue-trace %s"); },
     false},
    {"ATranslationWithAValueLess",
     [](const std::string& catalogue) { return replaced(catalogue, "viz queue-trace %s", "viz queue-trace xx"); },
     false},
    {"ATranslationPartedByANul",
     [](const std::string& catalogue) { return replaced(catalogue, "viz queue-trace", "viz\0queue-trace"s); }, false},
    {"ATranslationNotEnded",
     [](const std::string& catalogue) { return replaced(catalogue, "viz queue-trace %s\0"s, "viz queue-trace %sx"); },
     false},
    {"AnEmptyTranslation",
     [](const std::string& catalogue) {
         // The last message's translation (of a message without values) made
         // its ending NUL alone.
         const std::size_t entry = wordAt(catalogue, translations) + 8 * (wordAt(catalogue, messages) - std::size_t{1});
         // A table entry is 8 bytes, the text's length and then its offset, so offset plus length
         // is the place of the ending NUL. A text of 5 bytes at 200 has its NUL at 205; the entry
         // then becomes length 0 at 205, which is still properly ended.
         const std::uint32_t end = wordAt(catalogue, entry + 4) + wordAt(catalogue, entry);
         return withWord(withWord(catalogue, entry, 0), entry + 4, end);
     },
     false},
    {"TheFirstMessageNotTheHeader",
     [](const std::string& catalogue) {
         // The first original made the second's.
         const std::size_t first = wordAt(catalogue, originals);
         // Copies both words of the second entry, at 8 and 12 bytes from the table's start, over
         // the first. The header is the translation of the empty original, which no longer comes
         // first.
         return withWord(withWord(catalogue, first, wordAt(catalogue, first + 8)), first + 4,
                         wordAt(catalogue, first + 12));
     },
     false},
    {"APluralFormWithATextForItsNumber",
     [](const std::string& catalogue) { return replaced(catalogue, "%d znaky", "%s znaky"); }, false},
    {"APluralFormMore", [](const std::string& catalogue) { return replaced(catalogue, "%d znak\0"s, "%d zn\0k\0"s); },
     false},
};

class Catalogue : public testing::TestWithParam<CatalogueCase> {};

TEST_P(Catalogue, IsUsedOnlyWhenSound)
{
    const std::string built = builtCatalogue();
    // Must come before the copy is made, because the cases read header words and cut at fixed
    // places without checking the size themselves.
    ASSERT_GT(built.size(), 28U) << "no catalogue at " << CZECH_CATALOGUE;
    const std::string copy = GetParam().copy(built);
    // Guards against a case that passes for nothing: if the Czech wording changes and the text to
    // replace is gone, the copy equals the original and the case fails here.
    ASSERT_TRUE(copy != built || GetParam().isSound) << "the copy has no damage: the catalogue lacks its text";
    const std::string path = testing::TempDir() + "catalogue-" + GetParam().name + ".mo";
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before the check opens it.
    std::ofstream(path, std::ios::binary) << copy;
    // Expected, not asserted, so that the file is removed after a failure too.
    EXPECT_EQ(ringqueue::isSoundCatalogue(path.c_str()), GetParam().isSound);
    std::remove(path.c_str());
}

INSTANTIATE_TEST_SUITE_P(Copies, Catalogue, testing::ValuesIn(catalogueCases), CaseName());

TEST(CatalogueMissing, IsNotSound)
{
    // A file that does not exist must give false like a damaged one, not an exception. The
    // temporary string lives until the call has returned, so its c_str() stays valid.
    EXPECT_FALSE(ringqueue::isSoundCatalogue((testing::TempDir() + "no-such-catalogue.mo").c_str()));
}

} // namespace
