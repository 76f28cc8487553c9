# Shows that the build's check of a catalogue (po/check_catalogue.cmake)
# stops at each kind of fault: it runs the check on the catalogue itself,
# which must pass, then on broken copies of it, each of which must fail for
# its own reason and leave no compiled catalogue behind.
#
#   cmake -DMSGFMT=msgfmt -DMSGCMP=msgcmp -DCATALOGUE=cs.po -DTEMPLATE=queue-trace.pot
#         -DCHECK=check_catalogue.cmake -DWORK=folder -P broken_catalogues.cmake
cmake_minimum_required(VERSION 3.25)

file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
file(READ "${CATALOGUE}" catalogue)

# The catalogue's first message after its header: where it starts and ends
# (the blank lines round it), so that a copy can break that one message.
string(FIND "${catalogue}" "\n\n" first_start)
math(EXPR first_start "${first_start} + 2")
string(SUBSTRING "${catalogue}" ${first_start} -1 rest)
string(FIND "${rest}" "\n\n" first_length)
string(SUBSTRING "${rest}" 0 ${first_length} first_message)
if(NOT first_message MATCHES "\n#, c-format\n.*\nmsgstr \"[^\"\n]+\"$")
    message(FATAL_ERROR "the first message of ${CATALOGUE} is not a translated one-line C format:\n${first_message}")
endif()

# Writes the catalogue with its first message replaced by REPLACEMENT into
# the copy NAME.po.
function(broken_copy name replacement)
    string(SUBSTRING "${catalogue}" 0 ${first_start} before)
    string(SUBSTRING "${rest}" ${first_length} -1 after)
    file(WRITE "${WORK}/${name}.po" "${before}${replacement}${after}")
endfunction()

string(REGEX REPLACE "\nmsgstr \"[^\"\n]+\"$" "\nmsgstr \"\"" untranslated "${first_message}")
broken_copy(untranslated "${untranslated}")
# Marked fuzzy, as msgmerge marks a message whose text has changed.
string(REPLACE "\n#, c-format\n" "\n#, fuzzy, c-format\n" fuzzy "${first_message}")
broken_copy(fuzzy "${fuzzy}")
broken_copy(missing "# the first message left out")
# A translation with a directive that its message lacks.
string(REGEX REPLACE "\"$" " %d\"" extra_directive "${first_message}")
broken_copy(extra-directive "${extra_directive}")
# A header whose plural forms are not an expression.
string(REPLACE "Plural-Forms: nplurals=" "Plural-Forms: nplurals=x" bad_plural "${catalogue}")
file(WRITE "${WORK}/bad-plural-forms.po" "${bad_plural}")

# Runs the check on CATALOGUE_FILE; sets PASSED and OUTPUT.
function(run_check catalogue_file)
    set(compiled "${WORK}/compiled/queue-trace.mo")
    execute_process(COMMAND "${CMAKE_COMMAND}" -DMSGFMT=${MSGFMT} -DMSGCMP=${MSGCMP} -DCATALOGUE=${catalogue_file}
            -DTEMPLATE=${TEMPLATE} -DOUTPUT=${compiled} -P "${CHECK}"
        RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE errors)
    # The output as one line: message() wraps what it says.
    string(REGEX REPLACE "[ \n]+" " " output "${output}${errors}")
    set(output "${output}" PARENT_SCOPE)
    if(status EQUAL 0 AND EXISTS "${compiled}")
        set(passed TRUE PARENT_SCOPE)
    else()
        set(passed FALSE PARENT_SCOPE)
    endif()
    if(NOT status EQUAL 0 AND EXISTS "${compiled}")
        set(output "a compiled catalogue was left behind; ${output}" PARENT_SCOPE)
        set(passed TRUE PARENT_SCOPE)
    endif()
endfunction()

set(failures "")
run_check("${CATALOGUE}")
if(NOT passed)
    string(APPEND failures "the catalogue itself does not pass: ${output}\n")
endif()
# Each broken copy and a word of the reason that the check must give.
set(copies untranslated fuzzy missing extra-directive bad-plural-forms)
set(reasons "not translated yet" "not translated yet" "lacks messages" "msgfmt --check" "msgfmt --check")
foreach(copy reason IN ZIP_LISTS copies reasons)
    run_check("${WORK}/${copy}.po")
    if(passed)
        string(APPEND failures "the copy with a fault (${copy}) passes: ${output}\n")
    elseif(NOT output MATCHES "${reason}")
        string(APPEND failures "the copy with a fault (${copy}) fails, but not saying \"${reason}\": ${output}\n")
    endif()
endforeach()
if(failures)
    message(FATAL_ERROR "FAIL [translations]: ${failures}")
endif()
message(STATUS "ok [translations]: the check passes the catalogue and stops each of: ${copies}")
