# Runs the harness, built with this project's queue, on two histories and
# checks every marker it writes and the report of the print between them.
#
#   cmake -DHARNESS=program -DWORK=folder -P harness_case.cmake
cmake_minimum_required(VERSION 3.25)

file(MAKE_DIRECTORY "${WORK}")
file(WRITE "${WORK}/histories" "2 put 1 put 2 put 3 get print\n1 get\n")
execute_process(COMMAND "${HARNESS}" "${WORK}/histories" 1000 RESULT_VARIABLE status OUTPUT_VARIABLE output)
string(ASCII 30 mark)
set(expected "${mark}H 0\n${mark}C\n${mark}P 1\n${mark}P 1\n${mark}P 0\n${mark}G 1 1\n")
string(APPEND expected "Obsahuje 1 objektu (volnych 1)\n1\n2\n${mark}R\n${mark}D\n")
string(APPEND expected "${mark}H 1\n${mark}C\n${mark}G 0 0\n${mark}D\n${mark}Z\n")
if(NOT status EQUAL 0 OR NOT output STREQUAL expected)
    string(REPLACE "${mark}" "^" shown "${output}")
    string(REPLACE "${mark}" "^" wanted "${expected}")
    message(FATAL_ERROR "the harness ended with ${status} and wrote\n${shown}\nwhere it should write\n${wanted}")
endif()
