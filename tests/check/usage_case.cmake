# Runs queue-check with a bad command line and checks that it exits with 3,
# naming what was wrong on standard error, before its usage, and writes
# nothing on standard output.
#
#   cmake -DPROGRAM=queue-check -DARGUMENTS=a|b -DMESSAGE=text -P usage_case.cmake
cmake_minimum_required(VERSION 3.25)

string(REPLACE "|" ";" arguments "${ARGUMENTS}")
execute_process(COMMAND "${CMAKE_COMMAND}" -E env --unset=LANGUAGE LANG=C LC_ALL=C "${PROGRAM}" ${arguments}
    RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE errors)
string(FIND "${errors}" "queue-check: ${MESSAGE}\nusage: queue-check " found)
if(NOT status EQUAL 3 OR NOT found EQUAL 0 OR NOT output STREQUAL "")
    message(FATAL_ERROR "queue-check ${ARGUMENTS}: exit status ${status}, standard output \"${output}\", "
        "standard error:\n${errors}\nexpected 3, nothing, and \"queue-check: ${MESSAGE}\" before the usage")
endif()
