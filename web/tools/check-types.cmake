# The test web.types: TypeScript's checker (tsc --noEmit) on the page's
# JavaScript, one project after the other, each project's errors shown:
#
#   cmake -DQUEUE_NODE=node -DTSC=.../typescript/bin/tsc
#         -DNODE_PROJECT=tsconfig.json -DPAGE_PROJECT=tsconfig.page.json -P check-types.cmake
#
# NODE_PROJECT holds the build script, the tests and the benchmark;
# PAGE_PROJECT the page's modules. Any error fails, "No inputs were found"
# (TS18003) too: a project whose include names no file checks nothing, and
# that is no pass.
foreach(name IN ITEMS QUEUE_NODE TSC NODE_PROJECT PAGE_PROJECT)
    if(NOT DEFINED ${name})
        message(FATAL_ERROR "check-types.cmake: -D${name}=... is missing")
    endif()
endforeach()

set(failed "")
foreach(project IN ITEMS ${NODE_PROJECT} ${PAGE_PROJECT})
    execute_process(
        COMMAND ${QUEUE_NODE} ${TSC} --project ${project} --pretty false
        RESULT_VARIABLE status
        OUTPUT_VARIABLE output
        ERROR_VARIABLE output)
    string(STRIP "${output}" output)
    if(status EQUAL 0)
        message(STATUS "tsc --project ${project}: no errors")
    else()
        message("tsc --project ${project}:\n${output}")
        list(APPEND failed ${project})
    endif()
endforeach()
if(failed)
    message(FATAL_ERROR "type errors in: ${failed}")
endif()
