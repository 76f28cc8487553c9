/*
 * Replays a history on this project's queue and sets each step beside what the learner's queue was
 * seen to do, keeping the first difference of each property as a sentence. compareHistory drives
 * the replay: puts and gets are judged by their result and the state before the step, prints by
 * the queue as it stands after it. A print's text is cut into lines, the first being the report
 * and the rest the listing of slots. The replay never takes over the learner's answers, so every
 * step is measured against this project's own state.
 */
#include "compare.h"

#include "messages.h"
#include "queue_events.h"
#include "ring_trace.h"
#include "wording.h"

namespace ringqueue {

namespace {

// Steps are visited in order, so the first sentence noted for a property has the shortest length;
// later ones are dropped.
void note(Differences& found, Property property, std::size_t length, std::string sentence, bool layoutOnly = false)
{
    std::optional<Difference>& slot = found[static_cast<std::size_t>(property)];
    if (!slot) {
        slot = Difference{property, length, layoutOnly, std::move(sentence)};
    }
}

// Text on standard output from an operation that writes nothing there.
std::optional<std::string> strayOutput(const ObservedStep& step)
{
    if (step.output.empty()) {
        return std::nullopt;
    }
    const std::vector<std::string> lines = linesOf(step.output);
    // TRANSLATORS: %1$s is put or get, %2$s the first line it wrote.
    return said("Your %1$s wrote %2$s on standard output, where this project's queue writes nothing.",
                {operationWord(step.kind), viewOf(inQuotes(lines.empty() ? std::string_view() : lines[0]))});
}

// A wrong result comes before stray output, which is looked at only when both queues agree on
// whether the put was done.
std::optional<std::string> putDifference(const CircularQueue::State& before, const TraceRow& row,
                                         const ObservedStep& step)
{
    if (step.done == row.accepted) {
        return strayOutput(step);
    }
    if (row.accepted) {
        // TRANSLATORS: the elements held, then the capacity.
        return saidCount("Your put was refused with %1$d of %2$d slot held.",
                         "Your put was refused with %1$d of %2$d slots held.", before.capacity,
                         {before.count, before.capacity});
    }
    return saidCount("Your put of %1$d was taken, but the queue was full: %2$d slot of %2$d held.",
                     "Your put of %1$d was taken, but the queue was full: %2$d slots of %2$d held.", before.capacity,
                     {row.value, before.capacity});
}

// Checks in order of weight: whether an element was given, then which one, then stray output. The
// value of a get that both queues refused is not compared.
std::optional<std::string> getDifference(const CircularQueue::State& before, const TraceRow& row,
                                         const ObservedStep& step)
{
    if (step.done != row.accepted) {
        if (row.accepted) {
            return saidCount("Your get was refused, but the queue held %d element.",
                             "Your get was refused, but the queue held %d elements.", before.count, {before.count});
        }
        return said("Your get returned %d, but the queue was empty.", {step.value});
    }
    if (row.accepted && step.value != row.value) {
        // TRANSLATORS: the value the learner's get returned, then the oldest element.
        return said("Your get returned %1$d; the oldest element is %2$d.", {step.value, row.value});
    }
    return strayOutput(step);
}

// The slot from which the listing holds the queue's elements in order round
// the ring, or -1 when no slot does.
std::int32_t elementsFrom(const CircularQueue& queue, const std::vector<std::string>& listing)
{
    // Tries each slot as the start and compares only the held elements, as decimal text; free
    // slots are ignored. With capacity 4 and 7, 8 held from slot 1, a listing with 7 in slot 3 and
    // 8 in slot 0 gives 3, since (3 + 1) % 4 is 0. The lowest matching start wins, and an empty
    // queue matches at 0.
    const CircularQueue::State state = queue.state();
    if (listing.size() != static_cast<std::size_t>(state.capacity)) {
        return -1;
    }
    for (std::int32_t start = 0; start < state.capacity; ++start) {
        bool inOrder = true;
        for (std::int32_t held = 0; held < state.count && inOrder; ++held) {
            const std::int32_t theirs = (start + held) % state.capacity;
            const std::int32_t ours = (state.first + held) % state.capacity;
            inOrder = listing[static_cast<std::size_t>(theirs)] == std::to_string(queue.slots()[ours]);
        }
        if (inOrder) {
            return start;
        }
    }
    return -1;
}

// Goes from the report to the listing and notes at most one difference for each print. A wrong
// report line ends the comparison, so the listing is judged only under a matching report.
void comparePrint(const CircularQueue& queue, const ObservedStep& step, std::size_t length, Differences& found)
{
    const std::vector<std::string> expected = reportLines(queue);
    const std::vector<std::string> theirs = linesOf(step.output);
    const std::string firstLine = theirs.empty() ? std::string() : theirs[0];
    if (firstLine != expected[0]) {
        // TRANSLATORS: the learner's first line of print, then the expected one.
        note(found, Property::Report, length,
             said("Your print's report begins %1$s; this project's begins %2$s.",
                  {viewOf(inQuotes(firstLine)), viewOf(inQuotes(expected[0]))}));
        return;
    }
    // A print that wrote nothing has no first line to skip. It was compared above as an empty
    // string, so it does not get here as long as the expected report line has text.
    const std::vector<std::string> listing(theirs.begin() + 1, theirs.end());
    const std::vector<std::string> ours(expected.begin() + 1, expected.end());
    if (listing == ours) {
        return;
    }
    // Elements in order from another slot than this project's first are
    // another design; from the same slot, a free slot differs.
    const std::int32_t from = elementsFrom(queue, listing);
    // -1 (the elements are not there in order) and this project's own first slot both go on to the
    // plain comparisons below.
    if (from >= 0 && from != queue.state().first) {
        // TRANSLATORS: the slot the learner's listing has the oldest element in, then this project's.
        note(found, Property::Listing, length,
             said("Your print lists the queue's elements in order round the ring, but from slot %1$d where this "
                  "project's queue has them from slot %2$d: a different design of the ring (this project's "
                  "starts a drained queue again at slot 0), not a fault of its behaviour.",
                  {from, queue.state().first}),
             true);
        return;
    }
    // The slot by slot search below needs listings of equal length, so a differing number of lines
    // is told first.
    if (listing.size() != ours.size()) {
        note(found, Property::Listing, length,
             saidCount("Your print lists %1$d line after its report; this project's lists the %2$d slots.",
                       "Your print lists %1$d lines after its report; this project's lists the %2$d slots.",
                       static_cast<std::int64_t>(listing.size()),
                       {static_cast<std::int64_t>(listing.size()), static_cast<std::int64_t>(ours.size())}));
        return;
    }
    // The loop needs no bound: the listings have the same length and are known to differ, so it
    // stops at a slot within both.
    std::size_t slot = 0;
    while (listing[slot] == ours[slot]) {
        ++slot;
    }
    // TRANSLATORS: what the learner's print lists for a slot, the slot, then what it holds.
    note(found, Property::Listing, length,
         said("Your print lists %1$s for slot %2$d, which holds %3$s.",
              {viewOf(listing[slot]), static_cast<std::int64_t>(slot), viewOf(ours[slot])}));
}

} // namespace

// A line end closes a line and does not open another: "a\r\nb\n" gives a and b, and "\n" gives one
// empty line. Empty lines in the middle are kept, so the listing's line numbers still match its
// slots.
std::vector<std::string> linesOf(const std::string& text)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) {
            end = text.size();
        }
        std::string line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        lines.push_back(std::move(line));
        // For a last line without a line end this goes one past the size, which ends the loop.
        start = end + 1;
    }
    return lines;
}

