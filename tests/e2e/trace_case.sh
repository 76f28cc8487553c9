#!/usr/bin/env bash
# Runs queue-trace as a whole process in one situation and checks what
# reaches the outside: standard output, standard error and the exit status.
#
# These are the situations that need bash: special devices, closed streams,
# signals and terminals. The rest run in-process or through CTest.
#
#   trace_case.sh CASE LINE_END -- COMMAND...
#
# LINE_END is lf or crlf, the line end the platform's text mode produces;
# COMMAND is the program, possibly behind an emulator.
set -u

case_name=$1
line_end=$2
shift 2
[ "$1" = "--" ] && shift
command=("$@")

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
patience=${DEMO_TEST_PATIENCE:-60}

# shellcheck source=case_verdict.sh
source "$(dirname "${BASH_SOURCE[0]}")/case_verdict.sh"

# The program's output with the platform's line ends taken off, so that one
# expected text serves both; a CR LF platform must end every line with CR LF.
plain() { # file
    if [ "$line_end" = crlf ]; then
        if grep -qv $'\r$' "$1"; then
            fail "a line of $1 does not end in CR LF"
        fi
        sed 's/\r$//' "$1"
    else
        cat "$1"
    fi
}
check_status() { # actual expected
    [ "$1" -eq "$2" ] || fail "exit status $1, expected $2"
}
# The message for output that cannot be written, with the system's reason.
check_cannot_write() { # reason
    plain "$work/err" >"$work/stderr"
    echo "queue-trace: cannot write to standard output: $1" >"$work/expected-errors"
    check_same "$work/expected-errors" "$work/stderr" "standard error"
}
# Input that cannot be read ends the program with one line on standard error
# and a status of its own, after the rows of what it read: here the fresh
# queue's alone. The line gives the system's reason: REASON on a POSIX
# system; Windows' C library names the errors its own way, so that there any
# reason will do.
check_cannot_read() { # status reason
    check_status "$1" 4
    printf '%s\n' "operation       0   1   2   first last count" \
        "(fresh)       [ . | . | . ]    -1   -1     0" >"$work/expected-rows"
    plain "$work/out" >"$work/stdout"
    check_same "$work/expected-rows" "$work/stdout" "standard output"
    plain "$work/err" >"$work/stderr"
    if [ "$line_end" = crlf ]; then
        grep -qx "queue-trace: cannot read standard input: ..*" "$work/stderr" && [ "$(wc -l <"$work/stderr")" -eq 1 ] ||
            fail "standard error is not one line saying that standard input cannot be read: $(head -c 300 "$work/stderr")"
    else
        echo "queue-trace: cannot read standard input: $2" >"$work/expected-errors"
        check_same "$work/expected-errors" "$work/stderr" "standard error"
    fi
}
case "$case_name" in
directory-input)
    timeout "$patience" "${command[@]}" 3 <"$work" >"$work/out" 2>"$work/err"
    check_cannot_read $? "Is a directory"
    ;;
write-only-input)
    # A descriptor open for writing only: every read of it fails.
    timeout "$patience" "${command[@]}" 3 0>"$work/write-only" >"$work/out" 2>"$work/err"
    check_cannot_read $? "Bad file descriptor"
    ;;
closed-input)
    # A closed standard input is no end of input: its read fails too.
    timeout "$patience" "${command[@]}" 3 <&- >"$work/out" 2>"$work/err"
    check_cannot_read $? "Bad file descriptor"
    ;;
full-device)
    # Output that cannot be written stops the program with one line on
    # standard error and a status of its own.
    timeout "$patience" "${command[@]}" 3 put 1 get </dev/null >/dev/full 2>"$work/err"
    check_status $? 3
    check_cannot_write "No space left on device"
    ;;
closed-output)
    timeout "$patience" "${command[@]}" </dev/null >&- 2>"$work/err"
    check_status $? 3
    check_cannot_write "Bad file descriptor"
    ;;
