# Makes the template of queue-trace's messages with xgettext from the
# sources of the program's library, then either checks that the committed
# template is that one (MODE check: a test, which fails when a message in
# the code has changed since the template was made) or puts it in place and
# merges it into every catalogue with msgmerge (MODE update: the target
# update-translations), so that a changed message is marked fuzzy and a new
# one untranslated until it is translated.
#
#   cmake -DMODE=check|update -DXGETTEXT=xgettext -DSOURCE_DIR=folder
#         -DSOURCES=a.cpp|b.cpp -DTEMPLATE=file.pot -DWORK=folder
#         [-DMSGMERGE=msgmerge -DCATALOGUES=a.po|b.po] -P template.cmake
#
# SOURCES are relative to SOURCE_DIR, so that the template names them so.
cmake_minimum_required(VERSION 3.25)

string(REPLACE "|" ";" sources "${SOURCES}")
string(REPLACE "|" ";" catalogues "${CATALOGUES}")
file(MAKE_DIRECTORY "${WORK}")
set(made "${WORK}/queue-trace.pot")

# The words that mark a message in the code (translation.h, queue-check's
# check/wording.h, and `described` for the designs' descriptions in
# designs/design_table.h), each message but a description a C format; the
# comments for translators start with TRANSLATORS:; a message is placed by
# its file alone, so that moving code changes nothing.
execute_process(
    COMMAND "${XGETTEXT}" --language=C++ --from-code=UTF-8 --keyword --keyword=translated
        --keyword=translatedPlural:1,2 --flag=translated:1:c-format --flag=translatedPlural:1:c-format
        --flag=translatedPlural:2:c-format --keyword=said --keyword=saidCount:1,2 --flag=said:1:c-format
        --flag=saidCount:1:c-format --flag=saidCount:2:c-format --keyword=described --add-comments=TRANSLATORS:
        --add-location=file
        --package-name=queue-trace --output=${made} ${sources}
    WORKING_DIRECTORY "${SOURCE_DIR}"
    RESULT_VARIABLE status ERROR_VARIABLE errors)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "xgettext failed: ${errors}")
endif()

# The messages of a template without its header, the first entry (msgid ""):
# the time it was made and what the version of xgettext writes there are all
# that differs between two runs on the same sources.
function(messages_of file output_variable)
    set(text "")
    if(EXISTS "${file}")
        file(READ "${file}" text)
    endif()
    string(FIND "${text}" "\n\n" header_end)
    if(header_end GREATER_EQUAL 0)
        string(SUBSTRING "${text}" ${header_end} -1 text)
    endif()
    set(${output_variable} "${text}" PARENT_SCOPE)
endfunction()
messages_of("${made}" new)
messages_of("${TEMPLATE}" old)

if(MODE STREQUAL "check")
    if(NOT new STREQUAL old)
        file(WRITE "${WORK}/old" "${old}")
        file(WRITE "${WORK}/new" "${new}")
        include("${SOURCE_DIR}/tests/e2e/first_difference.cmake")
        queue_first_difference("${WORK}/old" "${WORK}/new" difference)
        message(FATAL_ERROR "${TEMPLATE} is not the template of the messages in the sources; "
            "make it again with the target update-translations; ${difference}")
    endif()
    message(STATUS "ok [translations]: the template holds the messages of the sources")
elseif(MODE STREQUAL "update")
    # Only a template with other messages replaces the one in place, header
    # and all, so that an update when no message changed changes no file.
    if(NOT new STREQUAL old)
        file(COPY_FILE "${made}" "${TEMPLATE}")
        message(STATUS "updated ${TEMPLATE}")
    endif()
    foreach(catalogue IN LISTS catalogues)
        execute_process(COMMAND "${MSGMERGE}" --quiet --update --backup=none "${catalogue}" "${TEMPLATE}"
            RESULT_VARIABLE status ERROR_VARIABLE errors)
        if(NOT status EQUAL 0)
            message(FATAL_ERROR "msgmerge could not merge the template into ${catalogue}: ${errors}")
        endif()
        message(STATUS "merged the template into ${catalogue}: translate what is new or fuzzy there")
    endforeach()
else()
    message(FATAL_ERROR "MODE must be check or update, not \"${MODE}\"")
endif()
