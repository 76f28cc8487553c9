# Sourced by the package checks, after they set check: a scratch folder
# removed on exit, `fail`, which ends the check with its reason, and the
# project's licence text, which every package must carry.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
    echo "FAIL [$check]: $*"
    exit 1
}
license=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)/LICENSE
