#!/usr/bin/env bash
# Installs the Debian package as a user would, checks that the programs are
# on PATH, that queue-check checks a learner's queue, and that queue-demo prints the exact transcript in every locale,
# that queue-trace speaks Czech under cs_CZ.UTF-8 and English otherwise, that
# man finds and renders every manual page in English and in Czech, that the
# copyright file carries the licence in Debian's machine-readable format and
# that the changelog is Debian's, then removes the package and checks that
# every file it installed is gone. Needs root, and the locale cs_CZ.UTF-8.
#
#   check_deb.sh PACKAGE.deb EXPECTED_TRANSCRIPT
set -euo pipefail
deb=$1
expected=$2
check=deb
# shellcheck source=check_support.sh
source "$(dirname "${BASH_SOURCE[0]}")/check_support.sh"

here=$(dirname "${BASH_SOURCE[0]}")
name=$(dpkg-deb --field "$deb" Package)
version=$(dpkg-deb --field "$deb" Version)
doc=/usr/share/doc/$name

# Minimal Debian images tell dpkg not to install manual pages, documentation
# and translations (path-exclude=/usr/share/man/..., /usr/share/doc/... and
# /usr/share/locale/... in /etc/dpkg/dpkg.cfg.d/). There this package's own
# are let in, so that they can still be checked.
catalogue=/usr/share/locale/cs/LC_MESSAGES/queue-trace.mo
include=()
excluding=$(grep -lsE '^path-exclude.*/usr/share/(man|doc|locale)' /etc/dpkg/dpkg.cfg.d/* 2>/dev/null || true)
if [ -n "$excluding" ]; then
    echo "note [deb]: dpkg is set to leave out manual pages, documentation or translations ($excluding);" \
        "installing this package's anyway"
    include=(--path-include='/usr/share/man/man1/queue-*' --path-include='/usr/share/man/cs/man1/queue-*'
        --path-include="$doc/*" --path-include="$catalogue")
fi
dpkg "${include[@]}" -i "$deb" >/dev/null
dpkg-query -L "$name" >"$work/listed"
while read -r path; do
    [ -d "$path" ] || echo "$path"
done <"$work/listed" >"$work/files"

[ "$(command -v queue-demo)" = /usr/bin/queue-demo ] || fail "queue-demo is not on PATH"
[ "$(command -v queue-trace)" = /usr/bin/queue-trace ] || fail "queue-trace is not on PATH"
[ "$(command -v queue-check)" = /usr/bin/queue-check ] || fail "queue-check is not on PATH"
require_czech_locale
for setting in LC_ALL=C LC_ALL=cs_CZ.UTF-8 LANG=cs_CZ.UTF-8; do
    (cd "$work" && env -u LANGUAGE -u LC_ALL -u LANG "$setting" queue-demo </dev/null >"$work/out")
    cmp -s "$expected" "$work/out" || fail "queue-demo's output differs from the transcript with $setting"
done
queue-trace 2 put 1 get >/dev/null || fail "queue-trace does not run"
grep -qx "$catalogue" "$work/files" || fail "no Czech catalogue of queue-trace's messages in the package"
check_trace_languages /usr/bin/queue-trace
check_learner_queue /usr/bin/queue-check
grep -qx "$doc"/README.md "$work/files" || fail "no README in the package"

for program in queue-demo queue-trace queue-check; do
    [ "$(LANGUAGE='' LC_ALL=C man -w "$program")" = /usr/share/man/man1/$program.1.gz ] ||
        fail "man -w $program does not find its page"
    [ "$(LANGUAGE='' LC_ALL=cs_CZ.UTF-8 man -w "$program")" = /usr/share/man/cs/man1/$program.1.gz ] ||
        fail "man -w $program does not find its Czech page under cs_CZ.UTF-8"
done
for language in en cs; do
    bash "$here/check_manual_page.sh" --language $language "queue-demo(1)" >/dev/null ||
        fail "queue-demo(1) ($language) does not pass its check"
    bash "$here/check_manual_page.sh" --language $language "queue-trace(1)" /usr/bin/queue-trace >/dev/null ||
        fail "queue-trace(1) ($language) does not pass its check"
    bash "$here/check_manual_page.sh" --language $language "queue-check(1)" /usr/bin/queue-check >/dev/null ||
        fail "queue-check(1) ($language) does not pass its check"
done

# The copyright file: Debian's format 1.0, and the licence text as LICENSE
# has it below its copyright line (one space in front of every line, " ."
# for an empty one).
copyright=$doc/copyright
[ -f "$copyright" ] || fail "no $copyright"
head -n 1 "$copyright" | grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' ||
    fail "the copyright file is not in Debian's machine-readable format"
grep -qx "Copyright: $(sed -n 's/^Copyright (c) //p' "$license")" "$copyright" || fail "the copyright file names other holders"
sed -n '/^License: /,$p' "$copyright" | tail -n +2 | sed 's/^ //; s/^\.$//' >"$work/license-text"
sed '1,/^Copyright (c)/d' "$license" | sed '/./,$!d' >"$work/license-expected"
cmp -s "$work/license-expected" "$work/license-text" || fail "the copyright file's licence text differs from LICENSE"

# The changelog, compressed, in Debian's format, its newest entry this version.
[ -f "$doc/changelog.gz" ] || fail "no $doc/changelog.gz"
zcat "$doc/changelog.gz" >"$work/changelog"
[ "$(dpkg-parsechangelog -l "$work/changelog" -S Version)" = "$version" ] ||
    fail "the changelog's newest entry is not version $version"

dpkg -r "$name" >/dev/null
while read -r path; do
    [ -e "$path" ] && fail "left behind after dpkg -r: $path"
done <"$work/files"
echo "ok [deb]: $(wc -l <"$work/files") files installed, on PATH, transcript exact in every locale, queue-trace in Czech and English, queue-check checks a queue, manual pages in both, licence and changelog in place, all removed"
