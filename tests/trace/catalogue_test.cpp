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

using namespace std::string_literals;

std::string builtCatalogue()
{
    std::ifstream file(CZECH_CATALOGUE, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// The 32-bit word at `at`, in the byte order of the catalogue's magic number.
std::uint32_t wordAt(const std::string& catalogue, std::size_t at)
{
    const bool littleEndian = static_cast<unsigned char>(catalogue[0]) == 0xdeU;
    std::uint32_t word = 0;
    for (std::size_t index = 0; index < 4; ++index) {
        const auto byte = static_cast<unsigned char>(catalogue[at + (littleEndian ? index : 3 - index)]);
        word |= static_cast<std::uint32_t>(byte) << (8 * index);
    }
    return word;
}

// `catalogue` with the first `from` replaced by `to`, of the same length so
// that every offset stays; unchanged, which the case then says, when there is
// no `from`.
std::string replaced(std::string catalogue, const std::string& from, const std::string& to)
{
    const std::size_t at = catalogue.find(from);
    if (at != std::string::npos && from.size() == to.size()) {
        catalogue.replace(at, from.size(), to);
    }
    return catalogue;
}

// Words of the header that a copy sets to a number past any file's end, in
// either byte order.
std::string withHugeWord(std::string catalogue, std::size_t at)
{
    return catalogue.replace(at, 4, "\xff\xff\xff\x7f");
}

// A copy of the catalogue, and whether the check must find it sound.
struct CatalogueCase {
    const char* name;
    std::string (*copy)(const std::string& catalogue);
    bool isSound;
};

void PrintTo(const CatalogueCase& catalogueCase, std::ostream* os)
{
    *os << catalogueCase.name;
}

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
     [](const std::string& catalogue) { return catalogue.substr(0, wordAt(catalogue, 24) + 8); }, false},
    {"CutHalfway", [](const std::string& catalogue) { return catalogue.substr(0, catalogue.size() / 2); }, false},
    {"CutByOneByte", [](const std::string& catalogue) { return catalogue.substr(0, catalogue.size() - 1); }, false},
    {"NotACatalogue", [](const std::string& catalogue) { return replaced(catalogue, catalogue.substr(0, 4), "MO\0\0"s); },
     false},
    {"ANewerRevision", [](const std::string& catalogue) { return withHugeWord(catalogue, 4); }, false},
    {"MoreMessagesThanItHolds", [](const std::string& catalogue) { return withHugeWord(catalogue, 8); }, false},
    {"TranslationsPastItsEnd", [](const std::string& catalogue) { return withHugeWord(catalogue, 16); }, false},
    {"AHashTablePastItsEnd", [](const std::string& catalogue) { return withHugeWord(catalogue, 24); }, false},
    {"AHashEntryPastTheMessages",
     [](const std::string& catalogue) { return withHugeWord(catalogue, wordAt(catalogue, 24)); }, false},
    {"AHeaderWithoutUtf8",
     [](const std::string& catalogue) { return replaced(catalogue, "charset=UTF-8", "charset=ASCII"); }, false},
    {"AHeaderWithoutItsNumberOfForms",
     [](const std::string& catalogue) { return replaced(catalogue, "nplurals=3", "nplurals=x"); }, false},
    {"ATranslationNotUtf8", [](const std::string& catalogue) { return replaced(catalogue, "\xc4\x8d", "\xff\x8d"); },
     false},
    {"ATranslationCutInACharacter",
     [](const std::string& catalogue) { return replaced(catalogue, "%s\xe2\x80\x9c\0"s, "%sx\xe2\x80\0"s); }, false},
    {"ATranslationWithANumberForAText",
     [](const std::string& catalogue) { return replaced(catalogue, "kapacita %s", "kapacita %d"); }, false},
    {"ATranslationWithAValueMore",
     [](const std::string& catalogue) { return replaced(catalogue, "viz queue-trace %s", "%sz queue-trace %s"); },
     false},
    {"ATranslationWithAValueLess",
     [](const std::string& catalogue) { return replaced(catalogue, "viz queue-trace %s", "viz queue-trace xx"); },
     false},
    {"ATranslationPartedByANul",
     [](const std::string& catalogue) { return replaced(catalogue, "viz queue-trace", "viz\0queue-trace"s); },
     false},
    {"ATranslationNotEnded",
     [](const std::string& catalogue) { return replaced(catalogue, "viz queue-trace %s\0"s, "viz queue-trace %sx"); },
     false},
    {"AnEmptyTranslation",
     [](const std::string& catalogue) { return replaced(catalogue, "\0Pou"s, "\0\0ou"s); },
     false},
    {"APluralFormWithATextForItsNumber",
     [](const std::string& catalogue) { return replaced(catalogue, "%d znaky", "%s znaky"); }, false},
    {"APluralFormLess",
     [](const std::string& catalogue) { return replaced(catalogue, "znaky\0"s, "znaky "); }, false},
};

class Catalogue : public testing::TestWithParam<CatalogueCase> {};

TEST_P(Catalogue, IsUsedOnlyWhenSound)
{
    const std::string built = builtCatalogue();
    ASSERT_GT(built.size(), 28U) << "no catalogue at " << CZECH_CATALOGUE;
    const std::string copy = GetParam().copy(built);
    ASSERT_TRUE(copy != built || GetParam().isSound) << "the copy has no damage: the catalogue lacks its text";
    const std::string path = testing::TempDir() + "catalogue-" + GetParam().name + ".mo";
    std::ofstream(path, std::ios::binary) << copy;
    EXPECT_EQ(ringqueue::isSoundCatalogue(path.c_str()), GetParam().isSound);
    std::remove(path.c_str());
}

INSTANTIATE_TEST_SUITE_P(Copies, Catalogue, testing::ValuesIn(catalogueCases), CaseName());

TEST(CatalogueMissing, IsNotSound)
{
    EXPECT_FALSE(ringqueue::isSoundCatalogue((testing::TempDir() + "no-such-catalogue.mo").c_str()));
}

} // namespace
