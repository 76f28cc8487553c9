#!/usr/bin/env bash
# Installs the Debian package as a user would, checks that both programs are
# on PATH and that queue-demo prints the exact transcript, then removes the
# package and checks that every file it installed is gone. Needs root.
#
#   check_deb.sh PACKAGE.deb EXPECTED_TRANSCRIPT
set -euo pipefail
deb=$1
expected=$2
check=deb
# shellcheck source=check_support.sh
source "$(dirname "${BASH_SOURCE[0]}")/check_support.sh"

name=$(dpkg-deb --field "$deb" Package)
dpkg -i "$deb" >/dev/null
dpkg-query -L "$name" >"$work/listed"
while read -r path; do
    [ -d "$path" ] || echo "$path"
done <"$work/listed" >"$work/files"

[ "$(command -v queue-demo)" = /usr/bin/queue-demo ] || fail "queue-demo is not on PATH"
[ "$(command -v queue-trace)" = /usr/bin/queue-trace ] || fail "queue-trace is not on PATH"
(cd "$work" && queue-demo </dev/null >"$work/out")
cmp -s "$expected" "$work/out" || fail "queue-demo's output differs from the transcript"
queue-trace 2 put 1 get >/dev/null || fail "queue-trace does not run"
grep -qx /usr/share/doc/"$name"/README.md "$work/files" || fail "no README in the package"

dpkg -r "$name" >/dev/null
while read -r path; do
    [ -e "$path" ] && fail "left behind after dpkg -r: $path"
done <"$work/files"
echo "ok [deb]: $(wc -l <"$work/files") files installed, on PATH, transcript exact, all removed"
