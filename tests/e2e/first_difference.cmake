# Describes where two files of output first differ, for a person to read:
# the number of the first line that is not the same, and that line as
# expected and as it was, every byte that is not printable ASCII shown
# visibly (\r, \n, \t, \xNN), so that a CR LF against a LF shows. The caller
# has already found, byte for byte, that the files differ.
#
# From a CMake script: include() this file, then
#   queue_first_difference(EXPECTED_FILE ACTUAL_FILE OUTPUT_VARIABLE)
# From a shell script (it prints the description and exits 0):
#   cmake -DEXPECTED=file -DACTUAL=file -P first_difference.cmake

# The lines of FILE into OUTPUT_VARIABLE, each as the hex of its bytes with
# a blank after every byte, its line end included. The split is on the hex
# "0a " of a whole byte: no other pair of the blank-separated hex reads so.
function(queue_hex_lines file output_variable)
    file(READ "${file}" hex HEX)
    string(REGEX REPLACE "(..)" "\\1 " hex "${hex}")
    string(REPLACE "0a " "0a ;" hex "${hex}")
    string(REGEX REPLACE ";$" "" hex "${hex}")
    set(${output_variable} "${hex}" PARENT_SCOPE)
endfunction()

# The bytes of a line given as blank-separated hex, in double quotes, with
# printable ASCII as itself (a quote and a backslash escaped) and every
# other byte escaped.
function(queue_visible_line hex output_variable)
    set(named_0a "\\n")
    set(named_0d "\\r")
    set(named_09 "\\t")
    set(visible "")
    string(STRIP "${hex}" hex)
    string(REPLACE " " ";" bytes "${hex}")
    foreach(byte IN LISTS bytes)
        math(EXPR code "0x${byte}")
        if(DEFINED named_${byte})
            string(APPEND visible "${named_${byte}}")
        elseif(code EQUAL 34 OR code EQUAL 92)
            string(ASCII ${code} character)
            string(APPEND visible "\\${character}")
        elseif(code GREATER_EQUAL 32 AND code LESS 127)
            string(ASCII ${code} character)
            string(APPEND visible "${character}")
        else()
            string(APPEND visible "\\x${byte}")
        endif()
    endforeach()
    set(${output_variable} "\"${visible}\"" PARENT_SCOPE)
endfunction()

# Line NUMBER (from 1) of LINES, visibly, or what there is instead.
function(queue_visible_line_of lines number output_variable)
    list(LENGTH lines count)
    if(count EQUAL 0)
        set(${output_variable} "no line ${number}: nothing at all" PARENT_SCOPE)
    elseif(number GREATER count)
        set(${output_variable} "no line ${number}: it ends after line ${count}" PARENT_SCOPE)
    else()
        math(EXPR index "${number} - 1")
        list(GET lines ${index} line)
        queue_visible_line("${line}" visible)
        set(${output_variable} "${visible}" PARENT_SCOPE)
    endif()
endfunction()

function(queue_first_difference expected_file actual_file output_variable)
    queue_hex_lines("${expected_file}" expected)
    queue_hex_lines("${actual_file}" actual)
    list(LENGTH expected expected_count)
    list(LENGTH actual actual_count)
    set(number 1)
    while(number LESS_EQUAL expected_count OR number LESS_EQUAL actual_count)
        math(EXPR index "${number} - 1")
        set(expected_line "")
        set(actual_line "")
        if(number LESS_EQUAL expected_count)
            list(GET expected ${index} expected_line)
        endif()
        if(number LESS_EQUAL actual_count)
            list(GET actual ${index} actual_line)
        endif()
        if(NOT expected_line STREQUAL actual_line)
            break()
        endif()
        math(EXPR number "${number} + 1")
    endwhile()
    queue_visible_line_of("${expected}" ${number} expected_line)
    queue_visible_line_of("${actual}" ${number} actual_line)
    set(${output_variable} "first difference at line ${number}:\n  expected: ${expected_line}\n  actual:   ${actual_line}"
        PARENT_SCOPE)
endfunction()

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
    queue_first_difference("${EXPECTED}" "${ACTUAL}" difference)
    message("${difference}")
endif()
