#!/usr/bin/env bash
# Runs queue-bench with every container measured side by side (repeated,
# randomly interleaved, pinned to one CPU where taskset exists) and prints,
# for each shape and capacity, the median time per put-and-get pair and the
# ratio of CircularQueue's median to each peer's.
#
#   bench-ratios.sh QUEUE_BENCH [REPETITIONS]
set -euo pipefail
bench=$1
repetitions=${2:-21}
pin=()
command -v taskset >/dev/null 2>&1 && pin=(taskset -c 1)

"${pin[@]}" "$bench" --benchmark_repetitions="$repetitions" --benchmark_enable_random_interleaving=true \
    --benchmark_report_aggregates_only=true --benchmark_min_time=0.05 --benchmark_format=csv 2>/dev/null |
    awk -F, '
    # Rows look like "steadyState<CircularQueueAdapter>/10_median",...,cpu_time,...
    $1 ~ /_median"?$/ {
        name = $1; gsub(/"/, "", name); sub(/_median$/, "", name)
        split(name, parts, /[<>\/]/)       # shape, adapter, "", capacity
        key = parts[1] "/" parts[4]
        time[key, parts[2]] = $4            # cpu_time, in the unit of column 5
    }
    END {
        ours = "CircularQueueAdapter"; q = "StdQueueAdapter"; b = "BoostCircularBufferAdapter"
        printf "%-20s %14s %14s %14s %10s %10s\n", "shape/capacity", "CircularQueue", "std::queue", "boost::cb", "vs queue", "vs boost"
        n = split("steadyState/10 steadyState/1024 fillThenDrain/10 fillThenDrain/1024", order, " ")
        for (i = 1; i <= n; ++i) {
            k = order[i]
            printf "%-20s %14.1f %14.1f %14.1f %10.3f %10.3f\n", k, time[k, ours], time[k, q], time[k, b],
                time[k, ours] / time[k, q], time[k, ours] / time[k, b]
        }
        print "times: median ns per iteration (one pair for steadyState, capacity pairs for fillThenDrain)"
    }'
