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

# The locale settings that select Czech, each variable on its own taking no
# part of the caller's: LANGUAGE emptied, LC_ALL Czech.
czech=(env LANGUAGE= LC_ALL=cs_CZ.UTF-8)
english=(env LANGUAGE= LC_ALL=C)

# Fails unless this system can run programs in Czech: the checks of the
# Czech texts need cs_CZ.UTF-8.
require_czech_locale() {
    locale -a 2>/dev/null | grep -qix 'cs_CZ\.utf-\?8' ||
        fail "the locale cs_CZ.UTF-8 is not available here, so the Czech texts cannot be checked; generate it" \
            "(on Debian, uncomment cs_CZ.UTF-8 in /etc/locale.gen and run locale-gen, as .ci/run does)"
}

# Checks that the installed queue-trace speaks Czech under cs_CZ.UTF-8 and
# English under C, finding its catalogue from where it stands, run from an
# unrelated folder: the usage and a bad command's message in each language,
# and the same rows in both.
check_trace_languages() { # queue-trace
    local trace=$1
    require_czech_locale
    (cd "$work" && "${czech[@]}" "$trace" --help) >"$work/czech-help"
    head -n 1 "$work/czech-help" | grep -q '^Použití: queue-trace ' ||
        fail "queue-trace --help is not in Czech under cs_CZ.UTF-8"
    (cd "$work" && "${english[@]}" "$trace" --help) >"$work/english-help"
    head -n 1 "$work/english-help" | grep -q '^usage: queue-trace ' ||
        fail "queue-trace --help is not in English under C"
    local message nbsp=$'\xc2\xa0'
    message=$(cd "$work" && "${czech[@]}" "$trace" 3 pop 2>&1 >/dev/null) || true
    [ "$message" = "queue-trace: neznámá operace „pop“; operace jsou put N, get a${nbsp}print" ] ||
        fail "queue-trace's message for a bad command is not in Czech under cs_CZ.UTF-8: $message"
    (cd "$work" && "${czech[@]}" "$trace" 3 put 1 put 2 get print) >"$work/czech-rows"
    (cd "$work" && "${english[@]}" "$trace" 3 put 1 put 2 get print) >"$work/english-rows"
    cmp -s "$work/english-rows" "$work/czech-rows" || fail "queue-trace's rows differ between Czech and English"
}

# Checks that the installed queue-check builds and checks the tests' learner's
# queue, which agrees everywhere, with the compiler it was built with, and
# says so in English under C and in Czech under cs_CZ.UTF-8.
learners=$(cd "$(dirname "${BASH_SOURCE[0]}")/../check/learners" && pwd)
check_learner_queue() { # queue-check
    local checker=$1
    require_czech_locale
    (cd "$work" && "${english[@]}" "$checker" --brief "$learners/learner_queue.h") >"$work/check-english" ||
        fail "queue-check does not pass the learner's queue: $(cat "$work/check-english")"
    grep -qx "queue-check: agrees everywhere" "$work/check-english" ||
        fail "queue-check's verdict is not in English under C: $(cat "$work/check-english")"
    (cd "$work" && "${czech[@]}" "$checker" --brief "$learners/learner_queue.h") >"$work/check-czech" ||
        fail "queue-check does not pass the learner's queue in Czech: $(cat "$work/check-czech")"
    grep -qx "queue-check: všude souhlasí" "$work/check-czech" ||
        fail "queue-check's verdict is not in Czech under cs_CZ.UTF-8: $(cat "$work/check-czech")"
}
