#!/usr/bin/env bash
# Builds the packages of a package preset a second time, from a fresh clone
# of the same commit in another folder, and checks that every package file
# is byte for byte the one the first build made.
#
#   check_reproducible.sh PRESET
#
# Run from the project's root after `cmake --workflow --preset PRESET`.
# Tests are not run again; they do not change the packages.
set -euo pipefail
preset=$1
first=build/$preset/packages
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

git clone --quiet --no-local . "$work/second-clone"
git -C "$work/second-clone" checkout --quiet "$(git rev-parse HEAD)"
(
    cd "$work/second-clone"
    cmake --preset "$preset" >/dev/null
    cmake --build --preset "$preset" >/dev/null
    cpack --preset "$preset" >/dev/null 2>&1
)
second=$work/second-clone/build/$preset/packages

status=0
for package in "$first"/*.*; do
    [ -f "$package" ] || continue
    name=$(basename "$package")
    if cmp -s "$package" "$second/$name"; then
        echo "same: $name"
    else
        cmp -l "$package" "$second/$name" >"$work/differences" 2>&1 || true
        echo "FAIL [reproducible]: $name differs between the two builds ($(wc -l <"$work/differences") bytes):"
        head -n 10 "$work/differences"
        status=1
    fi
done
exit $status
