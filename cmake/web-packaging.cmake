# The browser build's package: circular-queue-demo-VERSION-web.zip, one
# folder with the page (web/CMakeLists.txt installs it as the component
# `page`) and its checksum file beside it. The programs that the other
# folders install are WebAssembly here and stay out of the package.
include(${CMAKE_CURRENT_LIST_DIR}/package-identity.cmake)
set(QUEUE_INSTALL_BINDIR bin)
set(QUEUE_INSTALL_DOCDIR .)

set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}: the page for the browser")
set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_FILE_NAME ${QUEUE_PACKAGE_NAME}-${PROJECT_VERSION}-web)
set(CPACK_COMPONENT_INCLUDE_TOPLEVEL_DIRECTORY ON)
set(CPACK_ARCHIVE_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL page)
set(CPACK_COMPONENTS_GROUPING ALL_COMPONENTS_IN_ONE)

include(CPack)
