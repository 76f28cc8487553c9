# Checks one catalogue of queue-trace's messages and compiles it: msgfmt
# --check (the header, the plural forms, and every translation's directives
# those of its message), no message untranslated or fuzzy (msgfmt's
# --statistics), and every message of the template in it (msgcmp). Any
# failure stops the build, naming the catalogue and what to do, and leaves
# no compiled catalogue behind.
#
#   cmake -DMSGFMT=msgfmt -DMSGCMP=msgcmp -DCATALOGUE=LANGUAGE.po
#         -DTEMPLATE=queue-trace.pot -DOUTPUT=queue-trace.mo -P check_catalogue.cmake
cmake_minimum_required(VERSION 3.25)

file(REMOVE "${OUTPUT}")
get_filename_component(folder "${OUTPUT}" DIRECTORY)
file(MAKE_DIRECTORY "${folder}")
set(compiled "${OUTPUT}.new")

execute_process(COMMAND "${MSGFMT}" --check --statistics --output-file=${compiled} "${CATALOGUE}"
    RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE report)
string(STRIP "${report}" report)
if(NOT status EQUAL 0)
    file(REMOVE "${compiled}")
    message(FATAL_ERROR "${CATALOGUE} does not pass msgfmt --check:\n${report}")
endif()
if(report MATCHES "fuzzy|untranslated")
    file(REMOVE "${compiled}")
    message(FATAL_ERROR "${CATALOGUE} has messages that are not translated yet (${report}): "
        "translate each one with an empty msgstr and, once its translation is right, remove its \"fuzzy\" mark")
endif()

execute_process(COMMAND "${MSGCMP}" "${CATALOGUE}" "${TEMPLATE}"
    RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE missing)
if(NOT status EQUAL 0)
    file(REMOVE "${compiled}")
    message(FATAL_ERROR "${CATALOGUE} lacks messages of ${TEMPLATE}: merge the template into it with the target "
        "update-translations, then translate them:\n${missing}")
endif()

file(RENAME "${compiled}" "${OUTPUT}")
message(STATUS "${CATALOGUE}: ${report}")
