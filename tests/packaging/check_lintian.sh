#!/usr/bin/env bash
# Runs Debian's own checker, lintian, on the Debian package: any error or
# warning fails; informational notes are shown but pass.
#
#   check_lintian.sh PACKAGE.deb
set -euo pipefail
deb=$1
check=lintian
# shellcheck source=check_support.sh
source "$(dirname "${BASH_SOURCE[0]}")/check_support.sh"

command -v lintian >/dev/null || fail "lintian is not installed (Debian package lintian)"
# lintian says on standard error that it runs as root; nothing else goes there.
status=0
lintian --fail-on error,warning --display-info "$deb" >"$work/tags" 2>"$work/err" || status=$?
grep -v 'running with root privileges' "$work/err" >&2 || true
cat "$work/tags"
[ "$status" -eq 0 ] || fail "lintian reports an error or a warning on $(basename "$deb")"
echo "ok [lintian]: $(basename "$deb"): no error, no warning ($(grep -c '^I:' "$work/tags" || true) notes)"
