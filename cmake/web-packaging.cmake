# The browser build's package: circular-queue-demo-VERSION-web.zip, one
# folder with the page (web/CMakeLists.txt installs it as the component
# `page`) and its checksum file beside it. The programs that the other
# folders install are WebAssembly here and stay out of the package.
set(QUEUE_PACKAGE_NAME circular-queue-demo)
set(QUEUE_INSTALL_BINDIR bin)
set(QUEUE_INSTALL_DOCDIR .)

set(CPACK_PACKAGE_NAME ${QUEUE_PACKAGE_NAME})
set(CPACK_PACKAGE_VENDOR "The circular queue demo maintainers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}: the page for the browser")
set(CPACK_PACKAGE_CHECKSUM SHA256)
# The package and its checksum go to packages/ in the build folder.
set(CPACK_OUTPUT_FILE_PREFIX packages)
set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_FILE_NAME ${QUEUE_PACKAGE_NAME}-${PROJECT_VERSION}-web)
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)
set(CPACK_COMPONENT_INCLUDE_TOPLEVEL_DIRECTORY ON)
set(CPACK_ARCHIVE_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL page)
set(CPACK_COMPONENTS_GROUPING ALL_COMPONENTS_IN_ONE)

# Reproducible like the other packages: every file gets the time of the
# commit (or SOURCE_DATE_EPOCH), which cmake/cpack-options.cmake hands to cpack.
include(${CMAKE_CURRENT_LIST_DIR}/source-date.cmake)
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_LIST_DIR}/cpack-options.cmake)

include(CPack)
