# Debug information that every tool of the project can read: clang 14
# writes DWARF 5, which valgrind 3.19 (the memcheck tests) cannot read;
# version 4 serves both.
if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang" AND NOT CMAKE_CROSSCOMPILING)
    add_compile_options($<$<CONFIG:Debug,RelWithDebInfo>:-gdwarf-4>)
endif()
