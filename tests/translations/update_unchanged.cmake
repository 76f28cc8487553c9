# Shows that the update of the translations (the target update-translations,
# po/template.cmake in MODE update) changes no file when no message changed:
# it runs the update on copies of the template and the catalogues, once as
# they are and once with the template's header as another time or another
# version of xgettext would write it, and each copy must come out as it went
# in, byte for byte.
#
#   cmake -DXGETTEXT=xgettext -DMSGMERGE=msgmerge -DSOURCE_DIR=folder -DSOURCES=a.cpp|b.cpp
#         -DTEMPLATE=queue-trace.pot -DCATALOGUES=a.po|b.po -DUPDATE=template.cmake -DWORK=folder
#         -P update_unchanged.cmake
cmake_minimum_required(VERSION 3.25)

string(REPLACE "|" ";" catalogues "${CATALOGUES}")
file(READ "${TEMPLATE}" template)
string(REGEX REPLACE "\n\"POT-Creation-Date: [^\n]*\n" "\n\"POT-Creation-Date: 2000-01-01 00:00+0000\\\\n\"\n"
    other_header "${template}")
string(REPLACE "\"Content-Type: text/plain; charset=CHARSET\\n\"" "\"Content-Type: text/plain; charset=UTF-8\\n\""
    other_header "${other_header}")
if(other_header STREQUAL template)
    message(FATAL_ERROR "${TEMPLATE} has no header that this test knows how to change")
endif()

set(failed FALSE)
foreach(case IN ITEMS as-committed other-header)
    set(copies "${WORK}/${case}")
    file(REMOVE_RECURSE "${copies}")
    file(MAKE_DIRECTORY "${copies}")
    if(case STREQUAL "as-committed")
        file(WRITE "${copies}/queue-trace.pot" "${template}")
    else()
        file(WRITE "${copies}/queue-trace.pot" "${other_header}")
    endif()
    set(copied "")
    foreach(catalogue IN LISTS catalogues)
        get_filename_component(name "${catalogue}" NAME)
        file(COPY_FILE "${catalogue}" "${copies}/${name}")
        list(APPEND copied "${copies}/${name}")
    endforeach()
    file(SHA256 "${copies}/queue-trace.pot" template_before)
    list(JOIN copied "|" copied_argument)
    execute_process(
        COMMAND "${CMAKE_COMMAND}" -DMODE=update -DXGETTEXT=${XGETTEXT} -DSOURCE_DIR=${SOURCE_DIR} "-DSOURCES=${SOURCES}"
            -DTEMPLATE=${copies}/queue-trace.pot -DWORK=${copies}/work -DMSGMERGE=${MSGMERGE}
            "-DCATALOGUES=${copied_argument}" -P "${UPDATE}"
        RESULT_VARIABLE status OUTPUT_QUIET ERROR_VARIABLE errors)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "the update failed (${case}): ${errors}")
    endif()
    file(SHA256 "${copies}/queue-trace.pot" template_after)
    if(NOT template_after STREQUAL template_before)
        message(NOTICE "the update rewrote the template (${case}) though no message changed")
        set(failed TRUE)
    endif()
    foreach(catalogue IN LISTS catalogues)
        get_filename_component(name "${catalogue}" NAME)
        file(SHA256 "${catalogue}" before)
        file(SHA256 "${copies}/${name}" after)
        if(NOT after STREQUAL before)
            message(NOTICE "the update rewrote ${name} (${case}) though no message changed")
            set(failed TRUE)
        endif()
    endforeach()
endforeach()
if(failed)
    message(FATAL_ERROR "an update of the translations changed files when no message had changed")
endif()
message(STATUS "ok [translations]: an update changes nothing when no message changed")
