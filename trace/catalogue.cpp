#include "catalogue.h"

#include "formatted.h"
#include "utf8.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string_view>

namespace ringqueue {

namespace {

// A .mo file starts with seven 32-bit words in the byte order of the machine
// that made it: the magic number, the revision, the number of messages, the
// offsets of the originals' and the translations' tables (a length and an
// offset for each text), and the size and offset of the hash table that
// gettext looks the messages up in.
constexpr std::uint32_t magic = 0x950412deU;
constexpr std::uint32_t swappedMagic = 0xde120495U;

struct Tables {
    std::uint32_t messages = 0;
    std::uint32_t originals = 0;
    std::uint32_t translations = 0;
    std::uint32_t hashSize = 0;
    std::uint32_t hashOffset = 0;
};

// The longest text that is read, its ending NUL included.
using Text = std::array<char, 4096>;

class CatalogueFile {
public:
    explicit CatalogueFile(const char* path) noexcept : file(std::fopen(path, "rb"))
    {
        // No buffer of its own: each read is of one word or one text.
        if (file != nullptr) {
            std::setvbuf(file, nullptr, _IONBF, 0);
        }
    }
    ~CatalogueFile()
    {
        if (file != nullptr) {
            std::fclose(file);
        }
    }
    CatalogueFile(const CatalogueFile&) = delete;
    CatalogueFile& operator=(const CatalogueFile&) = delete;
    CatalogueFile(CatalogueFile&&) = delete;
    CatalogueFile& operator=(CatalogueFile&&) = delete;

    // Reads the magic number, which sets the byte order, and the tables'
    // places; false when the file is not a catalogue of revision 0.
    bool readTables(Tables& tables) noexcept
    {
        std::uint32_t revision = 0;
        if (!readWord(0, revision) || (revision != magic && revision != swappedMagic)) {
            return false;
        }
        swapped = revision == swappedMagic;
        return readWord(4, revision) && revision == 0 && readWord(8, tables.messages) &&
               readWord(12, tables.originals) && readWord(16, tables.translations) && readWord(20, tables.hashSize) &&
               readWord(24, tables.hashOffset);
    }

    // The 32-bit word at `offset`; false when the file ends before it.
    bool readWord(std::uint64_t offset, std::uint32_t& word) noexcept
    {
        std::array<unsigned char, 4> bytes{};
        if (!read(offset, bytes.data(), bytes.size())) {
            return false;
        }
        word = 0;
        for (std::size_t index = 0; index < bytes.size(); ++index) {
            word |= static_cast<std::uint32_t>(bytes[swapped ? 3 - index : index]) << (8 * index);
        }
        return true;
    }

    // The text that the table entry at `entry` (its length and its offset)
    // names, read into `text` and seen by `view`; false when it does not end in a NUL within the
    // file, or is longer than Text holds.
    bool readText(std::uint64_t entry, Text& text, std::string_view& view) noexcept
    {
        std::uint32_t length = 0;
        std::uint32_t offset = 0;
        if (!readWord(entry, length) || !readWord(entry + 4, offset) || length >= text.size() ||
            !read(offset, text.data(), length + std::size_t{1}) || text[length] != '\0') {
            return false;
        }
        view = std::string_view(text.data(), length);
        return true;
    }

private:
    template <typename Byte>
    bool read(std::uint64_t offset, Byte* into, std::size_t count) noexcept
    {
        return file != nullptr && offset <= static_cast<std::uint64_t>(LONG_MAX) &&
               std::fseek(file, static_cast<long>(offset), SEEK_SET) == 0 && std::fread(into, 1, count, file) == count;
    }

