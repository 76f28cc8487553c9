# What every package of the project shares, whichever build makes it
# (packaging.cmake for the native and Windows builds, web-packaging.cmake for
# the page): its name and vendor, one top folder named like the package, a
# SHA-256 checksum file beside it in packages/, and the time every file in
# it gets.
set(QUEUE_PACKAGE_NAME circular-queue-demo)
set(CPACK_PACKAGE_NAME ${QUEUE_PACKAGE_NAME})
set(CPACK_PACKAGE_VENDOR "The circular queue demo maintainers")
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)
set(CPACK_PACKAGE_CHECKSUM SHA256)
# The packages and their checksums go to packages/ in the package folder,
# away from CPack's staging folder (_CPack_Packages/) beside it.
set(CPACK_OUTPUT_FILE_PREFIX packages)

# Reproducible packages: every file in them gets the time of the commit
# being packaged (or SOURCE_DATE_EPOCH when the environment sets it), which
# cpack reads from the environment; cmake/cpack-options.cmake puts it there.
include(${CMAKE_CURRENT_LIST_DIR}/source-date.cmake)
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_LIST_DIR}/cpack-options.cmake)
