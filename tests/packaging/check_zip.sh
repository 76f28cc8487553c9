#!/usr/bin/env bash
# Unpacks the Windows .zip into an empty folder and runs both programs
# under Wine from that folder alone: queue-demo must print the CR LF
# transcript, queue-trace its usage in English, the Windows build's only
# language, even under a Czech environment. The licence must be in LICENSE.txt with CR LF line ends. Then
# reads the version resource back from each program (with
# Debian's python3-pefile) and checks it against the project's version.
#
#   check_zip.sh ARCHIVE.zip EXPECTED_TRANSCRIPT VERSION WINE_RUN WINE_PREFIX
set -euo pipefail
archive=$1
expected=$2
version=$3
wine_run=$4
prefix=$5
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
check=zip
# shellcheck source=check_support.sh
source "$(dirname "${BASH_SOURCE[0]}")/check_support.sh"

mkdir "$work/unpacked"
(cd "$work/unpacked" && unzip -q "$archive")
top=$(find "$work/unpacked" -mindepth 1 -maxdepth 1)
[ "$(echo "$top" | wc -l)" -eq 1 ] || fail "not one top-level folder"
[ "$(basename "$top")" = "circular-queue-demo-$version-windows-x86_64" ] || fail "top-level folder $(basename "$top")"
for program in queue-demo.exe queue-trace.exe README.txt LICENSE.txt; do
    [ -f "$top/$program" ] || fail "no $program"
done
grep -qv $'\r$' "$top/README.txt" && fail "README.txt has a line without CR LF"
sed 's/$/\r/' "$license" | cmp -s - "$top/LICENSE.txt" || fail "LICENSE.txt is not LICENSE with CR LF line ends"
[ -z "$(find "$top" -name '*.1*')" ] || fail "manual pages in the Windows package"
[ -z "$(find "$top" -name '*.mo')" ] || fail "catalogues of messages in the Windows package, which speaks English only"

sed 's/$/\r/' "$expected" >"$work/expected"
(cd "$top" && "$wine_run" "$prefix" queue-demo.exe </dev/null >"$work/out" 2>"$work/err") ||
    fail "queue-demo.exe did not run: $(cat "$work/err")"
cmp -s "$work/expected" "$work/out" || fail "queue-demo.exe's output differs from the CR LF transcript"
(cd "$top" && "$wine_run" "$prefix" queue-trace.exe 2 put 1 get >/dev/null) || fail "queue-trace.exe does not run"
(cd "$top" && LANGUAGE=cs LANG=cs_CZ.UTF-8 "$wine_run" "$prefix" queue-trace.exe --help >"$work/help") ||
    fail "queue-trace.exe --help failed"
head -n 1 "$work/help" | grep -q '^usage: queue-trace ' ||
    fail "queue-trace.exe does not speak English under a Czech environment"

/usr/bin/python3 "$here/version_resource.py" "$version" "$top/queue-demo.exe" "$top/queue-trace.exe" || fail "version resource"
echo "ok [zip]: runs under Wine from $(basename "$top") alone, version $version"
