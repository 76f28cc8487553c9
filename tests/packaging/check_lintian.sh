#!/usr/bin/env bash
# Runs Debian's own checker, lintian, on the Debian package with every tag it
# can show (-I --pedantic: errors, warnings, informational and pedantic
# notes): any tag fails, and the package carries no lintian overrides that
# could hide one.
#
#   check_lintian.sh PACKAGE.deb
set -euo pipefail
deb=$1
check=lintian
# shellcheck source=check_support.sh
source "$(dirname "${BASH_SOURCE[0]}")/check_support.sh"

command -v lintian >/dev/null || fail "lintian is not installed (Debian package lintian)"
if dpkg-deb -c "$deb" | grep -q 'usr/share/lintian/overrides'; then
    fail "$(basename "$deb") carries lintian overrides"
fi
# lintian says on standard error that it runs as root; nothing else goes there.
status=0
lintian -I --pedantic --fail-on error,warning,info,pedantic "$deb" >"$work/tags" 2>"$work/err" || status=$?
grep -v 'running with root privileges' "$work/err" >&2 || true
cat "$work/tags"
[ "$status" -eq 0 ] || fail "lintian -I --pedantic reports on $(basename "$deb") (exit status $status)"
[ -s "$work/tags" ] && fail "lintian -I --pedantic reports on $(basename "$deb")"
echo "ok [lintian]: $(basename "$deb"): lintian -I --pedantic reports nothing"
