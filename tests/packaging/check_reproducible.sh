#!/usr/bin/env bash
# Builds the packages of each package preset given twice, each time in a
# fresh clone of the commit checked out (HEAD) in a folder of its own, and
# checks that every package file of the first build is byte for byte the one
# of the second. Uncommitted changes in the work tree take no part.
#
#   check_reproducible.sh PRESET...
#
# Run from the project's root. A preset's packages are expected in
# build/PRESET/packages/, as the package presets put them. Tests are not run;
# they do not change the packages.
set -euo pipefail
[ "$#" -gt 0 ] || {
    echo "usage: check_reproducible.sh PRESET..." >&2
    exit 2
}
commit=$(git rev-parse HEAD)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
if [ -n "$(git status --porcelain --untracked-files=no)" ]; then
    echo "note [reproducible]: the work tree has uncommitted changes; both builds are of commit $commit"
fi

# Clones the commit into folder $1 and builds and packs preset $2 there.
build_in_clone() {
    local clone=$1 preset=$2
    [ -d "$clone" ] || {
        git clone --quiet --no-local --no-checkout . "$clone"
        git -C "$clone" checkout --quiet "$commit"
    }
    (
        cd "$clone"
        cmake --preset "$preset" >/dev/null
        cmake --build --preset "$preset" >/dev/null
        cpack --preset "$preset" >/dev/null 2>&1
    )
}

status=0
for preset in "$@"; do
    echo "-- $preset: two builds of commit $commit"
    build_in_clone "$work/first" "$preset"
    build_in_clone "$work/second" "$preset"
    first=$work/first/build/$preset/packages
    second=$work/second/build/$preset/packages
    compared=0
    for package in "$first"/*; do
        [ -f "$package" ] || continue
        name=$(basename "$package")
        compared=$((compared + 1))
        if cmp -s "$package" "$second/$name"; then
            echo "same: $name"
        else
            cmp -l "$package" "$second/$name" >"$work/differences" 2>&1 || true
            echo "FAIL [reproducible]: $name differs between the two builds ($(wc -l <"$work/differences") bytes):"
            head -n 10 "$work/differences"
            status=1
        fi
    done
    if [ "$compared" -eq 0 ]; then
        echo "FAIL [reproducible]: $preset made no packages in build/$preset/packages"
        status=1
    fi
done
exit $status