reader-gone)
    # A reader that leaves after the first line ends the program quietly:
    # killed by SIGPIPE where it has its default action, or with status 0
    # where it is ignored and the write fails instead.
    yes $'put 1\nget' | head -n 20000 >"$work/input"
    for disposition in default ignore; do
        if [ "$disposition" = default ]; then
            (env --default-signal=PIPE "${command[@]}" 8 <"$work/input" 2>"$work/err"; echo $? >"$work/status") |
                head -n 1 >"$work/out"
        else
            (trap '' PIPE; "${command[@]}" 8 <"$work/input" 2>"$work/err"; echo $? >"$work/status") |
                head -n 1 >"$work/out"
        fi
        [ -s "$work/err" ] && fail "standard error was not empty with SIGPIPE $disposition: $(head -c 300 "$work/err")"
        status=$(cat "$work/status")
        # Windows has no SIGPIPE: there the failed write ends it with 0.
        case $line_end/$disposition/$status in
        lf/default/141 | */ignore/0 | crlf/default/0) ;;
        *) fail "exit status $status with SIGPIPE $disposition" ;;
        esac
    done
    ;;
flat-memory)
    # Peak memory does not grow with the input: 20 times the operations,
    # piped in, cost no more than a few pages more (GNU time, given as
    # TRACE_TIME). Each run is one long stream of puts and gets.
    peak() { # pairs
        yes $'put 123456\nget' | head -n "$(($1 * 2))" |
            "$TRACE_TIME" -f %M -o "$work/peak" "${command[@]}" 8 >/dev/null 2>"$work/err"
        [ -s "$work/err" ] && fail "errors on a clean stream"
        cat "$work/peak"
    }
    small=$(peak 20000)
    large=$(peak 400000)
    echo "peak memory: $small KiB for 20000 pairs, $large KiB for 400000"
    [ "$large" -le $((small + 512)) ] || fail "memory grew with the input"
    ;;
prompt)
    # On a terminal (a pseudo-terminal from script(1)) a prompt says what to
    # type; from a pipe there is none. What counts is standard input: the
    # prompt is there when only standard input is the terminal, and not when
    # only standard output is.
    printf 'get\n' >"$work/input"
    printf -v line '%q ' "${command[@]}" 3
    on_terminal() { # shell-command output-file
        timeout "$patience" script -qec "$1" /dev/null <"$work/input" >"$2"
    }
    # The prompt, a line of its own; the terminal ends its lines with CR LF.
    if [ "$line_end" = crlf ]; then ending="Ctrl-Z and Enter ends."; else ending="Ctrl-D ends."; fi
    has_prompt() { # output-file
        sed 's/\r$//' "$1" | grep -qxF "One operation per line: put N, get or print. $ending"
    }
    on_terminal "$line" "$work/terminal"
    has_prompt "$work/terminal" || fail "no prompt on a terminal: $(head -c 300 "$work/terminal")"
    # The prompt fits an 80-column terminal.
    awk 'length > 80 { exit 1 }' "$work/terminal" || fail "a line on the terminal is wider than 80 columns"
    on_terminal "$line >$(printf '%q' "$work/rows")" "$work/input-only"
    has_prompt "$work/input-only" || fail "no prompt with standard output in a file"
    grep -q "^get refused" "$work/rows" || fail "no rows in the file with standard input a terminal"
    on_terminal "printf 'get\\n' | $line" "$work/output-only"
    grep -q "^get refused" "$work/output-only" || fail "no rows on the terminal with standard input a pipe"
    grep -q "One operation per line" "$work/output-only" && fail "a prompt with standard input a pipe"
    printf 'get\n' | timeout "$patience" "${command[@]}" 3 >/dev/null 2>"$work/err"
    [ -s "$work/err" ] && fail "a prompt (or something else) on standard error from a pipe"
    ;;
*)
    unknown_case
    ;;
esac
finish
