#!/usr/bin/env bash
# Unpacks the .tar.gz into an empty folder and runs both programs from
# there: queue-demo must print the exact transcript. The licence must be in
# LICENSE.txt, and man must find and render both manual pages there.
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
for program in queue-demo queue-trace; do
    page=$top/share/man/man1/$program.1.gz
    [ "$(MANPATH=$top/share/man man -w "$program")" = "$page" ] || fail "man does not find $program's page in share/man"
done
bash "$(dirname "${BASH_SOURCE[0]}")/check_manual_page.sh" "$top/share/man/man1/queue-demo.1.gz" >/dev/null ||
    fail "queue-demo's manual page does not pass its check"
bash "$(dirname "${BASH_SOURCE[0]}")/check_manual_page.sh" "$top/share/man/man1/queue-trace.1.gz" "$top/bin/queue-trace" >/dev/null ||
    fail "queue-trace's manual page does not pass its check"
(cd "$top" && env PATH=/usr/bin:/bin bin/queue-demo </dev/null >"$work/out") || fail "queue-demo did not run"
cmp -s "$expected" "$work/out" || fail "queue-demo's output differs from the transcript"
"$top/bin/queue-trace" 2 put 1 get >/dev/null || fail "queue-trace does not run"
echo "ok [tgz]: $(basename "$top") runs from where it was unpacked; licence and manual pages in place"
