#!/usr/bin/env bash
# Times queue-demo beside the reference program as whole processes: wall time
# and peak memory over many interleaved runs (median and spread), and the
# instruction count under valgrind's callgrind, which repeats exactly on a
# noisy machine. Each run gets standard input at its end, so neither program
# waits, and writes its 34 lines to /dev/null.
#
#   compare-processes.sh QUEUE_DEMO REFERENCE_DEMO [RUNS]
#
# Needs bash 5 (EPOCHREALTIME), GNU time (/usr/bin/time) for peak memory and
# valgrind for the instruction count; a missing tool skips its measurement.
set -euo pipefail

if [ "$#" -lt 2 ] || [ "$#" -gt 3 ]; then
    echo "usage: compare-processes.sh QUEUE_DEMO REFERENCE_DEMO [RUNS]" >&2
    echo "  for example: bash bench/compare-processes.sh build/default/app/queue-demo build/default/bench/reference-demo" >&2
    exit 2
fi
programs=("$1" "$2")
names=(queue-demo reference)
runs=${3:-200}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Median, first and third quartile of the numbers in FILE, one per line.
quartiles() {
    sort -g "$1" | awk '{ v[NR] = $1 } END {
        printf "%s %s %s\n", v[int((NR + 1) / 2)], v[int((NR + 3) / 4)], v[int((3 * NR + 1) / 4)] }'
}

# One line of the report: metric, unit, then the two files of samples.
report() { # metric unit file-of-queue-demo file-of-reference
    local ours peer
    read -r ours ours_q1 ours_q3 < <(quartiles "$3")
    read -r peer peer_q1 peer_q3 < <(quartiles "$4")
    awk -v m="$1" -v u="$2" -v a="$ours" -v a1="$ours_q1" -v a3="$ours_q3" \
        -v b="$peer" -v b1="$peer_q1" -v b3="$peer_q3" 'BEGIN {
        printf "%-13s %-5s %10s %-21s %10s %-21s %6.3f\n", m, u, a, "(" a1 "-" a3 ")", b, "(" b1 "-" b3 ")", a / b }'
}

for program in "${programs[@]}"; do
    "$program" </dev/null >/dev/null # warm the page cache
done

printf '%-13s %-5s %-32s %-32s %6s\n' metric unit "queue-demo median (q1-q3)" "reference median (q1-q3)" ratio

# Wall time, interleaved so that drift in the machine's speed hits both alike.
for ((run = 0; run < runs; ++run)); do
    for index in 0 1; do
        start=$EPOCHREALTIME
        "${programs[index]}" </dev/null >/dev/null
        end=$EPOCHREALTIME
        echo "$(((${end/./} - ${start/./})))" >>"$work/wall.$index"
    done
done
report "wall time" us "$work/wall.0" "$work/wall.1"

if [ -x /usr/bin/time ]; then
    for ((run = 0; run < runs / 10 + 1; ++run)); do
        for index in 0 1; do
            /usr/bin/time -f %M -o "$work/rss" "${programs[index]}" </dev/null >/dev/null
            cat "$work/rss" >>"$work/rss.$index"
        done
    done
    report "peak memory" KiB "$work/rss.0" "$work/rss.1"
else
    echo "peak memory: skipped, GNU time (/usr/bin/time) not installed"
fi

if command -v valgrind >/dev/null 2>&1; then
    for index in 0 1; do
        valgrind --tool=callgrind --callgrind-out-file=/dev/null "${programs[index]}" </dev/null >/dev/null 2>"$work/cg"
        sed -n 's/.*Collected : \([0-9]*\).*/\1/p' "$work/cg" >"$work/ir.$index"
    done
    report "instructions" count "$work/ir.0" "$work/ir.1"
else
    echo "instructions: skipped, valgrind not installed"
fi
