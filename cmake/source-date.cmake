# The time every file in a package gets: SOURCE_DATE_EPOCH when the
# environment sets it, otherwise the time of the commit being packaged, in
# CPACK_QUEUE_SOURCE_DATE_EPOCH (which cmake/cpack-options.cmake reads).
if(DEFINED ENV{SOURCE_DATE_EPOCH})
    set(CPACK_QUEUE_SOURCE_DATE_EPOCH "$ENV{SOURCE_DATE_EPOCH}")
else()
    find_package(Git QUIET)
    if(Git_FOUND)
        execute_process(COMMAND ${GIT_EXECUTABLE} log -1 --format=%ct
            WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
            OUTPUT_VARIABLE CPACK_QUEUE_SOURCE_DATE_EPOCH OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
    endif()
endif()
