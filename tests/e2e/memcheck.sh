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

"$valgrind" --tool=memcheck --error-exitcode=99 --leak-check=full --show-leak-kinds=all \
    --errors-for-leak-kinds=all --track-origins=yes --soname-synonyms=somalloc=nouserintercepts \
    --log-file="$log" "$program" </dev/null >"$out"
status=$?
# nouserintercepts: allocation functions that the program itself replaces
# stay in force, so the run without storage really runs without storage.
cat "$log"
cmp -s "$out" "$expected" || { echo "FAIL: the transcript under memcheck differs"; exit 1; }
if [ "$status" -ne 0 ]; then
    echo "FAIL: exit status $status under memcheck"
    exit 1
fi
grep -q "ERROR SUMMARY: 0 errors" "$log" || { echo "FAIL: memcheck reported errors"; exit 1; }
grep -q "All heap blocks were freed" "$log" || { echo "FAIL: heap blocks left at exit"; exit 1; }
echo "ok: no memcheck errors, all heap blocks freed"
