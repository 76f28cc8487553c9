# Where `cmake --install` puts what users get, and the packages CPack makes
# of it: a Debian package and a .tar.gz of a native build, a .zip of a
# Windows build, each with a SHA-256 checksum file beside it.

include(${CMAKE_CURRENT_LIST_DIR}/package-identity.cmake)

# Linux: bin/, share/doc/<package>/, share/man/ (man1/ and LANGUAGE/man1/)
# and the catalogues of queue-trace's messages in share/locale/
# (translations.cmake). Windows: one flat folder, the programs beside a
# README that Notepad shows (CR LF line ends).
if(WIN32)
    set(QUEUE_INSTALL_BINDIR .)
    set(QUEUE_INSTALL_DOCDIR .)
else()
    set(QUEUE_INSTALL_BINDIR bin)
    set(QUEUE_INSTALL_DOCDIR share/doc/${QUEUE_PACKAGE_NAME})
    set(QUEUE_INSTALL_MANDIR share/man)
endif()

# Writes CONTENT to FILE unless FILE holds it already, so that what depends
# on FILE is not rebuilt after every configure.
function(queue_write_file file content)
    if(EXISTS ${file})
        file(READ ${file} old)
        if(old STREQUAL content)
            return()
        endif()
    endif()
    file(WRITE ${file} "${content}")
endfunction()

# Installs the text file SOURCE as NAME:
#   queue_install_text(SOURCE NAME DESTINATION DIR [CRLF] [COMPONENT COMPONENT])
# with LF line ends, or CR LF ones with CRLF. Configuring again after SOURCE
# changes regenerates the copy.
function(queue_install_text source name)
    cmake_parse_arguments(PARSE_ARGV 2 arg "CRLF" "DESTINATION;COMPONENT" "")
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${source})
    file(READ ${source} text)
    string(REPLACE "\r\n" "\n" text "${text}")
    if(arg_CRLF)
        string(REPLACE "\n" "\r\n" text "${text}")
    endif()
    set(copy ${PROJECT_BINARY_DIR}/installed-text/${name})
    queue_write_file(${copy} "${text}")
    if(arg_COMPONENT)
        install(FILES ${copy} DESTINATION ${arg_DESTINATION} COMPONENT ${arg_COMPONENT})
    else()
        install(FILES ${copy} DESTINATION ${arg_DESTINATION})
    endif()
endfunction()

# Installs the licence, LICENSE at the project's root, as LICENSE.txt; takes
# the arguments of queue_install_text after its NAME.
function(queue_install_license)
    queue_install_text(${PROJECT_SOURCE_DIR}/LICENSE LICENSE.txt ${ARGN})
endfunction()

# The README and the changelog: as they are or, for Windows, as .txt with CR
# LF line ends.
foreach(document IN ITEMS README CHANGELOG)
    if(WIN32)
        queue_install_text(${PROJECT_SOURCE_DIR}/${document}.md ${document}.txt CRLF DESTINATION ${QUEUE_INSTALL_DOCDIR})
    else()
        queue_install_text(${PROJECT_SOURCE_DIR}/${document}.md ${document}.md DESTINATION ${QUEUE_INSTALL_DOCDIR})
    endif()
endforeach()

# The licence: LICENSE.txt in the Windows zip and in the .tar.gz; the Debian
# package carries it in its own copyright file instead (debian-package.cmake),
# so on Linux LICENSE.txt is a component that only the archive takes.
if(WIN32)
    queue_install_license(DESTINATION ${QUEUE_INSTALL_DOCDIR} CRLF)
else()
    queue_install_license(DESTINATION ${QUEUE_INSTALL_DOCDIR} COMPONENT archive)
endif()
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)

set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
set(CPACK_STRIP_FILES ON)
if(WIN32)
    set(CPACK_GENERATOR ZIP)
    set(CPACK_PACKAGE_FILE_NAME ${QUEUE_PACKAGE_NAME}-${PROJECT_VERSION}-windows-x86_64)
