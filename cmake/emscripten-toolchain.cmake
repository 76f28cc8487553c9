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
