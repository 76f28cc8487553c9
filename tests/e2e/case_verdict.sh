# Sourced by the whole-process case scripts, after they set case_name.
# Failures are counted rather than fatal, so that one run reports all that
# is wrong; `finish` ends the script with the verdict.
failures=0
verdict_dir=$(dirname "${BASH_SOURCE[0]}")
fail() {
    echo "FAIL [$case_name]: $*"
    failures=$((failures + 1))
}
unknown_case() {
    echo "unknown case: $case_name"
    exit 2
}
finish() {
    [ "$failures" -eq 0 ] || exit 1
    echo "ok [$case_name]"
}
# Output must be the expected bytes exactly (a CR LF is not a LF); when it
# is not, the failure shows the first line that differs, both ways, as
# first_difference.cmake words it with the CMake of the build (QUEUE_CMAKE)
# or, by hand, the one on PATH.
check_same() { # expected-file actual-file what
    cmp -s "$1" "$2" ||
        fail "$3 differs; $("${QUEUE_CMAKE:-cmake}" -DEXPECTED="$1" -DACTUAL="$2" -P "$verdict_dir/first_difference.cmake" 2>&1)"
}
