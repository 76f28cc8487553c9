# Gives a Windows program a version resource: the product name, its own
# description, and file and product version from the project's version,
# which Explorer shows in the program's Properties. Nothing elsewhere.
if(WIN32)
    enable_language(RC)
endif()

function(queue_add_version_resource target description)
    if(NOT WIN32)
        return()
    endif()
    set(QUEUE_RESOURCE_NAME ${target})
    set(QUEUE_RESOURCE_DESCRIPTION "${description}")
    set(resource ${CMAKE_CURRENT_BINARY_DIR}/${target}-version.rc)
    configure_file(${PROJECT_SOURCE_DIR}/cmake/version.rc.in ${resource} @ONLY)
    target_sources(${target} PRIVATE ${resource})
endfunction()
