# Checks that the page's engine links queue-trace's parser but none of its
# English messages, which only queue-trace writes:
#
#   cmake -DENGINE=a|b|... -DTRACE=file -P engine_messages.cmake
#
# ENGINE is every file the engine is linked from (its objects and the static
# libraries it links); none of them may hold a piece of a message. TRACE is
# the queue-trace program, which must hold every piece, so that the check is
# seen to find them where they are.
cmake_minimum_required(VERSION 3.25)

# Pieces of the messages, each written in the code as one literal (plain
# words, so that each is its own regular expression).
set(pieces "unknown operation " "unknown option " " needs a number: ")

# Whether FILE holds the text PIECE.
function(holds file piece out)
    file(STRINGS "${file}" found REGEX "${piece}")
    if(found)
        set(${out} TRUE PARENT_SCOPE)
    else()
        set(${out} FALSE PARENT_SCOPE)
    endif()
endfunction()

string(REPLACE "|" ";" engine "${ENGINE}")
if(NOT engine)
    message(FATAL_ERROR "no file of the engine given")
endif()
set(missing FALSE)
set(linked FALSE)
foreach(piece IN LISTS pieces)
    holds("${TRACE}" "${piece}" found)
    if(NOT found)
        message(NOTICE "queue-trace, ${TRACE}, does not hold \"${piece}\"")
        set(missing TRUE)
    endif()
    foreach(file IN LISTS engine)
        holds("${file}" "${piece}" found)
        if(found)
            message(NOTICE "the page's engine links ${file}, which holds \"${piece}\"")
            set(linked TRUE)
        endif()
    endforeach()
endforeach()
if(linked)
    message(FATAL_ERROR "the page's engine links queue-trace's messages")
endif()
if(missing)
    message(FATAL_ERROR "a piece of a message that this check looks for is no longer in queue-trace: the message "
        "changed, so write its piece as it is now in `pieces` in ${CMAKE_CURRENT_LIST_FILE}")
endif()