// The expected lines come from sayReport by way of CzechLines, collected instead of printed. A
// change to that wording therefore changes what a learner's print has to match.
std::vector<std::string> reportLines(const CircularQueue& queue)
{
    CollectedLines collected;
    CzechLines czech(collected);
    sayReport(reportOf(queue), czech);
    return collected.lines;
}

Differences compareHistory(const History& history, const Observed& observed)
{
    Differences found;
    RingTrace ring(history.capacity);
    // A run that stopped early has fewer observed steps than the history has operations; the rest
    // is not compared.
    const std::size_t steps = std::min(history.operations.size(), observed.steps.size());
    for (std::size_t index = 0; index < steps; ++index) {
        const Operation& operation = history.operations[index];
        const ObservedStep& step = observed.steps[index];
        // Taken as a copy before apply changes the ring: the sentences on put and get tell how
        // many elements were held when the call was made.
        const CircularQueue::State before = ring.queue().state();
        const TraceRow row = ring.apply(operation);
        // Counts the operations up to and including this one, so a difference at the very first
        // has length 1.
        const std::size_t length = index + 1;
        if (operation.kind == Operation::Kind::Put) {
            if (auto sentence = putDifference(before, row, step)) {
                note(found, Property::Put, length, *sentence);
            }
        } else if (operation.kind == Operation::Kind::Get) {
            if (auto sentence = getDifference(before, row, step)) {
                note(found, Property::Get, length, *sentence);
            }
        } else {
            comparePrint(ring.queue(), step, length, found);
        }
    }
    return found;
}

} // namespace ringqueue