    std::FILE* file;
    bool swapped = false;
};

// Whether `text` is UTF-8, no character of it cut short.
bool isUtf8(std::string_view text) noexcept
{
    for (std::size_t position = 0; position < text.size();) {
        const Utf8Character character = utf8CharacterAt(text, position);
        if (!character.valid) {
            return false;
        }
        position += character.length;
    }
    return true;
}

// The number of forms that the catalogue's header gives a message that says
// a number: its nplurals, English's two where it names none, 0 for a header
// that does not say UTF-8 or whose nplurals is not a number.
std::size_t formsOfTheHeader(std::string_view header) noexcept
{
    if (header.find("charset=UTF-8\n") == std::string_view::npos) {
        return 0;
    }
    constexpr std::string_view nplurals = "nplurals=";
    const std::size_t at = header.find(nplurals);
    if (at == std::string_view::npos) {
        return 2;
    }
    std::size_t forms = 0;
    for (std::size_t digit = at + nplurals.size();
         digit < header.size() && digit < at + nplurals.size() + 2 && header[digit] >= '0' && header[digit] <= '9';
         ++digit) {
        forms = forms * 10 + static_cast<std::size_t>(header[digit] - '0');
    }
    return forms;
}

// Whether a form of a translation shows only values that `english` shows,
// each by the same conversion.
bool showsOnlyValuesOf(const ValuesShown& form, const ValuesShown& english) noexcept
{
    if (!form.isWithinTheMessages) {
        return false;
    }
    for (std::size_t value = 0; value < form.conversions.size(); ++value) {
        if (form.conversions[value] != '\0' && form.conversions[value] != english.conversions[value]) {
            return false;
        }
    }
    return true;
}

// Whether `translation` is UTF-8 and shows the values of `original`: all of
// them for a message of one form; for one that says a number (its singular
// and plural parted by a NUL), `forms` forms, parted the same way, each
// showing only values that the plural shows. msgfmt leaves an untranslated
// message out, so that an empty text is a damaged one.
bool translationIsSound(std::string_view original, std::string_view translation, std::size_t forms) noexcept
{
    if (translation.empty() || !isUtf8(translation)) {
        return false;
    }
    const std::size_t plural = original.find('\0');
    if (plural == std::string_view::npos) {
        return translation.find('\0') == std::string_view::npos &&
               valuesShownBy(translation) == valuesShownBy(original);
    }
    const ValuesShown english = valuesShownBy(original.substr(plural + 1));
    std::size_t found = 0;
    for (std::size_t start = 0; start <= translation.size(); ++found) {
        const std::size_t end = std::min(translation.find('\0', start), translation.size());
        if (end == start || !showsOnlyValuesOf(valuesShownBy(translation.substr(start, end - start)), english)) {
            return false;
        }
        start = end + 1;
    }
    return found == forms;
}

// Whether every entry of the hash table lies in the file and names a message
// of the catalogue (0 is an empty entry).
bool hashTableIsSound(CatalogueFile& file, const Tables& tables) noexcept
{
    for (std::uint32_t index = 0; index < tables.hashSize; ++index) {
        std::uint32_t entry = 0;
        if (!file.readWord(tables.hashOffset + std::uint64_t{4} * index, entry) || entry > tables.messages) {
            return false;
        }
    }
    return true;
}

} // namespace

bool isSoundCatalogue(const char* path) noexcept
{
    CatalogueFile file(path);
    Tables tables;
    if (!file.readTables(tables) || tables.messages == 0 || !hashTableIsSound(file, tables)) {
        return false;
    }
    // The first message is the header: its original is empty.
    Text original{};
    Text translation{};
    std::string_view originalText;
    std::string_view translationText;
    if (!file.readText(tables.originals, original, originalText) || !originalText.empty() ||
        !file.readText(tables.translations, translation, translationText)) {
        return false;
    }
    const std::size_t forms = formsOfTheHeader(translationText);
    if (forms == 0) {
        return false;
    }
    for (std::uint64_t message = 1; message < tables.messages; ++message) {
        if (!file.readText(tables.originals + 8 * message, original, originalText) ||
            !file.readText(tables.translations + 8 * message, translation, translationText) ||
            !translationIsSound(originalText, translationText, forms)) {
            return false;
        }
    }
    return true;
}

} // namespace ringqueue
