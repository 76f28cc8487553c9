#include "checker.h"

#include "wording.h"

#include <algorithm>

namespace ringqueue {

namespace {

// Keeps the shorter finding; one of the small scope, or narrowed, before one
// of a random history.
void keepShortest(std::optional<Finding>& kept, Finding candidate)
{
    const bool fromScope = !candidate.fromRandom;
    if (!kept || (fromScope && kept->fromRandom) ||
        (fromScope == !kept->fromRandom && candidate.story.operations.size() < kept->story.operations.size())) {
        kept = std::move(candidate);
    }
}

// Compares every history the harness ran with this project's queue.
void compareRun(const std::vector<History>& histories, const Observations& seen, bool fromRandom, bool narrowed,
                Verdict& verdict)
{
    const std::size_t ran = std::min(histories.size(), seen.histories.size());
    for (std::size_t index = 0; index < ran; ++index) {
        const Differences found = compareHistory(histories[index], seen.histories[index]);
        for (std::size_t property = 0; property < propertyCount; ++property) {
            const std::optional<Difference>& difference = found[property];
            std::optional<Finding>& kept = verdict.differences[property];
            if (!difference) {
                continue;
            }
            keepShortest(kept, Finding{startOf(histories[index], difference->length), difference->sentence,
                                       difference->layoutOnly, fromRandom, narrowed});
        }
    }
}

// Where in `history` the harness's run `seen` stopped: the operation, in
// queue-trace's words, or the queue's creation or destruction.
std::string placeOf(const History& history, const Observed* seen)
{
    if (seen == nullptr || !seen->made) {
        return said("the queue's constructor");
    }
    if (seen->steps.size() >= history.operations.size()) {
        return said("the queue's destructor");
    }
    History step;
    step.operations.push_back(history.operations[seen->steps.size()]);
    return operationsText(step, " ", " ");
}

// The part of a sanitizer's first line that names what it found:
// "heap-buffer-overflow" of "heap-buffer-overflow on address ...".
std::string sanitizerFinding(const std::string& what)
{
    const std::size_t on = what.find(" on ");
    return on == std::string::npos ? what : what.substr(0, on);
}

std::string faultSentence(const Fault& fault, const std::string& place, int milliseconds)
{
    switch (fault.kind) {
    case Fault::Kind::Crash:
        // TRANSLATORS: %1$s is what the system says of the crash, %2$s the
        // operation it happened in.
        return said("Your queue crashed (%1$s) in %2$s.", {viewOf(fault.what), viewOf(place)});
    case Fault::Kind::Sanitizer: {
        const std::string finding = sanitizerFinding(fault.what);
        // TRANSLATORS: %1$s is the sanitizer's name for the fault
        // (heap-buffer-overflow), %2$s the operation.
        return said("The sanitizer found %1$s in %2$s.", {viewOf(finding), viewOf(place)});
    }
    case Fault::Kind::EndlessLoop:
        return said("Your queue did not finish %1$s within %2$d ms: an endless loop?", {viewOf(place), milliseconds});
    case Fault::Kind::Exception:
        return said("Your queue threw an exception (%1$s) in %2$s.", {viewOf(fault.what), viewOf(place)});
    case Fault::Kind::Leak:
        return saidCount("Your queue did not give its memory back: %1$d block of %2$d bytes in all was still held "
                         "after it was destroyed.",
                         "Your queue did not give its memory back: %1$d blocks of %2$d bytes in all were still "
                         "held after it was destroyed.",
                         fault.leakedBlocks, {fault.leakedBlocks, fault.leakedBytes});
    case Fault::Kind::TooMuchOutput:
        return said("Your queue wrote more than %1$d bytes on standard output in %2$s.",
                    {fault.outputLimit, viewOf(place)});
    }
    return {};
}

// The fault of `history` run alone, a step at a time, cut after the step it
// came in.
void locate(const HarnessSetup& setup, const History& history, const Fault& found, bool fromRandom, Verdict& verdict)
{
    const HarnessRun run = runHarness(setup, {history}, true);
    const Fault& fault = run.fault ? *run.fault : found;
    const Observed* seen = run.observations.histories.empty() ? nullptr : run.observations.histories.data();
    const std::size_t steps = seen != nullptr ? seen->steps.size() : 0;
    const bool wholeHistory = fault.kind == Fault::Kind::Leak || steps >= history.operations.size();
    Finding finding;
    finding.story = startOf(history, wholeHistory ? history.operations.size() : steps + 1);
    finding.sentence = faultSentence(fault, placeOf(history, seen), setup.historyMilliseconds);
    finding.fromRandom = fromRandom;
    verdict.fault = finding;
    verdict.faultKind = fault.kind;
    verdict.faultReport = fault.report;
}

// Where a shortest story is looked for: every history of up to `length`
// operations on queues of `smallest` to `largest` slots.
struct SmallScope {
    std::int32_t smallest;
    std::int32_t largest;
    std::size_t length;
    bool narrowed; // on the capacity of a random history's finding
};

// The shortest history that shows a fault, breadth first over `small`;
// `faulted`, which showed one, when none of those does.
void findShortestFault(const HarnessSetup& setup, const SmallScope& small, const History& faulted, const Fault& fault,
                       bool fromRandom, Verdict& verdict)
{
    const std::size_t longest = std::min(small.length, faulted.operations.size());
    for (std::size_t length = 0; length <= longest; ++length) {
        const std::vector<History> histories = everyHistory(small.smallest, small.largest, length);
        const HarnessRun run = runHarness(setup, histories, false);
        if (run.fault && run.fault->history < histories.size()) {
            locate(setup, histories[run.fault->history], *run.fault, false, verdict);
            verdict.fault->narrowed = small.narrowed;
            return;
        }
    }
    locate(setup, faulted, fault, fromRandom, verdict);
}

// Runs `histories`, compares what they did, and looks for the shortest
// fault if one came, in `small`; true when none did.
bool runAndCompare(const HarnessSetup& setup, const SmallScope& small, const std::vector<History>& histories,
                   bool fromRandom, Verdict& verdict)
{
    const HarnessRun run = runHarness(setup, histories, false);
    compareRun(histories, run.observations, fromRandom, small.narrowed, verdict);
    if (!run.fault) {
        return true;
    }
    const std::size_t index = std::min(run.fault->history, histories.size() - 1);
    const History& faulted = histories[index];
    // A random history's fault is looked for again over every short history
    // on every capacity it may have.
    SmallScope around = small;
    around.narrowed = fromRandom;
    findShortestFault(setup, around, faulted, *run.fault, fromRandom, verdict);
    return false;
}

// Each difference that only a random history showed, looked for again over
// every short history on its queue's capacity.
void narrowRandomFindings(const HarnessSetup& setup, const Scope& scope, Verdict& verdict)
{
    std::vector<std::int32_t> capacities;
    for (const std::optional<Finding>& difference : verdict.differences) {
        if (difference && difference->fromRandom &&
            std::find(capacities.begin(), capacities.end(), difference->story.capacity) == capacities.end()) {
            capacities.push_back(difference->story.capacity);
        }
    }
    for (const std::int32_t capacity : capacities) {
        const SmallScope narrow{capacity, capacity, scope.narrowedLength, true};
        if (!runAndCompare(setup, narrow, everyHistory(capacity, capacity, narrow.length), false, verdict)) {
            return;
        }
    }
}

} // namespace

bool Verdict::agrees() const
{
    return !fault && std::none_of(differences.begin(), differences.end(),
                                  [](const std::optional<Finding>& difference) { return difference.has_value(); });
}

const Finding* Verdict::shown() const
{
    if (fault) {
        return &*fault;
    }
    const Finding* best = nullptr;
    for (const std::optional<Finding>& difference : differences) {
        if (!difference) {
            continue;
        }
        const bool better = best == nullptr || (best->layoutOnly && !difference->layoutOnly) ||
                            (best->layoutOnly == difference->layoutOnly &&
                             difference->story.operations.size() < best->story.operations.size());
        if (better) {
            best = &*difference;
        }
    }
    return best;
}

Verdict checkQueue(const HarnessSetup& setup, const Scope& scope)
{
    Verdict verdict;
    const std::vector<History> exhaustive = everyHistory(scope.largest, scope.length);
    verdict.exhaustiveHistories = exhaustive.size();
    const SmallScope small{1, scope.largest, scope.length, false};
    if (!runAndCompare(setup, small, exhaustive, false, verdict)) {
        return verdict;
    }
    const std::vector<History> random =
        randomHistories(scope.seed, scope.randomCount, scope.randomLength, scope.randomLargest);
    verdict.randomHistories = random.size();
    verdict.randomRan = true;
    const SmallScope narrowed{1, scope.randomLargest, scope.narrowedLength, false};
    if (runAndCompare(setup, narrowed, random, true, verdict)) {
        narrowRandomFindings(setup, scope, verdict);
    }
    return verdict;
}

History probed(const History& story)
{
    History probe;
    probe.capacity = story.capacity;
    const Operation print{Operation::Kind::Print, 0};
    probe.operations.push_back(print);
    for (const Operation& operation : story.operations) {
        probe.operations.push_back(operation);
        probe.operations.push_back(print);
    }
    return probe;
}

} // namespace ringqueue
