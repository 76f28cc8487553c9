#include "translation.h"

// The build says whether it has gettext (QUEUE_TRANSLATIONS), and the
// headers must be there too.
#if defined(QUEUE_TRANSLATIONS) && defined(__has_include)
#if __has_include(<libintl.h>) && __has_include(<clocale>)
#include <libintl.h>

#include "catalogue.h"

#include <algorithm>
#include <array>
#include <clocale>
#include <initializer_list>
#include <string_view>
#define RINGQUEUE_HAVE_GETTEXT 1
#endif
#endif

// nl_langinfo names the character set of LC_CTYPE, where the system has it.
#ifdef RINGQUEUE_HAVE_GETTEXT
#if __has_include(<langinfo.h>)
#include <langinfo.h>
#ifdef CODESET
#define RINGQUEUE_HAVE_CODESET 1
#endif
#endif
#endif

// Linux names the running program's file in /proc/self/exe, which
// realpath resolves.
#if defined(RINGQUEUE_HAVE_GETTEXT) && defined(__linux__)
#include <climits>
#include <cstdlib>
#define RINGQUEUE_HAVE_PROC_SELF_EXE 1
#endif

namespace ringqueue {

#ifdef RINGQUEUE_HAVE_GETTEXT

#ifndef QUEUE_LOCALE_DIR
#error "QUEUE_LOCALE_DIR must name the installed catalogues' folder"
#endif
#ifndef QUEUE_CATALOGUE_LANGUAGES
#error "QUEUE_CATALOGUE_LANGUAGES must name the languages of the catalogues, parted by blanks"
#endif

namespace {

constexpr const char* domain = "queue-trace";

// A path, at most as long as the system lets a path be.
#ifdef PATH_MAX
using Path = std::array<char, PATH_MAX>;
#else
using Path = std::array<char, 4096>;
#endif

// The catalogues' folder seen from the program's folder: share/locale
// beside it. The build tree has the same layout (trace/queue-trace,
// share/locale), so that the tests find the catalogue that the build made.
constexpr std::string_view besideTheProgram = "/../share/locale";

// Puts the catalogues' folder beside the program's own into `folder`; false
// when the program's file cannot be found.
bool catalogueFolderOfTheProgram(Path& folder) noexcept
{
#ifdef RINGQUEUE_HAVE_PROC_SELF_EXE
    if (realpath("/proc/self/exe", folder.data()) == nullptr) {
        return false;
    }
    const std::string_view program(folder.data());
    const std::size_t slash = program.rfind('/');
    if (slash == std::string_view::npos || slash + besideTheProgram.size() >= folder.size()) {
        return false;
    }
    besideTheProgram.copy(folder.data() + slash, besideTheProgram.size());
    folder[slash + besideTheProgram.size()] = '\0';
    return true;
#else
    static_cast<void>(folder);
    return false;
#endif
}

// Puts `parts` one after the other into `path`; false when they do not fit.
bool joinPath(Path& path, std::initializer_list<std::string_view> parts) noexcept
{
    std::size_t length = 0;
    for (const std::string_view part : parts) {
        if (part.size() >= path.size() - length) {
            return false;
        }
        length += part.copy(path.data() + length, part.size());
    }
    path[length] = '\0';
    return true;
}

// Whether the catalogue of each language that the build made is sound in
// `folder` (catalogue.h), where gettext would read it.
bool everyCatalogueIsSound(std::string_view folder) noexcept
{
    std::string_view languages = QUEUE_CATALOGUE_LANGUAGES;
    while (!languages.empty()) {
        const std::string_view language = languages.substr(0, languages.find(' '));
        languages.remove_prefix(std::min(language.size() + 1, languages.size()));
        Path catalogue{};
        if (!joinPath(catalogue, {folder, "/", language, "/LC_MESSAGES/", domain, ".mo"}) ||
            !isSoundCatalogue(catalogue.data())) {
            return false;
        }
    }
    return true;
}

// Whether the characters of LC_CTYPE are UTF-8, the catalogues' own, so that
// gettext writes every letter and quotation mark of them as it is: in another
// character set it writes a question mark for each that it lacks. False where
// the system cannot say.
bool charactersAreUtf8() noexcept
{
#ifdef RINGQUEUE_HAVE_CODESET
    const std::string_view codeset = nl_langinfo(CODESET);
    return codeset == "UTF-8" || codeset == "utf-8" || codeset == "UTF8" || codeset == "utf8";
#else
    return false;
#endif
}

} // namespace

bool useLanguageOf(const char* locale) noexcept
{
    // LC_CTYPE lets gettext write the catalogue's UTF-8 in the locale's own
    // encoding; LC_NUMERIC and the rest are left as they are.
    const bool available =
        std::setlocale(LC_MESSAGES, locale) != nullptr && std::setlocale(LC_CTYPE, locale) != nullptr;
    Path folder{};
    const char* const catalogues = catalogueFolderOfTheProgram(folder) ? folder.data() : QUEUE_LOCALE_DIR;
    bindtextdomain(domain, catalogues);
    // The messages of the C locale, English, where the locale's characters
    // cannot show a translation or a catalogue is damaged: better English than
    // question marks or a message with its values gone. gettext reads no
    // LANGUAGE under the C locale.
    if (!charactersAreUtf8() || !everyCatalogueIsSound(catalogues)) {
        std::setlocale(LC_MESSAGES, "C");
    }
    return available;
}

const char* translated(const char* message) noexcept
{
    return dgettext(domain, message);
}

const char* translatedPlural(const char* singular, const char* plural, std::uint64_t count) noexcept
{
    return dngettext(domain, singular, plural, static_cast<unsigned long>(count));
}

#else

bool useLanguageOf(const char* /*locale*/) noexcept
{
    return false;
}

const char* translated(const char* message) noexcept
{
    return message;
}

const char* translatedPlural(const char* singular, const char* plural, std::uint64_t count) noexcept
{
    return count == 1 ? singular : plural;
}

#endif

} // namespace ringqueue
