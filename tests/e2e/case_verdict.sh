# Sourced by the whole-process case scripts, after they set case_name.
# Failures are counted rather than fatal, so that one run reports all that
# is wrong; `finish` ends the script with the verdict.
failures=0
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
