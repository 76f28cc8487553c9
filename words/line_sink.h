#pragma once

#include <algorithm>
#include <array>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace ringqueue {

// Takes lines of text one at a time, each without its line end: the Czech
// lines of queue-demo, the rows of queue-trace. The console, a test or the
// page each take them in its own way.
class LineSink {
public:
    LineSink() = default;
    LineSink(const LineSink&) = delete;
    LineSink& operator=(const LineSink&) = delete;
    LineSink(LineSink&&) = delete;
    LineSink& operator=(LineSink&&) = delete;
    virtual ~LineSink() = default;

    virtual void line(std::string_view text) = 0;
};

// One line of text composed in a fixed buffer from texts and integers, so
// that writing a line allocates nothing. Long enough for the widest trace
// row; anything beyond the buffer is dropped.
class TextLine {
public:
    void add(std::string_view text)
    {
        const std::size_t room = std::min(text.size(), characters.size() - length);
        std::copy_n(text.data(), room, characters.data() + length);
        length += room;
    }
    void add(char character) { add(std::string_view(&character, 1)); }
    // In plain decimal: no leading zeros or blanks, a minus sign only when
    // negative.
    void addNumber(std::int64_t number)
    {
        std::array<char, 20> digits{};
        const auto result = std::to_chars(digits.data(), digits.data() + digits.size(), number);
        add(std::string_view(digits.data(), static_cast<std::size_t>(result.ptr - digits.data())));
    }
    // `text` right-aligned in a field of `width` characters.
    void addRight(std::string_view text, std::size_t width)
    {
        for (std::size_t blank = text.size(); blank < width; ++blank) {
            add(' ');
        }
        add(text);
    }
    // Blanks up to `column` characters from the start of the line.
    void padTo(std::size_t column)
    {
        while (length < column && length < characters.size()) {
            characters[length++] = ' ';
        }
    }
    [[nodiscard]] std::string_view text() const { return {characters.data(), length}; }
    void clear() { length = 0; }

private:
    std::array<char, 1024> characters; // only the first `length` are ever read
    std::size_t length = 0;
};

} // namespace ringqueue
