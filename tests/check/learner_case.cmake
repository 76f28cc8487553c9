# Runs queue-check once on one learner's queue and checks what it says: its
# exit status, the difference it names (in the JUnit XML, where the sentence
# stands unwrapped), and the length of its story: the operations of the
# queue-trace command it gives, and the rows on each side, the last marked.
#
#   cmake -DPROGRAM=queue-check -DARGUMENTS=a.h|b.cpp -DSTATUS=1 -DDIFFERENCE=text
#         -DLENGTH=4 -DWORK=folder [-DLOCALE=cs_CZ.UTF-8] -P learner_case.cmake
#
# LOCALE, C unless given, is the locale queue-check runs in; one that the
# system has not generated skips the case, saying so.
# LENGTH is -1 for a queue that does not build, which has no story.
cmake_minimum_required(VERSION 3.25)

string(REPLACE "|" ";" arguments "${ARGUMENTS}")
file(MAKE_DIRECTORY "${WORK}")
set(junit "${WORK}/junit.xml")
file(REMOVE "${junit}")
if(NOT LOCALE)
    set(LOCALE C)
endif()
if(NOT LOCALE STREQUAL "C")
    execute_process(COMMAND locale -a OUTPUT_VARIABLE locales RESULT_VARIABLE listed)
    string(REPLACE "UTF-8" "utf8" short "${LOCALE}")
    if(NOT listed EQUAL 0 OR NOT locales MATCHES "(^|\n)(${LOCALE}|${short})\n")
        message(STATUS "skipped: the locale ${LOCALE} is not generated here")
        return()
    endif()
endif()
execute_process(COMMAND "${CMAKE_COMMAND}" -E env --unset=LANGUAGE LANG=${LOCALE} LC_ALL=${LOCALE}
        "${PROGRAM}" --junit "${junit}" ${arguments}
    RESULT_VARIABLE status OUTPUT_VARIABLE report ERROR_VARIABLE errors)
file(WRITE "${WORK}/report.txt" "${report}")
set(failures "")
if(NOT status STREQUAL "${STATUS}")
    list(APPEND failures "exit status ${status}, expected ${STATUS}")
endif()
if(NOT EXISTS "${junit}")
    list(APPEND failures "no JUnit XML written")
else()
    file(READ "${junit}" xml)
    string(FIND "${xml}" "${DIFFERENCE}" found)
    if(found EQUAL -1)
        list(APPEND failures "the JUnit XML does not name the difference \"${DIFFERENCE}\"")
    endif()
    if(STATUS EQUAL 0 AND NOT xml MATCHES "failures=\"0\"")
        list(APPEND failures "the JUnit XML counts failures where none were expected")
    endif()
endif()

if(LENGTH GREATER_EQUAL 0)
    # The command: queue-trace CAPACITY and one word for each get and print,
    # two for each put.
    if(NOT report MATCHES "  queue-trace ([0-9]+)([^\n]*)\n")
        list(APPEND failures "no queue-trace command in the report")
    else()
        set(capacity "${CMAKE_MATCH_1}")
        set(operations "${CMAKE_MATCH_2}")
        string(REGEX MATCHALL "(put -?[0-9]+|get|print)" steps "${operations}")
        list(LENGTH steps length)
        if(NOT length EQUAL LENGTH)
            list(APPEND failures "a story of ${length} operations (${operations}), expected ${LENGTH}")
        endif()
        if(NOT report MATCHES " index.html#capacity=${capacity}[&\n]")
            list(APPEND failures "no page link for the same queue")
        endif()
    endif()
    # This project's rows: the fresh row and one per operation, the last
    # marked on both sides.
    string(REGEX MATCHALL "\n[> ] [^\n]*\\[[^\n]*\\][ ]+-?[0-9]+[ ]+-?[0-9]+[ ]+[0-9]+" rows "${report}")
    list(LENGTH rows row_count)
    math(EXPR expected_rows "${LENGTH} + 1")
    if(NOT row_count EQUAL expected_rows)
        list(APPEND failures "${row_count} rows of this project's queue, expected ${expected_rows}")
    endif()
    # Beside each other, or one after the other when too wide.
    string(REGEX MATCHALL "\n> " marks "${report}")
    list(LENGTH marks mark_count)
    if(NOT report MATCHES "\n> [^\n]*> " AND NOT mark_count EQUAL 2)
        list(APPEND failures "no row marked on both sides as the step that differs")
    endif()
endif()

if(failures)
    list(JOIN failures "; " failures)
    message(FATAL_ERROR "queue-check ${ARGUMENTS}: ${failures}\n--- its report:\n${report}${errors}")
endif()
