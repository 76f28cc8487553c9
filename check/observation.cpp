/*
 * Reads the harness's output back into histories and steps. A marker runs from the character 0x1e
 * to the end of its line, and its first letter says what happened; the text between two markers is
 * what the queue wrote meanwhile. readObservations cuts the text up, and take applies each marker
 * to the history opened by the latest H.
 */
#include "observation.h"

#include <charconv>

namespace ringqueue {

namespace {

constexpr char markerStart = '\x1e';

// The numbers after a marker's letter, as many as there are.
std::vector<std::int64_t> numbersOf(std::string_view marker)
{
    std::vector<std::int64_t> numbers;
    std::size_t at = 1;
    while (at < marker.size()) {
        while (at < marker.size() && marker[at] == ' ') {
            ++at;
        }
        std::int64_t number = 0;
        const auto parsed = std::from_chars(marker.data() + at, marker.data() + marker.size(), number);
        // Having nothing left to parse also ends here, as after a trailing blank; the numbers read
        // so far are kept.
        if (parsed.ec != std::errc()) {
            break;
        }
        numbers.push_back(number);
        at = static_cast<std::size_t>(parsed.ptr - marker.data());
    }
    return numbers;
}

void addStep(Observed& history, Operation::Kind kind, const std::vector<std::int64_t>& numbers, std::string_view output)
{
    ObservedStep step;
    step.kind = kind;
    // "G 1 7" is a get that succeeded with 7; "G 0" is one that failed, its value left at 0. A
    // print has no failure to report.
    step.done = kind == Operation::Kind::Print || (!numbers.empty() && numbers[0] == 1);
    step.value = numbers.size() > 1 ? static_cast<std::int32_t>(numbers[1]) : 0;
    step.output = std::string(output);
    history.steps.push_back(step);
}

// Takes one marker, with the text the queue wrote before it.
void take(std::string_view marker, std::string_view output, Observations& seen)
{
    if (marker.empty()) {
        return;
    }
    if (marker[0] == 'H') {
        seen.histories.emplace_back();
        return;
    }
    // Belongs to no history, so it comes before the check that one is open.
    if (marker[0] == 'Z') {
        seen.finished = true;
        return;
    }
    if (seen.histories.empty()) {
        return;
    }
    Observed& history = seen.histories.back();
    const std::vector<std::int64_t> numbers = numbersOf(marker);
    switch (marker[0]) {
    case 'C':
        history.made = true;
        break;
    case 'P':
        addStep(history, Operation::Kind::Put, numbers, output);
        break;
    case 'G':
        addStep(history, Operation::Kind::Get, numbers, output);
        break;
    case 'R':
        addStep(history, Operation::Kind::Print, numbers, output);
        break;
    case 'D':
        history.destroyed = true;
        break;
    case 'L':
        history.leaked = true;
        history.leakedBlocks = numbers.empty() ? 0 : numbers[0];
        history.leakedBytes = numbers.size() > 1 ? numbers[1] : 0;
        break;
    case 'O':
        history.wroteTooMuch = true;
        break;
    case 'X':
        history.threw = true;
        // Skips the letter and the blank after it; a lone X has no blank, and starting at 2 would
        // be past its end.
        history.exception = std::string(marker.substr(marker.size() > 1 ? 2 : 1));
        break;
    default:
        break;
    }
}

} // namespace

Observations readObservations(std::string_view text)
{
    Observations seen;
    std::size_t textStart = 0;
    for (std::size_t at = text.find(markerStart); at != std::string_view::npos; at = text.find(markerStart, at)) {
        const std::size_t end = text.find('\n', at);
        // A marker without its line end was cut off, so it is dropped.
        if (end == std::string_view::npos) {
            break;
        }
        take(text.substr(at + 1, end - at - 1), text.substr(textStart, at - textStart), seen);
        at = end + 1;
        textStart = at;
    }
    return seen;
}

} // namespace ringqueue
