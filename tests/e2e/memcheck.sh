#!/usr/bin/env bash
# Runs a program under valgrind memcheck with standard input at its end and
# fails unless it writes the expected transcript, memcheck finds no error and
# every heap block was freed.
#
#   memcheck.sh VALGRIND PROGRAM EXPECTED_TRANSCRIPT
set -u
valgrind=$1
program=$2
expected=$3
log=$(mktemp)
out=$(mktemp)
trap 'rm -f "$log" "$out"' EXIT

case_name="memcheck $(basename "$program")"
# shellcheck source=case_verdict.sh
source "$(dirname "${BASH_SOURCE[0]}")/case_verdict.sh"

"$valgrind" --tool=memcheck --error-exitcode=99 --leak-check=full --show-leak-kinds=all \
    --errors-for-leak-kinds=all --track-origins=yes --soname-synonyms=somalloc=nouserintercepts \
    --log-file="$log" "$program" </dev/null >"$out"
status=$?
# nouserintercepts: allocation functions that the program itself replaces
# stay in force, so the run without storage really runs without storage.
cat "$log"
check_same "$expected" "$out" "the transcript under memcheck"
[ "$status" -eq 0 ] || fail "exit status $status under memcheck"
grep -q "ERROR SUMMARY: 0 errors" "$log" || fail "memcheck reported errors"
grep -q "All heap blocks were freed" "$log" || fail "heap blocks left at exit"
finish
