#!/usr/bin/env bash
# Unpacks the .tar.gz into an empty folder and runs both programs from
# there: queue-demo must print the exact transcript, queue-trace must speak
# Czech under cs_CZ.UTF-8 from the catalogue beside it and English otherwise.
# The licence must be in LICENSE.txt, and man must find and render both
# manual pages there, in English and in Czech. Needs the locale cs_CZ.UTF-8.
#
#   check_tgz.sh ARCHIVE.tar.gz EXPECTED_TRANSCRIPT
set -euo pipefail
archive=$1
expected=$2
check=tgz
# shellcheck source=check_support.sh
source "$(dirname "${BASH_SOURCE[0]}")/check_support.sh"

mkdir "$work/unpacked"
tar -xzf "$archive" -C "$work/unpacked"
top=$(find "$work/unpacked" -mindepth 1 -maxdepth 1)
[ "$(echo "$top" | wc -l)" -eq 1 ] || fail "not one top-level folder"
[ -f "$top/share/doc/circular-queue-demo/README.md" ] || fail "no README"
cmp -s "$license" "$top/share/doc/circular-queue-demo/LICENSE.txt" || fail "no LICENSE.txt holding LICENSE"
require_czech_locale
# The pages in each language's folder, found there by man in that language.
for language in en cs; do
    if [ $language = en ]; then folder=man1 locale=C; else folder=$language/man1 locale=cs_CZ.UTF-8; fi
    for program in queue-demo queue-trace queue-check; do
        page=$top/share/man/$folder/$program.1.gz
        [ "$(MANPATH=$top/share/man LANGUAGE='' LC_ALL=$locale man -w "$program")" = "$page" ] ||
            fail "man does not find $program's page in share/man/$folder under $locale"
    done
    bash "$(dirname "${BASH_SOURCE[0]}")/check_manual_page.sh" --language $language \
        "$top/share/man/$folder/queue-demo.1.gz" >/dev/null || fail "queue-demo's page ($language) does not pass its check"
    bash "$(dirname "${BASH_SOURCE[0]}")/check_manual_page.sh" --language $language \
        "$top/share/man/$folder/queue-trace.1.gz" "$top/bin/queue-trace" >/dev/null ||
        fail "queue-trace's page ($language) does not pass its check"
    bash "$(dirname "${BASH_SOURCE[0]}")/check_manual_page.sh" --language $language \
        "$top/share/man/$folder/queue-check.1.gz" "$top/bin/queue-check" >/dev/null ||
        fail "queue-check's page ($language) does not pass its check"
done
(cd "$top" && env PATH=/usr/bin:/bin bin/queue-demo </dev/null >"$work/out") || fail "queue-demo did not run"
cmp -s "$expected" "$work/out" || fail "queue-demo's output differs from the transcript"
"$top/bin/queue-trace" 2 put 1 get >/dev/null || fail "queue-trace does not run"
[ -f "$top/share/locale/cs/LC_MESSAGES/queue-trace.mo" ] || fail "no Czech catalogue in share/locale"
check_trace_languages "$top/bin/queue-trace"
check_learner_queue "$top/bin/queue-check"
echo "ok [tgz]: $(basename "$top") runs from where it was unpacked, queue-trace in Czech and English, queue-check checks a queue; licence and manual pages in both languages in place"