else()
    set(CPACK_GENERATOR DEB TGZ)
    set(CPACK_PACKAGE_FILE_NAME ${QUEUE_PACKAGE_NAME}-${PROJECT_VERSION}-linux-${CMAKE_SYSTEM_PROCESSOR})
    set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
endif()

# The Debian package: its name, file name and shared-library dependencies
# follow Debian's rules (dpkg-shlibdeps, from dpkg-dev, computes Depends).
set(QUEUE_PACKAGE_MAINTAINER "Circular queue demo maintainers <maintainers@users.noreply.c-seed-01d494b6.example>"
    CACHE STRING "The Maintainer field of the Debian package")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${QUEUE_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The long description; CPack puts the summary above it.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "queue-demo runs a fixed script on a bounded first-in first-out queue of
integers kept in a fixed array used as a ring: it reports the queue empty,
fills it past its capacity, lists it, empties it past its end, reports every
step in Czech and waits for one key.

queue-trace shows the ring after every operation (the slots, the oldest and
newest positions and the count) for the demonstration's script, for
operations given on the command line, or for operations typed one per line.

queue-check compiles a learner's own CircularQueue with a C++ compiler and
checks it against this queue over every short history and long random ones,
showing the shortest history that differs with both rings side by side.")
# queue-check compiles the learner's queue: it needs a C++ compiler.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "g++ | clang")

# The install component of everything installed without one: both packages
# of a native build take it, and each adds its own (cpack-options.cmake).
if(CMAKE_INSTALL_DEFAULT_COMPONENT_NAME)
    set(CPACK_QUEUE_COMMON_COMPONENT ${CMAKE_INSTALL_DEFAULT_COMPONENT_NAME})
else()
    set(CPACK_QUEUE_COMMON_COMPONENT Unspecified)
endif()

if(NOT WIN32)
    # A stripped install also drops each program's .comment section, the
    # compilers' version notes, which the program does not need (Debian's own
    # packaging tools drop it as well). The step is deferred to the end of the
    # top-level CMakeLists.txt, so that it comes after every program's own
    # install rule.
    function(queue_install_without_comments)
        install(CODE "set(queue_objcopy \"${CMAKE_OBJCOPY}\")
set(queue_bindir \"${QUEUE_INSTALL_BINDIR}\")")
        install(CODE [[
if(CMAKE_INSTALL_DO_STRIP)
    file(GLOB queue_programs "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/${queue_bindir}/*")
    foreach(program IN LISTS queue_programs)
        execute_process(COMMAND "${queue_objcopy}" --remove-section=.comment "${program}" COMMAND_ERROR_IS_FATAL ANY)
    endforeach()
endif()
]])
    endfunction()
    if(CMAKE_OBJCOPY)
        cmake_language(DEFER CALL queue_install_without_comments)
    endif()

    # Compresses SOURCE as man and Debian expect, at build time, into
    # OUTPUT_VARIABLE's file, SOURCE's name with .gz in a folder gzip/ beside
    # SOURCE (so that pages of one name in two languages stay apart): gzip
    # -9n, so that the header holds neither the file's name nor its time.
    find_program(QUEUE_GZIP gzip REQUIRED)
    function(queue_gzip source output_variable)
        get_filename_component(name ${source} NAME)
        get_filename_component(folder ${source} DIRECTORY)
        set(folder ${folder}/gzip)
        add_custom_command(OUTPUT ${folder}/${name}.gz
            COMMAND ${CMAKE_COMMAND} -E make_directory ${folder}
            COMMAND ${CMAKE_COMMAND} -E copy ${source} ${folder}/${name}
            COMMAND ${QUEUE_GZIP} -9nf ${folder}/${name}
            DEPENDS ${source} VERBATIM)
        set(${output_variable} ${folder}/${name}.gz PARENT_SCOPE)
    endfunction()
    include(${CMAKE_CURRENT_LIST_DIR}/debian-package.cmake)
endif()

include(CPack)
