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

// Writes the blanks that make `used` characters up to `width`.
void padFrom(std::size_t used, std::size_t width)
{
    for (std::size_t column = used; column < width; ++column) {
        std::cout.put(' ');
    }
}

// Writes `text` right-aligned in `width` characters.
void writeRight(std::string_view text, std::size_t width)
{
    padFrom(text.size(), width);
    std::cout << text;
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
    const std::int32_t capacity = ring.state().capacity;
    const std::string_view heading = "operation";
    std::cout << heading;
    padFrom(heading.size(), labelWidth(digits) + 2);
    for (std::int32_t slot = 0; slot < capacity; ++slot) {
        NumberText text{};
        writeRight(decimal(slot, text), digits + 1);
        std::cout << "  "; // the blank that ends the cell, and the place of '|' or ']'
    }
    std::cout << " first last count";
    endConsoleLine();
}

void RingTrace::writeRow(std::string_view label, std::string_view number, std::string_view suffix) const
{
    std::cout << label << number << suffix;
    padFrom(label.size() + number.size() + suffix.size(), labelWidth(digits) + 1);
    const CircularQueue::State state = ring.state();
    std::cout.put('[');
    for (std::int32_t slot = 0; slot < state.capacity; ++slot) {
        if (slot > 0) {
            std::cout.put('|');
        }
        writeSlot(slot, state);
    }
    std::cout.put(']');
    NumberText text{};
    writeRight(decimal(state.first, text), 6);
    writeRight(decimal(state.last, text), 5);
    writeRight(decimal(state.count, text), 6);
    endConsoleLine();
}

// A held value, right-aligned with one blank after it; a removed one in
// parentheses in the same place; `.` where nothing was ever written.
void RingTrace::writeSlot(std::int32_t slot, const CircularQueue::State& state) const
{
    const std::int32_t fromOldest = (slot - state.first + state.capacity) % state.capacity;
    const bool held = state.count > 0 && fromOldest < state.count;
    NumberText text{};
    const std::string_view value = decimal(ring.slots()[slot], text);
    if (held) {
        writeRight(value, digits + 1);
        std::cout.put(' ');
    } else if (written[static_cast<std::size_t>(slot)]) {
        padFrom(value.size(), digits);
        std::cout << '(' << value << ')';
    } else {
        writeRight(".", digits + 1);
        std::cout.put(' ');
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
