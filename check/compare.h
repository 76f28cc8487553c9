#pragma once

#include "circular_queue.h"
#include "history.h"
#include "line_sink.h"
#include "observation.h"

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ringqueue {

// What is compared after every operation: put's result, get's result and
// value, print's report line and print's listing of the slots.
enum class Property { Put, Get, Report, Listing };
constexpr std::size_t propertyCount = 4;

// The first step of a history at which the learner's queue and this
// project's differ in one property.
struct Difference {
    Property property = Property::Put;
    std::size_t length = 0;  // the operations up to and including that step
    bool layoutOnly = false; // the listing holds the elements in order round the ring, from another slot
    std::string sentence;    // what differs, in one sentence
};
using Differences = std::array<std::optional<Difference>, propertyCount>;

// Runs `history` on this project's queue and compares every step with
// `observed`, the learner's run of it: the first difference of each
// property, if any.
Differences compareHistory(const History& history, const Observed& observed);

// Lines as strings, each without its line end.
class CollectedLines final : public LineSink {
public:
    void line(std::string_view text) override { lines.emplace_back(text); }
    std::vector<std::string> lines;
};

// The lines that print writes for `queue`, as this project's print writes
// them.
std::vector<std::string> reportLines(const CircularQueue& queue);

// `text` cut into lines, without their line ends (LF or CR LF).
std::vector<std::string> linesOf(const std::string& text);

} // namespace ringqueue
