# The web preset's toolchain: Debian's emscripten, whose own toolchain file
# this reads. Without emscripten, configuring stops and names the package,
# rather than with CMake's "Could not find toolchain file".
set(QUEUE_EMSCRIPTEN_TOOLCHAIN /usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake
    CACHE FILEPATH "The toolchain file of emscripten")
if(NOT EXISTS "${QUEUE_EMSCRIPTEN_TOOLCHAIN}")
    message(FATAL_ERROR "The web preset needs Debian's emscripten (apt-get install emscripten): "
        "there is no ${QUEUE_EMSCRIPTEN_TOOLCHAIN}. Its tests need chromium, fonts-dejavu-core and Node.js with npm.")
endif()
include("${QUEUE_EMSCRIPTEN_TOOLCHAIN}")

# emscripten's optimizer, which runs at every link, needs Debian's
# JavaScript packages (acorn) on Node.js's path. Every link is given it
# here, so that a build or a test after any edit works from any shell, not
# only under the web preset's environment.
set(QUEUE_NODE_PATH /usr/share/nodejs CACHE PATH "Where Node.js finds the packages emscripten's tools need")
set(CMAKE_C_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env NODE_PATH=${QUEUE_NODE_PATH})
set(CMAKE_CXX_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env NODE_PATH=${QUEUE_NODE_PATH})
