#!/usr/bin/env bash
# Unpacks the web .zip into an empty folder and checks what a user gets: its
# checksum, one folder holding the page, its README.txt (and LICENSE.txt
# when the project has a licence) and nothing else, the page the build
# tested, and that page working from the unpacked folder (the Trace cases
# in Chromium, against the native queue-trace).
#
#   check_web_zip.sh ARCHIVE.zip VERSION BUILD_DIR
#
# BUILD_DIR is the web build (build/web) after its workflow.
set -euo pipefail
archive=$1
version=$2
build=$(cd "$3" && pwd)
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
check=web-zip
# shellcheck source=check_support.sh
source "$(dirname "${BASH_SOURCE[0]}")/check_support.sh"

(cd "$(dirname "$archive")" && sha256sum --quiet -c "$(basename "$archive").sha256") || fail "checksum"
mkdir "$work/unpacked"
(cd "$work/unpacked" && unzip -q "$archive")
top=$(find "$work/unpacked" -mindepth 1 -maxdepth 1)
[ "$(echo "$top" | wc -l)" -eq 1 ] || fail "not one top-level folder"
[ "$(basename "$top")" = "circular-queue-demo-$version-web" ] || fail "top-level folder $(basename "$top")"
expected="index.html README.txt"
[ -f "$root/LICENSE" ] && expected="$expected LICENSE.txt"
[ "$(cd "$top" && find . -type f | sed 's|^\./||' | sort | tr '\n' ' ')" = "$(echo "$expected" | tr ' ' '\n' | sort | tr '\n' ' ')" ] ||
    fail "the folder holds $(cd "$top" && find . -type f | tr '\n' ' '), not $expected"
cmp -s "$top/index.html" "$build/page/index.html" || fail "index.html is not the page the build tested"

(
    cd "$build/web/tests"
    QUEUE_PAGE="$top/index.html" QUEUE_TRACE="$build/native/trace/queue-trace" \
        QUEUE_EXPECTED="$root/tests/e2e/expected" QUEUE_SCREENSHOTS="$work/screenshots" \
        node --test trace.test.mjs >"$work/out" 2>&1
) || { cat "$work/out"; fail "the unpacked page does not pass the Trace cases"; }
echo "ok [web-zip]: $(basename "$top") holds $expected; the unpacked page passes the Trace cases in Chromium"
