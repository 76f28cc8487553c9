// Throughput of CircularQueue beside the containers a user would pick
// instead, each bounded to the same capacity: std::queue<int> on std::deque
// and boost::circular_buffer<int>. One adapter per container gives all three
// the same put/get interface, so every shape is measured by one template.

#include "circular_queue.h"

#include <benchmark/benchmark.h>
#include <boost/circular_buffer.hpp>

#include <cstddef>
#include <cstdint>
#include <queue>

namespace {

class CircularQueueAdapter {
public:
    explicit CircularQueueAdapter(std::int32_t bound) : queue(bound) {}
    bool put(std::int32_t value) { return queue.put(value); }
    bool get(std::int32_t& value) { return queue.get(value); }

private:
    ringqueue::CircularQueue queue;
};

class StdQueueAdapter {
public:
    explicit StdQueueAdapter(std::int32_t bound) : capacity(static_cast<std::size_t>(bound)) {}
    bool put(std::int32_t value)
    {
        if (queue.size() == capacity) {
            return false;
        }
        queue.push(value);
        return true;
    }
    bool get(std::int32_t& value)
    {
        if (queue.empty()) {
            return false;
        }
        value = queue.front();
        queue.pop();
        return true;
    }

private:
    std::queue<std::int32_t> queue;
    std::size_t capacity;
};

class BoostCircularBufferAdapter {
public:
    explicit BoostCircularBufferAdapter(std::int32_t bound) : buffer(static_cast<std::size_t>(bound)) {}
    // circular_buffer overwrites the oldest element when full; the bound is
    // kept here, as a user of a bounded queue would keep it.
    bool put(std::int32_t value)
    {
        if (buffer.full()) {
            return false;
        }
        buffer.push_back(value);
        return true;
    }
    bool get(std::int32_t& value)
    {
        if (buffer.empty()) {
            return false;
        }
        value = buffer.front();
        buffer.pop_front();
        return true;
    }

private:
    boost::circular_buffer<std::int32_t> buffer;
};

std::int32_t capacityOf(const benchmark::State& state)
{
    return static_cast<std::int32_t>(state.range(0));
}

// Reports time per put-and-get pair as well as pairs per second.
void reportPairs(benchmark::State& state, std::int64_t pairsPerIteration)
{
    state.SetItemsProcessed(state.iterations() * pairsPerIteration);
    state.counters["time_per_pair"] =
        benchmark::Counter(static_cast<double>(pairsPerIteration),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// Steady state: the queue is kept half full; each iteration puts one element
// and gets one, so both ends move round the ring.
template <typename Queue>
void steadyState(benchmark::State& state)
{
    const std::int32_t capacity = capacityOf(state);
    Queue queue(capacity);
    for (std::int32_t value = 0; value < capacity / 2; ++value) {
        queue.put(value);
    }
    std::int32_t value = 0;
    std::int32_t next = capacity;
    for (auto _ : state) {
        benchmark::DoNotOptimize(queue.put(next++));
        benchmark::DoNotOptimize(queue.get(value));
        benchmark::DoNotOptimize(value);
    }
    reportPairs(state, 1);
}

// Fill then drain: each iteration fills the queue to capacity and empties it.
template <typename Queue>
void fillThenDrain(benchmark::State& state)
{
    const std::int32_t capacity = capacityOf(state);
    Queue queue(capacity);
    std::int32_t value = 0;
    for (auto _ : state) {
        for (std::int32_t item = 0; item < capacity; ++item) {
            benchmark::DoNotOptimize(queue.put(item));
        }
        for (std::int32_t item = 0; item < capacity; ++item) {
            benchmark::DoNotOptimize(queue.get(value));
            benchmark::DoNotOptimize(value);
        }
    }
    reportPairs(state, capacity);
}

#define QUEUE_BENCHMARKS(Adapter)                                                                                      \
    BENCHMARK_TEMPLATE(steadyState, Adapter)->Arg(10)->Arg(1024);                                                      \
    BENCHMARK_TEMPLATE(fillThenDrain, Adapter)->Arg(10)->Arg(1024)

QUEUE_BENCHMARKS(CircularQueueAdapter);
QUEUE_BENCHMARKS(StdQueueAdapter);
QUEUE_BENCHMARKS(BoostCircularBufferAdapter);

} // namespace

BENCHMARK_MAIN();
