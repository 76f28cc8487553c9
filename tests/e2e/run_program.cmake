# Runs a program as a whole process in a situation that needs no FIFO,
# signal or special device, so that CTest can run it on any host, and
# checks standard output, standard error and the exit status.
#
#   cmake -DCASE=... -DPROGRAM=... -DEXPECTED=... -DLINE_END=lf|crlf
#         -DWORK=folder [-DEMULATOR=a|b|...] [-DREADME=file|file...] -P run_program.cmake
#
# CASE is one of:
#   to-file   standard input an empty file, standard output a file
#   to-pipe   standard input an empty file, standard output a pipe
#   alone     the program copied alone into an empty folder and run there
#   readme    queue-trace run with the arguments of each block of the
#             READMEs that starts with "$ queue-trace" (the ring's picture,
#             the designs beside it), whose lines after the command must be
#             exactly its output (EXPECTED unused)
#   locales   as to-file, once in each of the locales of `locale_settings`
#             below, Czech ones among them: the output is the same bytes in
#             each (skipped, saying so, where the host has no cs_CZ.UTF-8)
# LINE_END is the line end the platform's text mode produces.
cmake_minimum_required(VERSION 3.25)

string(REPLACE "|" ";" emulator "${EMULATOR}")
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
file(WRITE "${WORK}/empty-input" "")

set(program "${PROGRAM}")
set(arguments "")
set(folder "${WORK}")
if(CASE STREQUAL "alone")
    file(MAKE_DIRECTORY "${WORK}/alone")
    file(COPY "${PROGRAM}" DESTINATION "${WORK}/alone")
    get_filename_component(name "${PROGRAM}" NAME)
    set(program "${WORK}/alone/${name}")
    set(folder "${WORK}/alone")
endif()

# The expected bytes, `text` with the platform's line ends, in
# ${WORK}/expected (and as written, for a pipe, in ${WORK}/expected.in).
function(write_expected text)
    file(WRITE "${WORK}/expected.in" "${text}")
    if(LINE_END STREQUAL "crlf")
        configure_file("${WORK}/expected.in" "${WORK}/expected" @ONLY NEWLINE_STYLE CRLF)
    else()
        configure_file("${WORK}/expected.in" "${WORK}/expected" @ONLY NEWLINE_STYLE UNIX)
    endif()
endfunction()

if(CASE STREQUAL "readme")
    # Every block that starts with a command line "$ queue-trace ...".
    string(REPLACE "|" ";" readmes "${README}")
    set(blocks "")
    foreach(readme_file IN LISTS readmes)
        file(READ "${readme_file}" readme)
        string(REGEX MATCHALL "```text\n\\$ queue-trace [^\n]*\n[^`]*```" found "${readme}")
        if(NOT found)
            message(FATAL_ERROR "${readme_file} has no block that starts with $ queue-trace")
        endif()
        list(APPEND blocks ${found})
    endforeach()
else()
    file(READ "${EXPECTED}" expected)
    write_expected("${expected}")
endif()

# Each setting of the locale that case locales runs in, its variables as
# cmake -E env takes them; each run starts from none of them set.
set(locale_settings "LANG=cs_CZ.UTF-8" "LC_ALL=cs_CZ.UTF-8" "LANG=cs_CZ.UTF-8|LANGUAGE=cs" "LC_ALL=C" "LANG=C")
set(no_locale --unset=LANGUAGE --unset=LC_ALL --unset=LC_MESSAGES --unset=LC_CTYPE --unset=LANG)
if(CASE STREQUAL "locales")
    execute_process(COMMAND locale -a OUTPUT_VARIABLE locales RESULT_VARIABLE status ERROR_QUIET)
    string(TOLOWER "${locales}" locales)
    if(NOT status STREQUAL "0" OR NOT locales MATCHES "(^|\n)cs_cz\\.utf-?8(\n|$)")
        message(STATUS "SKIP [${CASE}]: the locale cs_CZ.UTF-8 is not available here; generate it (on Debian, "
            "uncomment cs_CZ.UTF-8 in /etc/locale.gen and run locale-gen, as .ci/run does)")
        return()
    endif()
endif()

set(failures "")
# Runs the program with the command ENVIRONMENT in front of it (none, or
# cmake -E env with its settings), as CASE says, and adds what was wrong to
# `failures`, each line starting with LABEL.
function(run_and_check label environment)
    if(CASE STREQUAL "to-pipe")
        # Through a pipe to CMake itself, which takes the CR off every CR LF, so
        # only the text is compared here; to-file checks the line ends.
        execute_process(COMMAND ${environment} ${emulator} "${program}" ${arguments}
            WORKING_DIRECTORY "${folder}" INPUT_FILE "${WORK}/empty-input"
            OUTPUT_VARIABLE output ERROR_VARIABLE errors RESULT_VARIABLE status TIMEOUT 60)
        file(WRITE "${WORK}/output" "${output}")
        set(expected_file "${WORK}/expected.in")
    else()
        execute_process(COMMAND ${environment} ${emulator} "${program}" ${arguments}
            WORKING_DIRECTORY "${folder}" INPUT_FILE "${WORK}/empty-input" OUTPUT_FILE "${WORK}/output"
            ERROR_VARIABLE errors RESULT_VARIABLE status TIMEOUT 60)
        set(expected_file "${WORK}/expected")
    endif()

    if(NOT status STREQUAL "0")
        string(APPEND failures "${label}exit status ${status}, expected 0\n")
    endif()
    # Byte for byte: file(READ) without HEX would drop the CR of a CR LF.
    file(READ "${WORK}/output" output HEX)
    file(READ "${expected_file}" expected HEX)
    if(NOT output STREQUAL expected)
        include("${CMAKE_CURRENT_FUNCTION_LIST_DIR}/first_difference.cmake")
        queue_first_difference("${expected_file}" "${WORK}/output" difference)
        string(APPEND failures "${label}standard output differs; ${difference}\n")
    endif()

    if(NOT errors STREQUAL "")
        string(APPEND failures "${label}standard error was not empty:\n${errors}\n")
    endif()
    set(failures "${failures}" PARENT_SCOPE)
endfunction()

if(CASE STREQUAL "locales")
    foreach(setting IN LISTS locale_settings)
        string(REPLACE "|" ";" variables "${setting}")
        run_and_check("${setting}: " "${CMAKE_COMMAND};-E;env;${no_locale};${variables}")
    endforeach()
elseif(CASE STREQUAL "readme")
    foreach(block IN LISTS blocks)
        string(REGEX REPLACE "^```text\n\\$ queue-trace ([^\n]*)\n.*$" "\\1" command_line "${block}")
        string(REGEX REPLACE "^```text\n[^\n]*\n(.*)```$" "\\1" expected "${block}")
        separate_arguments(arguments UNIX_COMMAND "${command_line}")
        write_expected("${expected}")
        run_and_check("queue-trace ${command_line}: " "")
    endforeach()
else()
    run_and_check("" "")
endif()
if(failures)
    message(FATAL_ERROR "FAIL [${CASE}]: ${failures}")
endif()
message(STATUS "ok [${CASE}]")
