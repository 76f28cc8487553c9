# web.lighthouse: Lighthouse's audit of the page as a phone and as a desktop
# (lighthouse.test.mjs), a browser test like those of CMakeLists.txt beside
# this file, which includes it: run from its copy in the build folder beside
# the tests' node_modules, where Lighthouse is installed with them (pinned in
# package-lock.json), and on what web.up-to-date has built. Its label,
# lighthouse, lets a run leave it out (ctest -LE lighthouse). Its reports,
# with every audit, go to build/web/lighthouse.
add_custom_command(
    OUTPUT ${test_dir}/lighthouse.test.mjs
    COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_CURRENT_SOURCE_DIR}/lighthouse.test.mjs ${test_dir}/lighthouse.test.mjs
    DEPENDS lighthouse.test.mjs
    VERBATIM)
add_custom_target(web-lighthouse-file ALL DEPENDS ${test_dir}/lighthouse.test.mjs)
add_dependencies(web-test-inputs web-lighthouse-file)

add_test(NAME web.lighthouse
    COMMAND ${QUEUE_NODE} --test ${test_dir}/lighthouse.test.mjs
    WORKING_DIRECTORY ${test_dir})
set_tests_properties(web.lighthouse PROPERTIES
    TIMEOUT 300
    LABELS lighthouse
    FIXTURES_REQUIRED page-built
    ENVIRONMENT "${test_environment};QUEUE_LIGHTHOUSE=${PROJECT_BINARY_DIR}/lighthouse")
