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
