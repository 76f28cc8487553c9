# queue-trace's messages in the user's language, through GNU gettext: the
# catalogues in po/ (one LANGUAGE.po for each of QUEUE_TRANSLATED_LANGUAGES)
# compiled and checked by the build, installed to share/locale. AUTO, the
# default, turns them on where the C library has gettext (libintl.h) and
# gettext's tools are installed (Debian's package gettext), which a Windows
# build here has not; ON stops the configuration when they are missing; OFF,
# and the browser's build, leave queue-trace in English.
set(QUEUE_TRANSLATIONS AUTO CACHE STRING "queue-trace's messages in the user's language, with GNU gettext: AUTO, ON or OFF")
set_property(CACHE QUEUE_TRANSLATIONS PROPERTY STRINGS AUTO ON OFF)

# The languages that queue-trace speaks besides English.
set(QUEUE_TRANSLATED_LANGUAGES cs)

set(QUEUE_TRANSLATIONS_FOUND FALSE)
if(NOT QUEUE_TRANSLATIONS STREQUAL "OFF" AND NOT EMSCRIPTEN)
    include(CheckCXXSourceCompiles)
    include(CMakePushCheckState)
    cmake_push_check_state(RESET)
    set(CMAKE_REQUIRED_QUIET ON)
    check_cxx_source_compiles([[
#include <clocale>
#include <libintl.h>
int main()
{
    std::setlocale(LC_MESSAGES, "");
    bindtextdomain("domain", "folder");
    return dngettext("domain", "one", "more", 2) == nullptr;
}
]] QUEUE_HAVE_LIBINTL)
    cmake_pop_check_state()
    set(missing "")
    if(NOT QUEUE_HAVE_LIBINTL)
        list(APPEND missing "gettext in the C library (libintl.h)")
    endif()
    foreach(tool IN ITEMS msgfmt xgettext msgmerge msgcmp)
        string(TOUPPER ${tool} name)
        find_program(QUEUE_${name} ${tool})
        if(NOT QUEUE_${name})
            list(APPEND missing "${tool} (Debian's package gettext)")
        endif()
    endforeach()
    if(missing)
        list(JOIN missing ", " missing)
        if(QUEUE_TRANSLATIONS STREQUAL "ON")
            message(FATAL_ERROR "QUEUE_TRANSLATIONS is ON, but there is no ${missing}: install it, "
                "or configure with -DQUEUE_TRANSLATIONS=AUTO or OFF for queue-trace in English only")
        endif()
        message(STATUS "queue-trace in English only: no ${missing}")
    else()
        set(QUEUE_TRANSLATIONS_FOUND TRUE)
        message(STATUS "queue-trace's messages in English and in: ${QUEUE_TRANSLATED_LANGUAGES}")
    endif()
elseif(QUEUE_TRANSLATIONS STREQUAL "ON")
    message(FATAL_ERROR "QUEUE_TRANSLATIONS is ON, but the browser's build has no queue-trace messages to translate")
endif()

# Where the catalogues are installed, and where the build puts them: the same
# place relative to the programs' folder (bin/ installed, trace/ in the build),
# so that queue-trace finds them from where it stands.
set(QUEUE_INSTALL_LOCALEDIR share/locale)
set(QUEUE_BUILD_LOCALEDIR ${PROJECT_BINARY_DIR}/${QUEUE_INSTALL_LOCALEDIR})
