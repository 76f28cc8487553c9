#!/usr/bin/env bash
# Runs queue-trace as a whole process in one situation and checks what
# reaches the outside: standard output, standard error and the exit status.
#
#   trace_case.sh CASE SOURCE_DIR LINE_END -- COMMAND...
#
# SOURCE_DIR is the project's root (for the README and the expected rows);
# LINE_END is lf or crlf, the line end the platform's text mode produces;
# COMMAND is the program, possibly behind an emulator.
set -u

case_name=$1
source_dir=$2
line_end=$3
shift 3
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
check_same() { # expected-file actual-file what
    if ! cmp -s "$1" "$2"; then
        fail "$3 differs:"
        diff "$1" "$2" | head -n 20
    fi
}
run() { # input-file arguments...
    local input=$1
    shift
    timeout "$patience" "${command[@]}" "$@" <"$input" >"$work/out" 2>"$work/err"
    status=$?
    plain "$work/out" >"$work/stdout"
    plain "$work/err" >"$work/stderr"
}

case "$case_name" in
readme)
    # The README's ring picture is this program's output: the block that
    # starts with the command line "$ queue-trace ...".
    awk '/^```/ { inside = 0 } inside { print } /^```text$/ { getline; if ($0 ~ /^\$ queue-trace /) { print; inside = 1 } }' \
        "$source_dir/README.md" >"$work/block"
    read -r -a words < <(head -n 1 "$work/block")
    [ "${words[1]:-}" = queue-trace ] || fail "the README has no block that starts with \$ queue-trace"
    tail -n +2 "$work/block" >"$work/expected"
    run /dev/null "${words[@]:2}"
    check_status "$status" 0
    check_same "$work/expected" "$work/stdout" "the README's picture and the program's output"
    ;;
script)
    run /dev/null
    check_status "$status" 0
    check_same "$source_dir/tests/trace/expected/script.txt" "$work/stdout" "the demonstration's trace"
    [ -s "$work/stderr" ] && fail "standard error was not empty"
    ;;
bad-arguments)
    # The whole command is checked first: nothing but one error line.
    run /dev/null 3 put 1 get put 2147483648
    check_status "$status" 2
    [ -s "$work/stdout" ] && fail "a row was written before the error"
    [ "$(wc -l <"$work/stderr")" -eq 1 ] || fail "not exactly one error line"
    grep -q '^queue-trace: put "2147483648": the number is outside the 32-bit range' "$work/stderr" ||
        fail "the error does not name the number"
    ;;
help)
    run /dev/null --help
    check_status "$status" 0
    head -n 1 "$work/stdout" | grep -q '^usage: queue-trace' || fail "no usage on standard output"
    ;;
lines)
    # A Windows file: CR LF line ends; a blank line; a bad line in between;
    # no prompt when standard input is a file.
    printf 'put 4\r\n\r\nget\r\nput\r\nprint\r\n' >"$work/input"
    run "$work/input" 2
    check_status "$status" 1
    printf '%s\n' "operation       0   1   first last count" \
        "(fresh)       [ . | . ]    -1   -1     0" \
        "put 4         [ 4 | . ]     0    0     1" \
        "get -> 4      [(4)| . ]     1    0     0" \
        "print         [(4)| . ]     1    0     0" \
        "    Fronta je prazdna" >"$work/expected"
    check_same "$work/expected" "$work/stdout" "the rows"
    echo "queue-trace: line 4: put needs a number: put N, N being a whole number from -2147483648 to 2147483647" \
        >"$work/expected-errors"
    check_same "$work/expected-errors" "$work/stderr" "standard error"
    ;;
long-line)
    # A megabyte without a newline is one bad line, not a crash.
    head -c 1048576 /dev/zero | tr '\0' 'p' >"$work/input"
    run "$work/input" 4
    check_status "$status" 1
    [ "$(wc -l <"$work/stdout")" -eq 2 ] || fail "more than the header and the fresh row"
    echo "queue-trace: line 1: the line is longer than 64 characters; the operations are put N, get and print" \
        >"$work/expected-errors"
    check_same "$work/expected-errors" "$work/stderr" "standard error"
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
    # type; from a pipe there is none.
    printf 'get\n' >"$work/input"
    printf -v line '%q ' "${command[@]}" 3
    timeout "$patience" script -qec "$line" /dev/null <"$work/input" >"$work/terminal"
    grep -q "Type one operation per line" "$work/terminal" || fail "no prompt on a terminal"
    printf 'get\n' | timeout "$patience" "${command[@]}" 3 >/dev/null 2>"$work/err"
    [ -s "$work/err" ] && fail "a prompt (or something else) on standard error from a pipe"
    ;;
*)
    unknown_case
    ;;
esac
finish
