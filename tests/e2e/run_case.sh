#!/usr/bin/env bash
# Runs the demonstration program as a whole process in one situation a user
# can put it in, and checks what reaches the outside: the bytes on standard
# output, silence on standard error, the wait for input and the exit status.
# These are the situations that need bash (a FIFO, a signal, a special
# device, a closed stream); output to a file or a pipe from an empty input
# file, and the program alone in a folder, are run_program.cmake's cases.
#
#   run_case.sh CASE EXPECTED_TRANSCRIPT LINE_END -- COMMAND...
#
# LINE_END is lf or crlf: the line end the platform's text mode must produce.
# COMMAND is the program, possibly behind an emulator.
set -u

case_name=$1
expected_file=$2
line_end=$3
shift 3
[ "$1" = "--" ] && shift
# Whatever this script inherited, the program starts with the default action
# for SIGPIPE, so that a missing guard in the program shows as a killed run.
command=(env --default-signal=PIPE "$@")

work=$(mktemp -d)
waiter_pid=
cleanup() {
    [ -n "$waiter_pid" ] && kill "$waiter_pid" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

# shellcheck source=case_verdict.sh
source "$(dirname "${BASH_SOURCE[0]}")/case_verdict.sh"

expected="$work/expected"
if [ "$line_end" = crlf ]; then
    sed 's/$/\r/' "$expected_file" >"$expected"
else
    cp "$expected_file" "$expected"
fi
expected_lines=$(wc -l <"$expected")

# Seconds to allow the program for anything that should be immediate; an
# emulator may need a while to start.
patience=${DEMO_TEST_PATIENCE:-30}

check_status() { # actual-status what
    [ "$1" -eq 0 ] || fail "$2: exit status $1, expected 0"
}
check_transcript() { # file
    check_same "$expected" "$1" "standard output"
}
check_silent_stderr() { # file
    [ -s "$1" ] && { fail "standard error was not empty:"; head -c 2000 "$1"; }
    return 0
}
# A run that must have written the whole transcript, silently, and exit 0.
check_complete_run() { # status what
    check_status "$1" "$2"
    check_transcript "$work/out"
    check_silent_stderr "$work/err"
}
# A run whose output is lost, which must still be silent and exit 0.
check_survived_run() { # status what
    check_status "$1" "$2"
    check_silent_stderr "$work/err"
}
# Waits until FILE holds N lines or the patience runs out.
wait_for_lines() { # file n
    local deadline=$((SECONDS + patience))
    while [ "$(wc -l <"$1")" -lt "$2" ]; do
        [ $SECONDS -ge $deadline ] && return 1
        sleep 0.1
    done
}
# Starts the program with standard input on a FIFO that this script holds
# open, so the program waits until the script writes to it.
start_waiting() { # stdout-file
    mkfifo "$work/input"
    "${command[@]}" <"$work/input" >"$1" 2>"$work/err" &
    waiter_pid=$!
    exec 3>"$work/input"
}
# Closes the waiting program's input and sets waited_status to its exit status.
finish_waiting() {
    exec 3>&-
    wait "$waiter_pid"
    waited_status=$?
    waiter_pid=
}
still_waiting() { kill -0 "$waiter_pid" 2>/dev/null; }
# Writes to the waiting program's input. The program may leave as soon as it
# has its key, so a write after that may find no reader; that must not end
# this script. Only this subshell ignores SIGPIPE: the program under test
# has to get the default disposition.
send() { # text
    (trap '' PIPE; printf '%b' "$1" >&3) 2>/dev/null
}

case "$case_name" in
closed-input)
    timeout "$patience" "${command[@]}" <&- >"$work/out" 2>"$work/err"
    check_complete_run $? "standard input closed (124 means it waited)"
    ;;
wait)
    # All lines are out before the program waits; white space of every
    # C-locale kind keeps it waiting; the first other character ends it and
    # what follows it is ignored.
    start_waiting "$work/out"
    wait_for_lines "$work/out" "$expected_lines" || fail "the transcript was not complete while the program waited"
    sleep 0.5
    still_waiting || fail "the program did not wait for input"
    send '\n   \n\t\v\f\r\n\n'
    sleep 1
    still_waiting || fail "white space ended the wait"
    send '  x and more\nmore lines\n'
    deadline=$((SECONDS + patience))
    while still_waiting && [ $SECONDS -lt $deadline ]; do sleep 0.1; done
    still_waiting && fail "a non-blank character did not end the wait"
    finish_waiting
    check_complete_run "$waited_status" "after a non-blank character"
    ;;
full-device)
    timeout "$patience" "${command[@]}" </dev/null >/dev/full 2>"$work/err"
    check_survived_run $? "output to a full device"
    ;;
closed-output)
    timeout "$patience" "${command[@]}" </dev/null >&- 2>"$work/err"
    check_survived_run $? "standard output closed"
    ;;
reader-gone-before)
    # A pipe whose only reader has closed before the program starts.
    mkfifo "$work/pipe"
    exec 4<>"$work/pipe" 5>"$work/pipe"
    exec 4<&-
    timeout "$patience" "${command[@]}" </dev/null >&5 2>"$work/err"
    check_survived_run $? "pipe without a reader"
    exec 5>&-
    ;;
reader-gone-during)
    # The reader takes the first line and leaves while the program still has
    # lines to write; the program must still wait for its key and exit 0.
    mkfifo "$work/input"
    ("${command[@]}" <"$work/input" 2>"$work/err"; echo $? >"$work/status") | head -n 1 >"$work/out" &
    waiter_pid=$!
    exec 3>"$work/input"
    wait_for_lines "$work/out" 1 || fail "no first line arrived"
    sleep 0.5
    [ -e "$work/status" ] && fail "the program ended before it was given a key"
    send 'x\n'
    exec 3>&-
    wait "$waiter_pid"
    waiter_pid=
    if [ -e "$work/status" ]; then check_survived_run "$(cat "$work/status")" "reader gone"; else fail "no exit status"; fi
    ;;
*)
    unknown_case
    ;;
esac
finish
