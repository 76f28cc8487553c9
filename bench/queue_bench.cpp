// Throughput of CircularQueue beside the containers a user would pick
// instead, each bounded to the same capacity: std::queue<int> on std::deque
// and boost::circular_buffer<int>; and beside the floor, the plainest ring
// that can do the same job. One adapter per container gives all of them the
// same put/get interface, so every shape is measured by one template.
//
// Benchmarks are named shape/container/capacity.

#include "circular_queue.h"

#include <benchmark/benchmark.h>
#include <boost/circular_buffer.hpp>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <deque>
#include <memory>
#include <queue>
#include <random>
#include <string>
#include <vector>

namespace {

class CircularQueueAdapter {
public:
    static constexpr const char* name = "CircularQueue";
    explicit CircularQueueAdapter(std::int32_t bound) : queue(bound) {}
    bool put(std::int32_t value) { return queue.put(value); }
    bool get(std::int32_t& value) { return queue.get(value); }

private:
    ringqueue::CircularQueue queue;
};

class StdQueueAdapter {
public:
    static constexpr const char* name = "std::queue";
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
    static constexpr const char* name = "boost::circular_buffer";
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

// The floor: a count, two indices that wrap, one store and one load, a
// refusal test each, and nothing else (no positions to report, no queue
// without storage). No bounded ring does less per operation.
class PlainRing {
public:
    static constexpr const char* name = "floor";
    explicit PlainRing(std::int32_t bound)
        // NOLINTNEXTLINE(modernize-avoid-c-arrays): see slots below.
        : slots(std::make_unique<std::int32_t[]>(static_cast<std::size_t>(bound))), capacity(bound)
    {
    }
    bool put(std::int32_t value)
    {
        if (count == capacity) {
            return false;
        }
        slots[static_cast<std::size_t>(tail)] = value;
        tail = tail + 1 == capacity ? 0 : tail + 1;
        ++count;
        return true;
    }
    bool get(std::int32_t& value)
    {
        if (count == 0) {
            return false;
        }
        value = slots[static_cast<std::size_t>(head)];
        head = head + 1 == capacity ? 0 : head + 1;
        --count;
        return true;
    }

private:
    // A plain array, as the queue's own: a std::vector here made g++ keep
    // the ring's fields in memory and run three times slower.
    std::unique_ptr<std::int32_t[]> slots; // NOLINT(modernize-avoid-c-arrays)
    std::int32_t capacity;
    std::int32_t count = 0;
    std::int32_t head = 0;
    std::int32_t tail = 0;
};

std::int32_t capacityOf(const benchmark::State& state)
{
    return static_cast<std::int32_t>(state.range(0));
}

// Reports how many items ran per second and the time of one item: a
// put-and-get pair in steady state and fill-then-drain, one operation in the
// random mix.
void reportItems(benchmark::State& state, std::int64_t itemsPerIteration)
{
    state.SetItemsProcessed(state.iterations() * itemsPerIteration);
    state.counters["time_per_item"] =
        benchmark::Counter(static_cast<double>(itemsPerIteration),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// Every result and every value taken out goes through keep(), so the
// compiler must compute each one: no put, get or refusal test can be dropped
// or hoisted out of the loop. keep() is an empty asm statement that reads its
// operand from a register. Unlike benchmark::DoNotOptimize it does not clobber
// memory: with that clobber, a container whose address the compiler cannot
// prove private (g++ passes boost::circular_buffer's to an out-of-line
// destroy() on the exception path) must keep its fields in memory around every
// result, and the benchmark then measures how the processor forwards stores
// to loads rather than the container (docs/performance.md). The queue itself
// stays a local object, as in a user's loop, so its fields may live in
// registers; so may every peer's.
template <typename Result>
inline void keep(const Result& result)
{
#if defined(__GNUC__)
    asm volatile("" : : "r"(result));
#else
    benchmark::DoNotOptimize(result);
#endif
}

// Steady state: the queue is kept half full; each iteration puts one element
// and gets one, so both ends move round the ring.
template <typename Queue>
void steadyState(benchmark::State& state)
{
    const std::int32_t capacity = capacityOf(state);
    Queue queue(capacity);
    for (std::int32_t value = 0; value < capacity / 2; ++value) {
        keep(queue.put(value));
    }
    std::int32_t value = 0;
    std::int32_t next = capacity;
    for (auto _ : state) {
        keep(queue.put(next++));
        keep(queue.get(value));
        keep(value);
    }
    reportItems(state, 1);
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
            keep(queue.put(item));
        }
        for (std::int32_t item = 0; item < capacity; ++item) {
            keep(queue.get(value));
            keep(value);
        }
    }
    reportItems(state, capacity);
}

// The operations of the random mix: 1 for put, 0 for get, with equal odds,
// from a fixed seed so that every container and every run sees the same
// sequence. The sequence repeats every iteration, so it must be longer than
// a branch predictor can learn: with 4096 operations the machine of
// docs/performance.md learned it; with 65536 or more it does not. 64 KiB also
// stays in the L2 cache.
const std::vector<char>& randomOperations()
{
    static const std::vector<char> operations = [] {
        std::mt19937 generator(20261222);
        std::bernoulli_distribution putOdds(0.5);
        std::vector<char> chosen(65536);
        std::generate(chosen.begin(), chosen.end(), [&] { return putOdds(generator) ? 1 : 0; });
        return chosen;
    }();
    return operations;
}

// Random mix: each iteration runs the whole fixed sequence of puts and gets on
// a small ring, which therefore fills and empties at unpredictable moments
// and refuses at both ends.
template <typename Queue>
void randomMix(benchmark::State& state)
{
    // A copy of its own, so that the loop's bounds stay in registers.
    const std::vector<char> operations(randomOperations().begin(), randomOperations().end());
    Queue queue(capacityOf(state));
    std::int32_t value = 0;
    std::int32_t next = 0;
    for (auto _ : state) {
        for (const char isPut : operations) {
            if (isPut != 0) {
                keep(queue.put(next++));
            } else {
                keep(queue.get(value));
                keep(value);
            }
        }
    }
    reportItems(state, static_cast<std::int64_t>(operations.size()));
}

template <typename Queue>
void registerShapes()
{
    const std::string container = Queue::name;
    benchmark::RegisterBenchmark(("steadyState/" + container).c_str(), steadyState<Queue>)->Arg(10)->Arg(1024);
    benchmark::RegisterBenchmark(("fillThenDrain/" + container).c_str(), fillThenDrain<Queue>)->Arg(10)->Arg(1024);
    benchmark::RegisterBenchmark(("randomMix/" + container).c_str(), randomMix<Queue>)->Arg(4)->Arg(16);
}

// Whether `Queue` answers as a bounded first-in first-out queue does: a
// seeded mix of puts and gets on a queue of three, each result and each
// value against a std::deque kept to the same bound. A queue that answers
// wrongly is named, and nothing is measured: a figure of a broken queue
// means nothing.
template <typename Queue>
bool answersAsAQueue()
{
    constexpr std::int32_t bound = 3;
    Queue queue(bound);
    std::deque<std::int32_t> expected;
    std::mt19937 random(20261223U);
    for (std::int32_t step = 0; step < 1000; ++step) {
        if (random() % 2U == 0U) {
            const bool room = expected.size() < static_cast<std::size_t>(bound);
            if (queue.put(step) != room) {
                return false;
            }
            if (room) {
                expected.push_back(step);
            }
            continue;
        }
        std::int32_t value = -1;
        const bool held = !expected.empty();
        if (queue.get(value) != held || (held && value != expected.front())) {
            return false;
        }
        if (held) {
            expected.pop_front();
        }
    }
    return true;
}

template <typename Queue>
bool checked()
{
    if (answersAsAQueue<Queue>()) {
        return true;
    }
    std::fprintf(stderr, "queue-bench: %s does not answer as a bounded FIFO queue; nothing is measured\n", Queue::name);
    return false;
}

// Each queue checked, every one that answers wrongly named; one that cannot
// even be made (its memory refused) counts as answering wrongly.
bool everyQueueAnswers() noexcept
{
    try {
        const std::array<bool, 4> right = {checked<CircularQueueAdapter>(), checked<StdQueueAdapter>(),
                                           checked<BoostCircularBufferAdapter>(), checked<PlainRing>()};
        return std::all_of(right.begin(), right.end(), [](bool answers) { return answers; });
    } catch (...) {
        std::fprintf(stderr, "queue-bench: a queue could not be made to be checked; nothing is measured\n");
        return false;
    }
}

// The compiler that built this program, for reports that compare builds.
std::string compilerName()
{
#if defined(__clang__)
    return "clang " __clang_version__;
#elif defined(__GNUC__)
    return "g++ " __VERSION__;
#else
    return "unknown";
#endif
}

} // namespace

int main(int argc, char** argv)
{
    if (!everyQueueAnswers()) {
        return 1;
    }
    registerShapes<CircularQueueAdapter>();
    registerShapes<StdQueueAdapter>();
    registerShapes<BoostCircularBufferAdapter>();
    registerShapes<PlainRing>();
    benchmark::AddCustomContext("compiler", compilerName());
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
