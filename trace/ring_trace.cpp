#include "ring_trace.h"

#include "console_line.h"

#include <algorithm>
#include <charconv>
#include <iostream>
#include <streambuf>
#include <string_view>

namespace ringqueue {

namespace {

// Room for any 32-bit integer in decimal, its sign included.
using NumberText = std::array<char, 12>;

std::string_view decimal(std::int32_t number, NumberText& text)
{
    const auto result = std::to_chars(text.data(), text.data() + text.size(), number);
    return {text.data(), static_cast<std::size_t>(result.ptr - text.data())};
}

std::size_t widthOf(std::int32_t number)
{
    NumberText text{};
    return decimal(number, text).size();
}

// The widest operation column: "put " N " refused".
std::size_t labelWidth(std::size_t digits)
{
    return digits + 12;
}

// Passes everything written through to another stream buffer, with an
// indentation at the start of every line.
class IndentingBuffer : public std::streambuf {
public:
    IndentingBuffer(std::streambuf& destination, std::string_view indent) : target(destination), indentation(indent) {}

protected:
    int_type overflow(int_type character) override
    {
        if (traits_type::eq_int_type(character, traits_type::eof())) {
            return traits_type::not_eof(character);
        }
        if (atLineStart) {
            target.sputn(indentation.data(), static_cast<std::streamsize>(indentation.size()));
        }
        const char written = traits_type::to_char_type(character);
        atLineStart = written == '\n';
        return target.sputc(written);
    }
    int sync() override { return target.pubsync(); }

private:
    std::streambuf& target;
    std::string_view indentation;
    bool atLineStart = true;
};

} // namespace

// One row of text, composed in place and written to standard output at
// once. Long enough for the widest row: 64 cells of a 32-bit value in
// parentheses, the label and the three fields.
class TraceRow {
public:
    void add(std::string_view text)
    {
        const std::size_t room = std::min(text.size(), characters.size() - length);
        std::copy_n(text.data(), room, characters.data() + length);
        length += room;
    }
    void add(char character) { add(std::string_view(&character, 1)); }
    // Blanks up to column `width` of the text added since `mark()`.
    void padTo(std::size_t width)
    {
        while (length - start < width && length < characters.size()) {
            characters[length++] = ' ';
        }
    }
    void mark() { start = length; }
    // `text` right-aligned in `width` characters.
    void addRight(std::string_view text, std::size_t width)
    {
        mark();
        padTo(width > text.size() ? width - text.size() : 0);
        add(text);
    }
    void write() const
    {
        std::cout.write(characters.data(), static_cast<std::streamsize>(length));
        endConsoleLine();
    }

private:
    std::array<char, 1024> characters{};
    std::size_t length = 0;
    std::size_t start = 0;
};

RingTrace::RingTrace(std::int32_t capacity) noexcept : ring(capacity), digits(widthOf(capacity - 1)) {}

void RingTrace::makeRoomFor(std::int32_t value) noexcept
{
    digits = std::max(digits, widthOf(value));
}

void RingTrace::writeStart() const
{
    writeHeader();
    writeRow("(fresh)", {}, {});
}

void RingTrace::writeHeader() const
{
    TraceRow row;
    row.add("operation");
    row.padTo(labelWidth(digits) + 2);
    for (std::int32_t slot = 0; slot < ring.state().capacity; ++slot) {
        NumberText text{};
        row.addRight(decimal(slot, text), digits + 1);
        row.add("  "); // the blank that ends the cell, and the place of '|' or ']'
    }
    row.add(" first last count");
    row.write();
}

void RingTrace::writeRow(std::string_view label, std::string_view number, std::string_view suffix) const
{
    TraceRow row;
    row.add(label);
    row.add(number);
    row.add(suffix);
    row.padTo(labelWidth(digits) + 1);
    const CircularQueue::State state = ring.state();
    row.add('[');
    for (std::int32_t slot = 0; slot < state.capacity; ++slot) {
        if (slot > 0) {
            row.add('|');
        }
        addSlot(row, slot, state);
    }
    row.add(']');
    NumberText text{};
    row.addRight(decimal(state.first, text), 6);
    row.addRight(decimal(state.last, text), 5);
    row.addRight(decimal(state.count, text), 6);
    row.write();
}

// A held value, right-aligned with one blank after it; a removed one in
// parentheses in the same place; `.` where nothing was ever written.
void RingTrace::addSlot(TraceRow& row, std::int32_t slot, const CircularQueue::State& state) const
{
    const std::int32_t fromOldest = (slot - state.first + state.capacity) % state.capacity;
    const bool held = state.count > 0 && fromOldest < state.count;
    NumberText text{};
    const std::string_view value = decimal(ring.slots()[slot], text);
    if (held) {
        row.addRight(value, digits + 1);
        row.add(' ');
    } else if (written[static_cast<std::size_t>(slot)]) {
        row.addRight("(", digits + 1 - value.size());
        row.add(value);
        row.add(')');
    } else {
        row.addRight(".", digits + 1);
        row.add(' ');
    }
}

bool RingTrace::put(std::int32_t value)
{
    if (widthOf(value) > digits) {
        makeRoomFor(value);
        writeHeader();
    }
    const bool accepted = ring.put(value);
    if (accepted) {
        written[static_cast<std::size_t>(ring.state().last)] = true;
    }
    NumberText text{};
    writeRow("put ", decimal(value, text), accepted ? "" : " refused");
    return accepted;
}

bool RingTrace::get(std::int32_t& value)
{
    const bool accepted = ring.get(value);
    NumberText text{};
    if (accepted) {
        writeRow("get -> ", decimal(value, text), {});
    } else {
        writeRow("get refused", {}, {});
    }
    return accepted;
}

void RingTrace::print()
{
    writeRow("print", {}, {});
    std::streambuf* const console = std::cout.rdbuf();
    IndentingBuffer indented(*console, "    ");
    std::cout.rdbuf(&indented);
    ring.print();
    std::cout.rdbuf(console);
}

void RingTrace::apply(const Operation& operation)
{
    std::int32_t value = 0;
    switch (operation.kind) {
    case Operation::Kind::Put:
        static_cast<void>(put(operation.value));
        break;
    case Operation::Kind::Get:
        static_cast<void>(get(value));
        break;
    case Operation::Kind::Print:
        print();
        break;
    }
}

} // namespace ringqueue
