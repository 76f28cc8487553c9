/*
 * Builds the report of a ring design, words it on the console, and tells which slots hold
 * elements.
 */
#include "ring.h"

#include "console_lines.h"
#include "messages.h"

namespace ringqueue {

ReportEvent designReport(const std::int32_t* slots, std::int32_t capacity, std::int32_t count,
                         std::int32_t room) noexcept
{
    ReportEvent event;
    event.slots = slots;
    event.hasStorage = slots != nullptr;
    event.count = count;
    event.freeSlots = room;
    event.capacity = event.hasStorage ? capacity : 0;
    return event;
}

void printReport(const ReportEvent& report)
{
    ConsoleLines console;
    CzechLines czech(console);
    sayReport(report, czech);
}

bool withinRun(std::int32_t slot, std::int32_t first, std::int32_t count, std::int32_t capacity) noexcept
{
    // These tests also turn away any capacity below 1, so the remainder below never divides by
    // zero.
    if (slot < 0 || slot >= capacity || count <= 0) {
        return false;
    }
    // 64 bits, so that no capacity can overflow the sum.
    const std::int64_t steps = ((std::int64_t{slot} - first) % capacity + capacity) % capacity;
    // With capacity 10 and first 8, slot 1 gives -7, then 3 steps: held once count reaches 4.
    return steps < count;
}

} // namespace ringqueue
