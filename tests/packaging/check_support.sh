# Sourced by the package checks, after they set check: a scratch folder
# removed on exit, and `fail`, which ends the check with its reason.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
    echo "FAIL [$check]: $*"
    exit 1
}
