#!/usr/bin/env bash
# Checks a manual page: man renders it without a warning, whatis can read its
# name line (lexgrog, as lintian checks it), a page that is not plain ASCII
# says on its first line that it is UTF-8 (as man-db reads it), its LICENCE
# section is set without wide gaps, and, given the program, every option and
# every exit status that the program's --help lists appears in the page.
#
#   check_manual_page.sh [--language LANGUAGE] PAGE [PROGRAM]
#
# PAGE is a file (compressed or not) or, given as NAME(1), the page that
# man finds for NAME in section 1 (in LANGUAGE's folder, with --language).
# LANGUAGE is that of the page, en unless given (cs, Czech, is the other);
# PROGRAM's --help is read in the same language.
set -euo pipefail
language=en
if [ "${1:-}" = --language ]; then
    language=$2
    shift 2
fi
page=$1
program=${2:-}
check="manual page $page"
# shellcheck source=check_support.sh
source "$(dirname "${BASH_SOURCE[0]}")/check_support.sh"

# The locale that the program's --help is read in, and the headings of the
# sections checked, in the page's language.
case $language in
en)
    locale=C
    synopsis=SYNOPSIS
    exit_status="EXIT STATUS"
    ;;
cs)
    locale=cs_CZ.UTF-8
    synopsis=POUŽITÍ
    exit_status="NÁVRATOVÁ HODNOTA"
    ;;
*) fail "no headings known for the language $language" ;;
esac
licence=LICENCE

if [[ $page =~ ^(.+)\((1)\)$ ]]; then
    page=$(LANGUAGE='' LC_ALL=$locale man -w "${BASH_REMATCH[2]}" "${BASH_REMATCH[1]}" 2>/dev/null) ||
        fail "man -w finds no page"
fi
[ -f "$page" ] || fail "no such file"
zcat -f "$page" >"$work/source"

# The warnings man gives (lintian renders pages the same way).
LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z "$page" >/dev/null 2>"$work/warnings" ||
    fail "man could not render it: $(cat "$work/warnings")"
[ -s "$work/warnings" ] && fail "man warns: $(cat "$work/warnings")"

# whatis's line, from the NAME section under its name in the page's language.
lexgrog "$page" >"$work/whatis" 2>&1 || fail "lexgrog cannot read the name line: $(cat "$work/whatis")"

# man-db takes a page as UTF-8 when its first line says so; without it, a
# page in a language's folder is read in that language's old encoding.
if LC_ALL=C grep -q '[^ -~	]' "$work/source"; then
    head -n 1 "$work/source" | grep -qx "'\\\\\" -\\*- coding: UTF-8 -\\*-" ||
        fail "the page is not plain ASCII, but its first line does not say '\\\" -*- coding: UTF-8 -*-"
fi

# The page as text, in UTF-8, which holds plain ASCII as it is.
LC_ALL=C.UTF-8 MANWIDTH=80 man -l "$page" >"$work/text" 2>/dev/null
grep -q "^$synopsis\$" "$work/text" || fail "rendered text has no $synopsis"

# The LICENCE section, a long path in a short paragraph, is set without
# justification: at no width are its words spread apart or hyphenated.
for width in 60 80 120; do
    LC_ALL=C.UTF-8 MANWIDTH=$width man -l "$page" 2>/dev/null | sed -n "/^$licence\$/,/^[[:upper:]]/p" >"$work/licence"
    [ -s "$work/licence" ] || fail "no $licence section"
    if grep -qE -- '[^ ]  +[^ ]|‐$' "$work/licence"; then
        fail "the $licence section has wide gaps or a hyphenated word at $width columns: $(cat "$work/licence")"
    fi
done

options=0
statuses=0
if [ -n "$program" ]; then
    LANGUAGE='' LC_ALL=$locale "$program" --help >"$work/help" || fail "$program --help failed"
    # The options: words that start with - or -- and a letter, not inside a word.
    grep -oE -- '(^|[^[:alnum:]-])--?[[:alpha:]][[:alnum:]-]*' "$work/help" | sed 's/^[^-]*//' | sort -u >"$work/options"
    [ -s "$work/options" ] || fail "$program --help lists no option"
    while read -r option; do
        grep -qE -- "(^|[^[:alnum:]-])$option([^[:alnum:]-]|$)" "$work/text" || fail "the page does not mention $option"
        options=$((options + 1))
    done <"$work/options"
    # The exit statuses: the numbers that open the clauses of the last
    # paragraph of --help ("Exit status: 0 done; 1 ..."), each of which the
    # page's exit status section tags.
    awk -v RS= 'END { print }' "$work/help" | tr '\n' ' ' | sed 's/\xc2\xa0/ /g' |
        grep -oE '[:;] [0-9]+ ' | tr -dc '0-9\n' >"$work/statuses"
    [ -s "$work/statuses" ] || fail "$program --help lists no exit status in its last paragraph"
    sed -n "/^$exit_status\$/,/^[[:upper:]]/p" "$work/text" | grep -oE '^ {7}[0-9]+( |$)' | tr -dc '0-9\n' >"$work/tagged"
    while read -r status; do
        grep -qx "$status" "$work/tagged" || fail "the page's $exit_status section does not give the status $status"
        statuses=$((statuses + 1))
    done <"$work/statuses"
    [ "$(sort -u "$work/tagged")" = "$(sort -u "$work/statuses")" ] ||
        fail "the page's $exit_status section gives the statuses $(sort -u "$work/tagged" | xargs), --help $(sort -u "$work/statuses" | xargs)"
fi
echo "ok [manual page]: $(basename "$page") ($language) renders without warnings${program:+, names all $options options and $statuses exit statuses of --help}"
