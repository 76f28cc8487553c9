# Builds whose programs do not depend on where or when they were built, for
# release packages (QUEUE_REPRODUCIBLE, set by the package presets): no
# source or build folder in the binaries, and no link time in a Windows
# program's header.
option(QUEUE_REPRODUCIBLE "Leave build folders and times out of the programs" OFF)
if(QUEUE_REPRODUCIBLE AND NOT MSVC)
    add_compile_options(-ffile-prefix-map=${PROJECT_SOURCE_DIR}=. -ffile-prefix-map=${PROJECT_BINARY_DIR}=build)
    if(MINGW)
        add_link_options(-Wl,--no-insert-timestamp)
    endif()
endif()
