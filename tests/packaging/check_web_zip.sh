#!/usr/bin/env bash
# Unpacks the web .zip into an empty folder and checks what a user gets: its
# checksum, one folder holding the page, its README.txt (and LICENSE.txt
# when the project has a licence), the source map of the page's minified
# script (page.js.map) and the readable sources (source/: the page's modules
# and style as they are in the source tree, every one the map names) and
# nothing else, the page the build tested, and that page working from the
# unpacked folder (the Trace cases in Chromium, against the native
# queue-trace).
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
expected="index.html README.txt page.js.map source/style.css"
[ -f "$root/LICENSE" ] && expected="$expected LICENSE.txt"
for module in "$root"/web/page/*.js; do
    expected="$expected source/$(basename "$module")"
done
[ "$(cd "$top" && find . -type f | sed 's|^\./||' | sort | tr '\n' ' ')" = "$(echo "$expected" | tr ' ' '\n' | sort | tr '\n' ' ')" ] ||
    fail "the folder holds $(cd "$top" && find . -type f | tr '\n' ' '), not $expected"
cmp -s "$top/index.html" "$build/page/index.html" || fail "index.html is not the page the build tested"
for readable in "$root"/web/page/*.js "$root/web/page/style.css"; do
    cmp -s "$top/source/$(basename "$readable")" "$readable" || fail "source/$(basename "$readable") is not web/page/$(basename "$readable")"
done
named=$(node -e 'for (const source of JSON.parse(require("fs").readFileSync(process.argv[1], "utf8")).sources) console.log(source)' "$top/page.js.map") ||
    fail "page.js.map is not a source map"
[ -n "$named" ] || fail "page.js.map names no sources"
for source in $named; do
    [ -f "$top/$source" ] || fail "page.js.map names $source, which the folder does not hold"
done

(
    cd "$build/web/tests"
    QUEUE_PAGE="$top/index.html" QUEUE_TRACE="$build/native/trace/queue-trace" \
        QUEUE_EXPECTED="$root/tests/e2e/expected" QUEUE_SCREENSHOTS="$work/screenshots" \
        node --test trace.test.mjs >"$work/out" 2>&1
) || { cat "$work/out"; fail "the unpacked page does not pass the Trace cases"; }
echo "ok [web-zip]: $(basename "$top") holds $expected, every source page.js.map names; the unpacked page passes the Trace cases in Chromium"
