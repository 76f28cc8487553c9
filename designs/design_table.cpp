/*
 * Holds the table of ring designs and slips and finds an entry by its name. Each entry carries a
 * function that builds its ring from a capacity alone, so a caller can look a design up and make
 * it without knowing the queue's type.
 */
#include "design_table.h"

#include "count_design.h"
#include "drifting_array.h"
#include "full_flag.h"
#include "one_slot_empty.h"
#include "slipped_queue.h"

#include <algorithm>
#include <cstddef>
#include <iterator>

namespace ringqueue {

namespace {

template <typename Queue>
std::unique_ptr<Ring> make(std::int32_t capacity) noexcept
{
    return makeRing<Queue>(capacity);
}

// A plain function pointer cannot carry a captured value, so the slip is a template argument: each
// slip gets its own function, all building a SlippedQueue.
template <Slip slip>
std::unique_ptr<Ring> makeSlipped(std::int32_t capacity) noexcept
{
    return makeRing<SlippedQueue>(capacity, slip);
}

} // namespace

// The size is written here and in the header's declaration, and both change with a new entry. A
// size larger than the list would leave entries with an empty name and a null `make`.
const std::array<Design, 10> designs = {{
    {"count", Design::Kind::Design, described("this queue: a count tells full from empty"), make<CircularQueue>},
    {"one-slot-empty", Design::Kind::Design, described("one slot kept empty: n slots hold n - 1"),
     make<OneSlotEmptyQueue>},
    {"full-flag", Design::Kind::Design, described("a full flag tells a full ring from an empty one"),
     make<FullFlagQueue>},
    {"drifting-array", Design::Kind::Design, described("no ring: puts stop at the end of the array"),
     make<DriftingArrayQueue>},
    {"no-wrap-of-last", Design::Kind::Slip, described("slip: last passes the final slot, no wrap to 0"),
     makeSlipped<Slip::NoWrapOfLast>},
    {"no-wrap-of-first", Design::Kind::Slip, described("slip: first passes the final slot, no wrap to 0"),
     makeSlipped<Slip::NoWrapOfFirst>},
    {"full-test-above-capacity", Design::Kind::Slip, described("slip: put is refused only when count > capacity"),
     makeSlipped<Slip::FullTestAboveCapacity>},
    {"first-not-advanced", Design::Kind::Slip, described("slip: get leaves first where it was"),
     makeSlipped<Slip::FirstNotAdvanced>},
    {"restart-not-at-slot-zero", Design::Kind::Slip, described("slip: a drained queue does not restart at slot 0"),
     makeSlipped<Slip::RestartNotAtSlotZero>},
    {"count-not-decremented", Design::Kind::Slip, described("slip: get leaves count as it was"),
     makeSlipped<Slip::CountNotDecremented>},
}};

const Design* findDesign(std::string_view name) noexcept
{
    // An unknown name leaves find_if at the end, so the index equals designs.size() and the answer
    // is null; "full-flag" gives index 2. The pointer leads into the table itself, so nobody frees
    // it.
    const auto index = static_cast<std::size_t>(
        std::distance(designs.begin(), std::find_if(designs.begin(), designs.end(),
                                                    [name](const Design& design) { return design.name == name; })));
    return index < designs.size() ? &designs[index] : nullptr;
}

} // namespace ringqueue
