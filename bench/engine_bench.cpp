// The page's engine at its longest history, timed natively through the
// calls the page makes; it reports and never judges. The session: capacity
// 64, 64 puts of the widest value, then prints up to the history's limit,
// so that every row holds 64 slots and every print a report of 65 lines.
// Then, each with the calls the page makes after it (the lines of the
// latest rows, the row in view and the one before it):
//   - a print continued from an earlier step,
//   - the Undo that brings the later steps back,
//   - End: the newest step shown after an early one was in view.
//
//   engine-bench [RUNS]

#include "engine.h"

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

// The rows whose lines the page's panels hold (shownRows in page.js).
constexpr std::size_t shownRows = 200;

// The step the page has in view when it continues from an earlier one.
constexpr std::size_t earlierStep = 100;

std::size_t answered = 0; // the bytes of the answers of the call timed

const char* counted(const char* answer)
{
    answered += std::strlen(answer);
    return answer;
}

// The number after "\"steps\":" in an answer.
std::size_t stepsOf(const char* answer)
{
    const char* const found = std::strstr(answer, "\"steps\":");
    return found == nullptr ? 0 : static_cast<std::size_t>(std::strtoull(found + 8, nullptr, 10));
}

// What the page asks for after a change that puts step `steps` in view.
void pageAfter(std::size_t steps)
{
    counted(queueLines(steps + 1 > shownRows ? steps + 1 - shownRows : 0, steps));
    counted(queueRow(steps));
    counted(queueRow(steps - 1));
}

// The session: 64 puts, then prints up to the limit.
std::size_t longestSession()
{
    queueNew("64", 2);
    std::size_t steps = 0;
    for (int put = 0; put < 64; ++put) {
        steps = stepsOf(queuePut("-2147483648", 11));
    }
    for (;;) {
        const std::size_t after = stepsOf(queuePrint());
        if (after == steps) {
            return steps;
        }
        steps = after;
    }
}

// A call timed, after what sets its scene and before what puts the
// session back as it was (both untimed).
struct Timing {
    const char* what;
    std::function<void()> prepare;
    std::function<void()> call;
    std::function<void()> restore;
};

void continuePrint()
{
    queueContinueFrom(earlierStep);
    counted(queuePrint());
}

double millisecondsOf(const std::function<void()>& call)
{
    const auto start = std::chrono::steady_clock::now();
    call();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

} // namespace

int main(int argc, char** argv)
{
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    const std::size_t steps = longestSession();
    std::printf("session: capacity 64, %zu steps (64 puts, then prints)\n", steps);

    // Each run leaves the session as it found it: a continued print is
    // undone after it, and an Undo follows a continued print.
    const auto nothing = [] {};
    const auto undo = [] { queueUndo(); };
    const std::vector<Timing> timings = {
        {"print continued from step 100, alone", nothing, continuePrint, undo},
        {"its Undo, alone", continuePrint, [] { counted(queueUndo()); }, nothing},
        {"print continued from step 100, and the page's calls after it", nothing,
         [] {
             queueContinueFrom(earlierStep);
             pageAfter(stepsOf(counted(queuePrint())));
         },
         undo},
        {"its Undo, and the page's calls after it", continuePrint,
         [] {
             const std::size_t after = stepsOf(counted(queueUndo()));
             counted(queueOperations()); // a new session: the page asks for every operation's words
             pageAfter(after);
         },
         nothing},
        {"End after step 100 was in view: its lines, rows and the one before", nothing, [steps] { pageAfter(steps); },
         nothing},
        {"queueRow of the newest", nothing, [steps] { counted(queueRow(steps)); }, nothing},
        {"queueLines of the newest", nothing, [steps] { counted(queueLines(steps, steps)); }, nothing},
    };
    for (const Timing& timing : timings) {
        std::vector<double> times;
        for (int run = 0; run < runs; ++run) {
            timing.prepare();
            answered = 0;
            times.push_back(millisecondsOf(timing.call));
            timing.restore();
        }
        std::sort(times.begin(), times.end());
        std::printf("%-72s median %8.3f ms (%.3f to %.3f), answers %zu bytes\n", timing.what, times[times.size() / 2],
                    times.front(), times.back(), answered);
    }
    return 0;
}
