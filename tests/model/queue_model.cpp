#include "queue_model.h"

#include <algorithm>
#include <sstream>
#include <utility>

namespace {

Mismatch mismatch(const char* what, long long actual, long long expected)
{
    std::ostringstream text;
    text << what << " is " << actual << ", expected " << expected;
    return text.str();
}

// The text up to the first newline, and the rest after it.
std::pair<std::string, std::string> splitFirstLine(const std::string& text)
{
    const std::size_t end = text.find('\n');
    if (end == std::string::npos) {
        return {text, ""};
    }
    return {text.substr(0, end), text.substr(end + 1)};
}

std::string trimmed(const std::string& text)
{
    const std::size_t start = text.find_first_not_of(' ');
    if (start == std::string::npos) {
        return "";
    }
    return text.substr(start, text.find_last_not_of(' ') + 1 - start);
}

} // namespace

QueueModelCheck::QueueModelCheck(std::int32_t requestedCapacity, Rows rowsChecked)
    : ring(requestedCapacity), capacity(requestedCapacity), rows(rowsChecked),
      slots(static_cast<std::size_t>(requestedCapacity > 0 ? requestedCapacity : 0), 0), written(slots.size(), false)
{
    // Room for every value a check offers, so that no row repeats the header.
    ring.makeRoomFor(1000000);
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
    steps += "put(" + std::to_string(value) + ") ";
    const bool accepted = elements.size() < slots.size();
    if (ring.put(value) != accepted) {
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
        written[static_cast<std::size_t>(last)] = true;
        elements.push_back(value);
    }
    const std::string label = "put " + std::to_string(value) + (accepted ? "" : " refused");
    const Mismatch state = compareState();
    return state ? state : compareRow(console.takeText(), label);
}

Mismatch QueueModelCheck::applyGet()
{
    steps += "get ";
    const bool accepted = !elements.empty();
    constexpr std::int32_t untouched = -424242;
    std::int32_t value = untouched;
    if (ring.get(value) != accepted) {
        return accepted ? "get refused from a queue with elements" : "get accepted from an empty queue";
    }
    if (!accepted && value != untouched) {
        return "a refused get wrote its argument";
    }
    if (accepted && value != elements.front()) {
        return mismatch("value taken out", value, elements.front());
    }
    if (accepted) {
        elements.pop_front();
        first = (first + 1) % capacity;
    }
    const std::string label = accepted ? "get -> " + std::to_string(value) : "get refused";
    const Mismatch state = compareState();
    return state ? state : compareRow(console.takeText(), label);
}

Mismatch QueueModelCheck::applyPrint()
{
    steps += "print ";
    ring.queue().print();
    const std::string actual = console.takeText();
    const std::string expected = expectedReport();
    if (actual != expected) {
        return "print wrote\n" + actual + "expected\n" + expected;
    }
    // The trace's print: its row, then the same report with every line
    // indented.
    ring.print();
    const auto [row, report] = splitFirstLine(console.takeText());
    std::string indented;
    for (std::size_t start = 0; start < expected.size();) {
        const std::size_t end = expected.find('\n', start) + 1;
        indented += "    " + expected.substr(start, end - start);
        start = end;
    }
    if (report != indented) {
        return "the trace's print wrote\n" + report + "expected\n" + indented;
    }
    const Mismatch state = compareState();
    return state ? state : compareRow(row + "\n", "print");
}

// What the trace must show in a slot: the value held, a removed value in
// parentheses, or a dot where nothing was ever written.
std::string QueueModelCheck::expectedCell(std::size_t slot) const
{
    std::string value = std::to_string(slots[slot]);
    const std::size_t size = slots.size();
    const std::size_t fromOldest = (slot + size - static_cast<std::size_t>(first) % size) % size;
    if (first >= 0 && fromOldest < elements.size()) {
        return value;
    }
    return written[slot] ? "(" + value + ")" : ".";
}

// Reads the row back: the label, the cells between the brackets and the
// three fields after them, and compares each with the reference.
Mismatch QueueModelCheck::compareRow(const std::string& row, const std::string& label) const
{
    if (rows == Rows::Written) {
        return std::nullopt;
    }
    const auto [line, rest] = splitFirstLine(row);
    const std::size_t open = line.find('[');
    const std::size_t close = line.find(']');
    if (!rest.empty() || open == std::string::npos || close == std::string::npos || close < open) {
        return "the trace wrote no single row but\n" + row;
    }
    if (trimmed(line.substr(0, open)) != label) {
        return "the row is labelled \"" + trimmed(line.substr(0, open)) + "\", expected \"" + label + "\"";
    }
    const std::string cells = line.substr(open + 1, close - open - 1);
    std::size_t slot = 0;
    for (std::size_t start = 0; start <= cells.size(); ++slot) {
        const std::size_t bar = std::min(cells.find('|', start), cells.size());
        const std::string cell = trimmed(cells.substr(start, bar - start));
        if (slot >= slots.size()) {
            return "the row has more cells than slots: " + line;
        }
        if (cell != expectedCell(slot)) {
            std::string difference = "slot " + std::to_string(slot) + " shows \"" + cell;
            difference += "\", expected \"" + expectedCell(slot) + "\" in: ";
            return difference + line;
        }
        start = bar + 1;
    }
    if (slot != slots.size()) {
        return "the row has fewer cells than slots: " + line;
    }
    const std::string expectedFields =
        " " + std::to_string(first) + " " + std::to_string(last) + " " + std::to_string(elements.size());
    std::string shownFields;
    for (const char character : line.substr(close + 1)) {
        if (character != ' ' || (!shownFields.empty() && shownFields.back() != ' ')) {
            shownFields += character;
        }
    }
    if (" " + shownFields != expectedFields) {
        return "the row shows first, last, count as \"" + shownFields + "\", expected \"" + expectedFields + "\"";
    }
    return std::nullopt;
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
    const ringqueue::CircularQueue::State state = ring.queue().state();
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
