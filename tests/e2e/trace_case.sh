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
has_czech_locale() {
    locale -a 2>/dev/null | grep -qix 'cs_CZ\.utf-\?8'
}
skip_without_czech_locale() {
    has_czech_locale && return
    echo "SKIP [$case_name]: the locale cs_CZ.UTF-8 is not available here; generate it (on Debian," \
        "uncomment cs_CZ.UTF-8 in /etc/locale.gen and run locale-gen, as .ci/run does)"
    exit 77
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
    if [ "$line_end" = crlf ]; then key="Ctrl-Z and Enter"; else key="Ctrl-D"; fi
    has_prompt() { # output-file
        sed 's/\r$//' "$1" | grep -qxF "One operation per line: put N, get or print. $key ends."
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
    # In Czech where the build speaks it (the case languages says why not,
    # when the locale is missing).
    if [[ " ${TRACE_LANGUAGES:-} " == *" cs "* ]] && has_czech_locale; then
        LANGUAGE='' LC_ALL=cs_CZ.UTF-8 on_terminal "$line" "$work/czech"
        sed 's/\r$//' "$work/czech" | grep -qxF "Jedna operace na řádek: put N, get nebo print. $key ukončí zadávání." ||
            fail "no Czech prompt on a terminal under cs_CZ.UTF-8: $(head -c 300 "$work/czech")"
    fi
    ;;
languages)
    # The usage, a bad command's message and a bad line's message in the
    # language that the environment selects, as GNU gettext reads it, and
    # the rows the same in every one. TRACE_LANGUAGES names the languages
    # besides English that the build speaks: none on Windows, which is
    # English whatever the environment says. Run from a folder of its own, so
    # that the catalogue is found from where the program stands.
    speaks_czech=no
    [[ " ${TRACE_LANGUAGES:-} " == *" cs "* && $line_end = lf ]] && speaks_czech=yes
    [ "$speaks_czech" = yes ] && skip_without_czech_locale
    # Each setting, and the language it selects where the build speaks Czech.
    settings=(
        "cs LANG=cs_CZ.UTF-8"
        "cs LC_ALL=cs_CZ.UTF-8"
        "cs LANG=C.UTF-8 LC_MESSAGES=cs_CZ.UTF-8"
        "cs LANG=C.UTF-8 LANGUAGE=cs"
        "cs LANG=cs_CZ.UTF-8 LANGUAGE=de:cs"
        "en LANG=cs_CZ.UTF-8 LC_ALL=C"
        "en LANG=cs_CZ.UTF-8 LC_MESSAGES=C"
        "en LANG=cs_CZ.UTF-8 LANGUAGE=en"
        "en LANG=C LANGUAGE=cs"
        "en LANG=C LC_MESSAGES=cs_CZ.UTF-8"
        "en LANG=C.UTF-8 LC_MESSAGES=cs_CZ.UTF-8 LC_CTYPE=C"
        "en"
    )
    # What each language says: the usage's start, the message for the
    # command line "3 pop", and the one for the first line of $lines.
    usage_en="usage: queue-trace "
    pop_en='queue-trace: unknown operation "pop"; the operations are put N, get and print'
    line_en='queue-trace: line 1: get takes no number: "5" follows it; the operations are put N, get and print'
    usage_cs="Použití: queue-trace "
    nbsp=$'\xc2\xa0' # Czech keeps a one-letter word on the line of the next
    pop_cs="queue-trace: neznámá operace „pop“; operace jsou put N, get a${nbsp}print"
    line_cs="queue-trace: řádek 1: operace get nemá žádný argument: za ní následuje „5“; operace jsou put N, get a${nbsp}print"
    lines=$'get 5\nput 1\nprint\n'
    quiet=(-u LANGUAGE -u LC_ALL -u LC_MESSAGES -u LC_CTYPE -u LANG)
    mkdir "$work/elsewhere"
    # Runs the program from that folder with the environment's language
    # settings replaced by those of the array `assigned`.
    run() { (cd "$work/elsewhere" && env "${quiet[@]}" "${assigned[@]}" "${command[@]}" "$@"); }
    # The rows in the C locale, which every setting must give too.
    assigned=(LC_ALL=C)
    run 3 put 1 put 2 put 3 put 4 get print >"$work/rows-c" 2>/dev/null
    printf '%s' "$lines" | run 2 >"$work/line-rows-c" 2>/dev/null
    for setting in "${settings[@]}"; do
        read -r language assignments <<<"$setting"
        [ "$speaks_czech" = yes ] || language=en
        usage=usage_$language pop=pop_$language line=line_$language
        read -ra assigned <<<"$assignments"
        run --help >"$work/help" 2>"$work/err"
        plain "$work/help" | head -n 1 | grep -q "^${!usage}" ||
            fail "$setting: the usage does not start with \"${!usage}\": $(head -n 1 "$work/help")"
        run 3 pop >/dev/null 2>"$work/err"
        check_status $? 2
        printf '%s\n' "${!pop}" >"$work/expected-errors"
        plain "$work/err" >"$work/stderr"
        check_same "$work/expected-errors" "$work/stderr" "$setting: the message for 3 pop"
        run 3 put 1 put 2 put 3 put 4 get print >"$work/rows" 2>/dev/null
        check_same "$work/rows-c" "$work/rows" "$setting: the rows"
        printf '%s' "$lines" | run 2 >"$work/line-rows" 2>"$work/err"
        check_status $? 1
        printf '%s\n' "${!line}" >"$work/expected-errors"
        plain "$work/err" >"$work/stderr"
        check_same "$work/expected-errors" "$work/stderr" "$setting: the message for a bad line"
        check_same "$work/line-rows-c" "$work/line-rows" "$setting: the rows of the lines"
    done
    ;;
damaged-catalogue)
    # A Czech catalogue cut short, as a failed copy or a full disk leaves it,
    # or changed inside: queue-trace speaks English as in the C locale, with
    # the same statuses, never an empty or garbled message. The program is
    # copied into a folder beside a share/locale of its own that holds the
    # damaged catalogue.
    if [[ " ${TRACE_LANGUAGES:-} " != *" cs "* || $line_end != lf ]]; then
        echo "SKIP [$case_name]: this build of queue-trace speaks no Czech"
        exit 77
    fi
    skip_without_czech_locale
    program=${command[${#command[@]} - 1]}
    catalogue=$(dirname "$program")/../share/locale/cs/LC_MESSAGES/queue-trace.mo
    size=$(wc -c <"$catalogue")
    mkdir -p "$work/copy/trace" "$work/copy/share/locale/cs/LC_MESSAGES"
    cp "$program" "$work/copy/trace/"
    damaged=$work/copy/share/locale/cs/LC_MESSAGES/queue-trace.mo
    copy=("${command[@]:0:${#command[@]}-1}" "$work/copy/trace/$(basename "$program")")
    # Each damage: the catalogue cut after the header of its tables, halfway
    # and one byte short, and a translation that shows a number for a text.
    damages=("cut 28" "cut $((size / 2))" "cut $((size - 1))" "change kapacita %s/kapacita %d")
    # Each run's arguments: the usage, bad command lines and a good one.
    runs=("--help" "3 pop" "0 get" "3 put 1 get get")
    quiet=(-u LANGUAGE -u LC_ALL -u LC_MESSAGES -u LC_CTYPE -u LANG)
    for arguments in "${runs[@]}"; do
        read -ra words <<<"$arguments"
        env "${quiet[@]}" LC_ALL=C "${command[@]}" "${words[@]}" >"$work/english" 2>&1
        echo "status $?" >>"$work/english"
        for damage in "${damages[@]}"; do
            read -r kind what <<<"$damage"
            if [ "$kind" = cut ]; then
                head -c "$what" "$catalogue" >"$damaged"
            else
                LC_ALL=C sed "s/$what/" "$catalogue" >"$damaged"
                cmp -s "$catalogue" "$damaged" && fail "$damage: the catalogue has no such text"
            fi
            env "${quiet[@]}" LC_ALL=cs_CZ.UTF-8 "${copy[@]}" "${words[@]}" >"$work/czech" 2>&1
            echo "status $?" >>"$work/czech"
            check_same "$work/english" "$work/czech" "$damage: queue-trace $arguments"
        done
    done
    ;;
*)
    unknown_case
    ;;
esac
finish
