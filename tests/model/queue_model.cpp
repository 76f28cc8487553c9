#include "queue_model.h"

#include "console_capture.h"

#include <sstream>

namespace {

Mismatch mismatch(const char* what, long long actual, long long expected)
{
    std::ostringstream text;
    text << what << " is " << actual << ", expected " << expected;
    return text.str();
}

// The print report of the queue, caught from standard output.
std::string printed(const ringqueue::CircularQueue& queue)
{
    const ConsoleCapture console;
    queue.print();
    return console.text();
}

} // namespace

QueueModelCheck::QueueModelCheck(std::int32_t requestedCapacity)
    : queue(requestedCapacity), capacity(requestedCapacity),
      slots(static_cast<std::size_t>(requestedCapacity > 0 ? requestedCapacity : 0), 0)
{
}

Mismatch QueueModelCheck::apply(Operation operation)
{
    switch (operation) {
    case Operation::Put:
        return applyPut();
    case Operation::Get:
        return applyGet();
    case Operation::Print:
        return applyPrint();
    }
    return "unknown operation";
}

Mismatch QueueModelCheck::applyPut()
{
    const std::int32_t value = nextValue++;
    trace += "put(" + std::to_string(value) + ") ";
    const bool accepted = elements.size() < slots.size();
    if (queue.put(value) != accepted) {
        return accepted ? "put refused with room left" : "put accepted into a full queue";
    }
    if (accepted) {
        // An element put into an empty queue goes to slot 0; otherwise to the
        // slot after the newest, wrapping at the end of the array.
        last = elements.empty() ? 0 : (last + 1) % capacity;
        if (elements.empty()) {
            first = 0;
        }
        slots[static_cast<std::size_t>(last)] = value;
        elements.push_back(value);
    }
    return compareState();
}

Mismatch QueueModelCheck::applyGet()
{
    trace += "get ";
    const bool accepted = !elements.empty();
    constexpr std::int32_t untouched = -424242;
    std::int32_t value = untouched;
    if (queue.get(value) != accepted) {
        return accepted ? "get refused from a queue with elements" : "get accepted from an empty queue";
    }
    if (!accepted) {
        return value == untouched ? compareState() : Mismatch("a refused get wrote its argument");
    }
    if (value != elements.front()) {
        return mismatch("value taken out", value, elements.front());
    }
    elements.pop_front();
    first = (first + 1) % capacity;
    return compareState();
}

Mismatch QueueModelCheck::applyPrint()
{
    trace += "print ";
    const std::string actual = printed(queue);
    const std::string expected = expectedReport();
    if (actual != expected) {
        return "print wrote\n" + actual + "expected\n" + expected;
    }
    return compareState();
}

std::string QueueModelCheck::expectedReport() const
{
    if (slots.empty()) {
        return "";
    }
    if (elements.empty()) {
        return "Fronta je prazdna\n";
    }
    const std::size_t count = elements.size();
    std::string report =
        "Obsahuje " + std::to_string(count) + " objektu (volnych " + std::to_string(slots.size() - count) + ")\n";
    for (const std::int32_t slot : slots) {
        report += std::to_string(slot) + "\n";
    }
    return report;
}

Mismatch QueueModelCheck::compareState() const
{
    const ringqueue::CircularQueue::State state = queue.state();
    const auto count = static_cast<std::int32_t>(elements.size());
    if (state.hasStorage != !slots.empty()) {
        return "storage presence differs";
    }
    if (slots.empty()) {
        if (state.capacity != -1 || state.first != -1 || state.last != -1 || state.count != 0) {
            return "a queue without storage changed its fields";
        }
        return std::nullopt;
    }
    if (state.capacity != capacity) {
        return mismatch("capacity", state.capacity, capacity);
    }
    if (state.count != count) {
        return mismatch("count", state.count, count);
    }
    if (state.first != first) {
        return mismatch("first", state.first, first);
    }
    if (state.last != last) {
        return mismatch("last", state.last, last);
    }
    // Invariants that hold whatever the history.
    if (state.count < 0 || state.count > state.capacity) {
        return "count outside 0 to capacity";
    }
    if (state.first == -1 || state.last == -1) {
        if (state.first != state.last || state.count != 0) {
            return "only a queue that never held an element has no positions";
        }
        return std::nullopt;
    }
    if (state.first < 0 || state.first >= state.capacity || state.last < 0 || state.last >= state.capacity) {
        return "a position lies outside the array";
    }
    // The newest element sits count - 1 slots after the oldest; in a drained
    // queue, first has moved one past last.
    if (state.last != (state.first + state.count - 1 + state.capacity) % state.capacity) {
        return "last is not count - 1 slots after first";
    }
    return std::nullopt;
}
