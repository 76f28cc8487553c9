# Read by cpack before it writes any package: the time every file in the
# packages gets, so that packing the same commit twice gives the same bytes.
if(CPACK_QUEUE_SOURCE_DATE_EPOCH MATCHES "^[0-9]+$")
    set(ENV{SOURCE_DATE_EPOCH} "${CPACK_QUEUE_SOURCE_DATE_EPOCH}")
endif()

# The Debian package installs under /usr; the archive holds bin/ and share/
# directly in its top folder.
if(CPACK_GENERATOR STREQUAL "TGZ")
    set(CPACK_PACKAGING_INSTALL_PREFIX "")
endif()

# A native build's two packages share the common install component and
# differ in one: the Debian package adds its copyright file and Debian
# changelog (component debian), the archive LICENSE.txt (component archive).
if(CPACK_GENERATOR STREQUAL "DEB" OR CPACK_GENERATOR STREQUAL "TGZ")
    list(GET CPACK_INSTALL_CMAKE_PROJECTS 0 queue_build_dir)
    list(GET CPACK_INSTALL_CMAKE_PROJECTS 1 queue_project)
    if(CPACK_GENERATOR STREQUAL "DEB")
        set(queue_own_component debian)
    else()
        set(queue_own_component archive)
    endif()
    set(CPACK_INSTALL_CMAKE_PROJECTS
        "${queue_build_dir};${queue_project};${CPACK_QUEUE_COMMON_COMPONENT};/"
        "${queue_build_dir};${queue_project};${queue_own_component};/")
endif()
