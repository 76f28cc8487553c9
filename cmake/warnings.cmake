# Compiler warnings, as the interface target project::warnings that every
# target of the project links. Turning them into errors is left to
# CMAKE_COMPILE_WARNING_AS_ERROR (set by the ci preset).
add_library(project_warnings INTERFACE)
add_library(project::warnings ALIAS project_warnings)
target_compile_options(project_warnings INTERFACE
    $<$<CXX_COMPILER_ID:MSVC>:/W4 /permissive->
    $<$<NOT:$<CXX_COMPILER_ID:MSVC>>:-Wall -Wextra -Wpedantic -Wconversion -Wshadow>)
