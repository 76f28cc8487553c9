#!/usr/bin/env bash
# Compares CircularQueue with every other container that queue-bench
# measures, for one or more builds of queue-bench (one per compiler, say),
# and prints one table with a column per build.
#
#   bench-ratios.sh [-n RUNS] [-r REPETITIONS] [-c CPU] [-f FILTER] QUEUE_BENCH...
#
# Each run of a build measures all its benchmarks side by side: REPETITIONS
# repetitions (default 21) in random interleaving, pinned to one CPU where
# taskset exists: CPU (default the highest-numbered one, which the system
# and most jobs use least), or none with -c none. FILTER (a regular
# expression, as --benchmark_filter takes) measures only the benchmarks it
# matches; CircularQueue and a peer must both match for their ratio. A run's ratio is CircularQueue's median time over the
# peer's median time (below 1 means faster than the peer); the table gives,
# per ratio, the median and the range over RUNS runs (default 3). A second
# table gives the median times of the middle run.
#
# It builds nothing, and the benchmarks come from the program's own output
# (named shape/container/capacity), so a new shape, container or capacity
# appears in the report by itself. The column heading is the compiler that
# the program says built it.
set -euo pipefail

runs=3
repetitions=21
cpu=
filter=.
while getopts n:r:c:f: option; do
    case $option in
    n) runs=$OPTARG ;;
    r) repetitions=$OPTARG ;;
    c) cpu=$OPTARG ;;
    f) filter=$OPTARG ;;
    *) exit 2 ;;
    esac
done
shift $((OPTIND - 1))
[ $# -ge 1 ] || { echo "usage: bench-ratios.sh [-n RUNS] [-r REPETITIONS] [-c CPU] [-f FILTER] QUEUE_BENCH..." >&2; exit 2; }

pin=()
if [ "$cpu" != none ] && command -v taskset >/dev/null 2>&1; then
    [ -n "$cpu" ] || cpu=$(($(nproc --all) - 1))
    pin=(taskset -c "$cpu")
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The benchmarks in the order the program lists them (of the first build),
# which sets the order of the rows.
"$1" --benchmark_filter="$filter" --benchmark_list_tests=true | tr '/' ' ' >"$work/listed"

# One line per median: build, run, compiler, shape, container, capacity, time.
# The builds take turns within each run, so a change in the machine's load
# over the minutes of the measurement falls on all of them alike.
for ((run = 1; run <= runs; ++run)); do
    build=0
    for bench in "$@"; do
        build=$((build + 1))
        echo "run $run of $runs, build $build ($bench)" >&2
        "${pin[@]}" "$bench" --benchmark_filter="$filter" --benchmark_repetitions="$repetitions" --benchmark_enable_random_interleaving=true \
            --benchmark_report_aggregates_only=true --benchmark_min_time=0.05 --benchmark_format=csv \
            >"$work/csv" 2>"$work/context"
        compiler=$(sed -n 's/^compiler: *//p' "$work/context" | sed 's/ *$//' | tr ' ' '_')
        # Rows look like "steadyState/CircularQueue/10_median",...,cpu_time,...
        awk -F, -v build="$build" -v run="$run" -v compiler="${compiler:-build_$build}" '
            $1 ~ /_median"?$/ {
                name = $1; gsub(/"/, "", name); sub(/_median$/, "", name)
                split(name, part, "/")
                print build, run, compiler, part[1], part[2], part[3], $4
            }' "$work/csv" >>"$work/medians"
    done
done

awk -v runs="$runs" -v ours=CircularQueue -v listed="$work/listed" '
    function sortNumbers(list, n,    i, j, t) {
        for (i = 2; i <= n; ++i)
            for (j = i; j > 1 && list[j - 1] > list[j]; --j) { t = list[j]; list[j] = list[j - 1]; list[j - 1] = t }
    }
    function remember(list, count, key) { if (!(key in seen)) { seen[key] = 1; list[++count] = key }; return count }
    FILENAME == listed {
        shapes = remember(shapeList, shapes, "shape " $1 "/" $3)
        if ($2 != ours) peers = remember(peerList, peers, "peer " $2)
        next
    }
    {
        b = $1; r = $2; shape = $4 "/" $6
        compiler[b] = $3; builds = b > builds ? b : builds
        time[b, r, shape, $5] = $7
    }
    END {
        middle = int((runs + 1) / 2)
        # Two builds by the same compiler are told apart by their number.
        for (b = 1; b <= builds; ++b) for (o = 1; o < b; ++o) if (compiler[o] == compiler[b]) { compiler[b] = compiler[b] "#" b; break }
        printf "%-22s %-24s", "shape/capacity", "ratio to"
        for (b = 1; b <= builds; ++b) printf " %-26s", compiler[b]
        printf "\n"
        for (s = 1; s <= shapes; ++s) {
            shape = substr(shapeList[s], 7)
            for (p = 1; p <= peers; ++p) {
                peer = substr(peerList[p], 6)
                printf "%-22s %-24s", shape, peer
                for (b = 1; b <= builds; ++b) {
                    if (!((b, 1, shape, ours) in time) || !((b, 1, shape, peer) in time)) { printf " %-26s", "-"; continue }
                    for (r = 1; r <= runs; ++r) ratio[r] = time[b, r, shape, ours] / time[b, r, shape, peer]
                    sortNumbers(ratio, runs)
                    printf " %-26s", sprintf("%.3f (%.3f-%.3f)", ratio[middle], ratio[1], ratio[runs])
                }
                printf "\n"
            }
        }
        printf "ratio: CircularQueue time / peer time, median (lowest-highest) over %d runs\n\n", runs
        printf "%-22s %-24s", "shape/capacity", "container"
        for (b = 1; b <= builds; ++b) printf " %-26s", compiler[b]
        printf "\n"
        for (s = 1; s <= shapes; ++s) {
            shape = substr(shapeList[s], 7)
            for (p = 0; p <= peers; ++p) {
                container = p == 0 ? ours : substr(peerList[p], 6)
                printf "%-22s %-24s", shape, container
                for (b = 1; b <= builds; ++b) printf " %-26.2f", time[b, middle, shape, container]
                printf "\n"
            }
        }
        print "times: median ns per iteration in run " middle " (one pair for steadyState, capacity pairs for"
        print "fillThenDrain, one pass over its fixed sequence for randomMix)"
    }' "$work/listed" "$work/medians"
