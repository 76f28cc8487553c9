#!/usr/bin/env bash
# Checks a manual page: man renders it without a warning, its LICENCE section
# without wide gaps, and, given the program, every option that the program's
# --help lists appears in the page.
#
#   check_manual_page.sh PAGE [PROGRAM]
#
# PAGE is a file (compressed or not) or, given as NAME(1), the page that
# man finds for NAME in section 1.
set -euo pipefail
page=$1
program=${2:-}
check="manual page $page"
# shellcheck source=check_support.sh
source "$(dirname "${BASH_SOURCE[0]}")/check_support.sh"

if [[ $page =~ ^(.+)\((1)\)$ ]]; then
    page=$(man -w "${BASH_REMATCH[2]}" "${BASH_REMATCH[1]}" 2>/dev/null) || fail "man -w finds no page"
fi
[ -f "$page" ] || fail "no such file"

# The warnings man gives (lintian renders pages the same way).
LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z "$page" >/dev/null 2>"$work/warnings" ||
    fail "man could not render it: $(cat "$work/warnings")"
[ -s "$work/warnings" ] && fail "man warns: $(cat "$work/warnings")"

# The page as plain ASCII text, and the options --help names: words that
# start with - or -- and a letter, not inside a word.
LC_ALL=C MANWIDTH=80 man -l "$page" >"$work/text" 2>/dev/null
grep -q 'SYNOPSIS' "$work/text" || fail "rendered text has no SYNOPSIS"

# The LICENCE section, a long path in a short paragraph, is set without
# justification: at no width are its words spread apart or hyphenated.
for width in 60 80 120; do
    LC_ALL=C.UTF-8 MANWIDTH=$width man -l "$page" 2>/dev/null | sed -n '/^LICENCE$/,/^[A-Z]/p' >"$work/licence"
    [ -s "$work/licence" ] || fail "no LICENCE section"
    if grep -qE -- '[^ ]  +[^ ]|‐$' "$work/licence"; then
        fail "the LICENCE section has wide gaps or a hyphenated word at $width columns: $(cat "$work/licence")"
    fi
done
options=0
if [ -n "$program" ]; then
    "$program" --help >"$work/help" || fail "$program --help failed"
    grep -oE -- '(^|[^[:alnum:]-])--?[[:alpha:]][[:alnum:]-]*' "$work/help" | sed 's/^[^-]*//' | sort -u >"$work/options"
    [ -s "$work/options" ] || fail "$program --help lists no option"
    while read -r option; do
        grep -qE -- "(^|[^[:alnum:]-])$option([^[:alnum:]-]|$)" "$work/text" || fail "the page does not mention $option"
        options=$((options + 1))
    done <"$work/options"
fi
echo "ok [manual page]: $(basename "$page") renders without warnings, names all $options options of --help"
