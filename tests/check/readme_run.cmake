# The README's run of queue-check is what queue-check prints: the command
# after "$ queue-check" in the README's text block, run from the project's
# folder in the C locale, must print the block's lines (the compiler's name
# aside, which is the build's).
#
#   cmake -DPROGRAM=queue-check -DREADME=README.md -DSOURCE_DIR=folder -DWORK=folder -P readme_run.cmake
cmake_minimum_required(VERSION 3.25)

file(READ "${README}" readme)
if(NOT readme MATCHES "\n\\$ queue-check ([^\n]*)\n([^`]*)```")
    message(FATAL_ERROR "${README} shows no run of queue-check (a line \"$ queue-check ...\" in a text block)")
endif()
separate_arguments(arguments UNIX_COMMAND "${CMAKE_MATCH_1}")
set(shown "${CMAKE_MATCH_2}")
execute_process(COMMAND "${CMAKE_COMMAND}" -E env --unset=LANGUAGE LANG=C LC_ALL=C "${PROGRAM}" ${arguments}
    WORKING_DIRECTORY "${SOURCE_DIR}" OUTPUT_VARIABLE printed)
# The sentence of the build, wrapped after the compiler's name, is the
# build's own.
foreach(text IN ITEMS shown printed)
    string(REGEX REPLACE "^Built with [^.]*\\.\n" "Built with the build's compiler.\n" ${text} "${${text}}")
endforeach()
if(NOT shown STREQUAL printed)
    file(MAKE_DIRECTORY "${WORK}")
    file(WRITE "${WORK}/shown" "${shown}")
    file(WRITE "${WORK}/printed" "${printed}")
    include("${SOURCE_DIR}/tests/e2e/first_difference.cmake")
    queue_first_difference("${WORK}/shown" "${WORK}/printed" difference)
    message(FATAL_ERROR "the README's run of queue-check is not what it prints: ${difference}")
endif()
