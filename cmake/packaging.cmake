# Where `cmake --install` puts what users get, and the packages CPack makes
# of it: a Debian package and a .tar.gz of a native build, a .zip of a
# Windows build, each with a SHA-256 checksum file beside it.

# Linux: bin/ and share/doc/<package>/. Windows: one flat folder, the
# programs beside a README that Notepad shows (CR LF line ends).
set(QUEUE_PACKAGE_NAME circular-queue-demo)
if(WIN32)
    set(QUEUE_INSTALL_BINDIR .)
    set(QUEUE_INSTALL_DOCDIR .)
else()
    set(QUEUE_INSTALL_BINDIR bin)
    set(QUEUE_INSTALL_DOCDIR share/doc/${QUEUE_PACKAGE_NAME})
endif()

# The README and the changelog, as they are or, for Windows, as .txt with CR
# LF line ends. Configuring again after either changes regenerates them.
foreach(document IN ITEMS README CHANGELOG)
    set(source ${PROJECT_SOURCE_DIR}/${document}.md)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${source})
    if(WIN32)
        file(READ ${source} text)
        string(REPLACE "\r\n" "\n" text "${text}")
        string(REPLACE "\n" "\r\n" text "${text}")
        file(WRITE ${PROJECT_BINARY_DIR}/${document}.txt "${text}")
        install(FILES ${PROJECT_BINARY_DIR}/${document}.txt DESTINATION ${QUEUE_INSTALL_DOCDIR})
    else()
        install(FILES ${source} DESTINATION ${QUEUE_INSTALL_DOCDIR})
    endif()
endforeach()

set(CPACK_PACKAGE_NAME ${QUEUE_PACKAGE_NAME})
set(CPACK_PACKAGE_VENDOR "The circular queue demo maintainers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
set(CPACK_PACKAGE_CHECKSUM SHA256)
set(CPACK_STRIP_FILES ON)
if(WIN32)
    set(CPACK_GENERATOR ZIP)
    set(CPACK_PACKAGE_FILE_NAME ${QUEUE_PACKAGE_NAME}-${PROJECT_VERSION}-windows-x86_64)
    # The zip holds one folder named like the package.
    set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)
else()
    set(CPACK_GENERATOR DEB TGZ)
    set(CPACK_PACKAGE_FILE_NAME ${QUEUE_PACKAGE_NAME}-${PROJECT_VERSION}-linux-${CMAKE_SYSTEM_PROCESSOR})
    set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)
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
operations given on the command line, or for operations typed one per line.")

# Reproducible packages: every file in them gets the time of the commit
# being packaged (or SOURCE_DATE_EPOCH when the environment sets it), which
# cpack reads from the environment; cmake/cpack-options.cmake puts it there.
include(${CMAKE_CURRENT_LIST_DIR}/source-date.cmake)
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_LIST_DIR}/cpack-options.cmake)

include(CPack)
