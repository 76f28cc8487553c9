# What a Debian package holds beside the programs, made from the project's
# own files so that each fact is stated once: the copyright file in Debian's
# machine-readable format from LICENSE, and the changelog in Debian's format
# from CHANGELOG.md. Both are installed only when the Debian package asks for
# them (component debian; see cpack-options.cmake). Also sets
# QUEUE_RELEASE_DATE, the date of the newest release, for the manual pages.

# CHANGELOG.md: "## VERSION (YYYY-MM-DD)" opens a release, newest first; its
# lines are paragraphs and "- " items, continued with two spaces.
set(changelog_source ${PROJECT_SOURCE_DIR}/CHANGELOG.md)
file(STRINGS ${changelog_source} changelog_lines)
set(release_heading "^## ([^ ]+) \\(([0-9][0-9][0-9][0-9])-([0-9][0-9])-([0-9][0-9])\\)$")

# RFC 2822 date of midnight UTC on day YEAR-MONTH-DAY, as Debian's changelog
# wants it ("Tue, 22 Dec 2026 00:00:00 +0000"), into OUTPUT_VARIABLE.
function(queue_changelog_date year month day output_variable)
    math(EXPR month "${month}") # no leading zero
    math(EXPR day "${day}")
    # Sakamoto's weekday: January and February count as months of the year before.
    set(month_offsets 0 3 2 5 0 3 5 1 4 6 2 4)
    math(EXPR index "${month} - 1")
    list(GET month_offsets ${index} offset)
    set(y ${year})
    if(month LESS 3)
        math(EXPR y "${y} - 1")
    endif()
    math(EXPR weekday "(${y} + ${y} / 4 - ${y} / 100 + ${y} / 400 + ${offset} + ${day}) % 7")
    set(weekdays Sun Mon Tue Wed Thu Fri Sat)
    set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
    list(GET weekdays ${weekday} weekday_name)
    list(GET months ${index} month_name)
    set(${output_variable} "${weekday_name}, ${day} ${month_name} ${year} 00:00:00 +0000" PARENT_SCOPE)
endfunction()

set(debian_changelog "")
set(entry_trailer "")
foreach(line IN LISTS changelog_lines)
    if(line MATCHES "${release_heading}")
        set(version ${CMAKE_MATCH_1})
        queue_changelog_date(${CMAKE_MATCH_2} ${CMAKE_MATCH_3} ${CMAKE_MATCH_4} date)
        if(NOT DEFINED QUEUE_RELEASE_DATE)
            set(QUEUE_RELEASE_DATE ${CMAKE_MATCH_2}-${CMAKE_MATCH_3}-${CMAKE_MATCH_4})
            if(NOT version STREQUAL PROJECT_VERSION)
                message(FATAL_ERROR "CHANGELOG.md's newest release is ${version}, the project's version ${PROJECT_VERSION}")
            endif()
        endif()
        string(APPEND debian_changelog "${entry_trailer}${QUEUE_PACKAGE_NAME} (${version}) unstable; urgency=medium\n\n")
        set(entry_trailer "\n -- ${QUEUE_PACKAGE_MAINTAINER}  ${date}\n\n")
    elseif(entry_trailer AND line MATCHES "^- (.*)")
        string(APPEND debian_changelog "  * ${CMAKE_MATCH_1}\n")
    elseif(entry_trailer AND line MATCHES "^  (.*)")
        string(APPEND debian_changelog "    ${CMAKE_MATCH_1}\n")
    elseif(entry_trailer AND NOT line STREQUAL "")
        string(APPEND debian_changelog "  ${line}\n")
    endif()
endforeach()
if(NOT DEFINED QUEUE_RELEASE_DATE)
    message(FATAL_ERROR "CHANGELOG.md has no release heading \"## VERSION (YYYY-MM-DD)\"")
endif()
string(APPEND debian_changelog "${entry_trailer}")
string(REGEX REPLACE "\n\n$" "\n" debian_changelog "${debian_changelog}")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${changelog_source})

# The copyright file (Debian's copyright format 1.0): the holders from
# LICENSE's "Copyright (c)" line, the licence text below it, each line
# indented by one space and an empty line written as " .".
set(license_source ${PROJECT_SOURCE_DIR}/LICENSE)
file(READ ${license_source} license_text)
if(NOT license_text MATCHES "Copyright \\(c\\) ([^\n]+)\n\n(.*)$")
    message(FATAL_ERROR "LICENSE has no \"Copyright (c)\" line followed by the licence text")
endif()
set(copyright_holders "${CMAKE_MATCH_1}")
string(STRIP "${CMAKE_MATCH_2}" license_body)
string(REGEX REPLACE "\n\n" "\n.\n" license_body "${license_body}")
string(REGEX REPLACE "\n" "\n " license_body "${license_body}")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${license_source})

set(debian_folder ${PROJECT_BINARY_DIR}/debian)
queue_write_file(${debian_folder}/changelog "${debian_changelog}")
queue_write_file(${debian_folder}/copyright
"Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/
Upstream-Name: ${QUEUE_PACKAGE_NAME}

Files: *
Copyright: ${copyright_holders}
License: Expat
 ${license_body}
")

queue_gzip(${debian_folder}/changelog debian_changelog_gz)
add_custom_target(debian-changelog ALL DEPENDS ${debian_changelog_gz})
install(FILES ${debian_changelog_gz} ${debian_folder}/copyright
    DESTINATION ${QUEUE_INSTALL_DOCDIR} COMPONENT debian EXCLUDE_FROM_ALL)

# Release package builds are built as Debian's hardening asks: the C
# library's checked variants of the calls that can overflow a buffer
# (queue-trace's readlink among them), relocations read-only after start-up,
# every symbol bound at start.
if(QUEUE_REPRODUCIBLE AND CMAKE_SYSTEM_NAME STREQUAL "Linux")
    add_compile_options(-U_FORTIFY_SOURCE -D_FORTIFY_SOURCE=2)
    add_link_options(LINKER:-z,relro LINKER:-z,now)
endif()
