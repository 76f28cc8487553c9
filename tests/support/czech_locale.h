#pragma once

#include "translation.h"

#include <cstdlib>
#include <string>

// queue-trace's messages in Czech for the life of the object, from the
// catalogue that the build made, and English (the C locale) again after it.
// LANGUAGE, which gettext reads before the locale, is out of the way
// meanwhile, so that the developer's own settings take no part. Needs POSIX
// (setenv) and a build with translations.
class CzechLocale {
public:
    CzechLocale()
    {
        const char* const language = std::getenv("LANGUAGE");
        hadLanguage = language != nullptr;
        if (hadLanguage) {
            savedLanguage = language;
        }
        unsetenv("LANGUAGE");
        available = ringqueue::useLanguageOf("cs_CZ.UTF-8");
    }
    ~CzechLocale()
    {
        ringqueue::useLanguageOf("C");
        if (hadLanguage) {
            setenv("LANGUAGE", savedLanguage.c_str(), 1);
        }
    }
    CzechLocale(const CzechLocale&) = delete;
    CzechLocale& operator=(const CzechLocale&) = delete;
    CzechLocale(CzechLocale&&) = delete;
    CzechLocale& operator=(CzechLocale&&) = delete;

    // False when this system has no cs_CZ.UTF-8: the messages stay English.
    [[nodiscard]] bool isAvailable() const { return available; }

    static constexpr const char* unavailable =
        "the locale cs_CZ.UTF-8 is not available here; generate it (on Debian, uncomment cs_CZ.UTF-8 in "
        "/etc/locale.gen and run locale-gen, as .ci/run does)";

private:
    std::string savedLanguage;
    bool hadLanguage = false;
    bool available = false;
};
