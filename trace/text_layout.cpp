/*
 * Lays out UTF-8 text by columns instead of bytes, so that accented letters don't upset alignment
 * or line breaks. Padding and wrapping both measure with columnsOf, then keep a running count.
 */
#include "text_layout.h"

#include <algorithm>

namespace ringqueue {

std::size_t columnsOf(std::string_view text) noexcept
{
    // Every byte but the continuation bytes of UTF-8 (10xxxxxx) starts a
    // character.
    return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char character) {
        return (static_cast<unsigned char>(character) & 0xC0U) != 0x80U;
    }));
}

void padToColumn(std::size_t column, TextLine& line) noexcept
{
    // A line already at or past the column gets nothing added.
    for (std::size_t columns = columnsOf(line.text()); columns < column; ++columns) {
        line.add(' ');
    }
}

void writeWrapped(std::string_view paragraph, std::size_t width, LineSink& out)
{
    TextLine line;
    std::size_t columns = 0;
    while (!paragraph.empty()) {
        const std::size_t end = std::min(paragraph.find(' '), paragraph.size());
        const std::string_view word = paragraph.substr(0, end);
        // The clamp matters for the last word, which has no blank after it to skip.
        paragraph.remove_prefix(std::min(end + 1, paragraph.size()));
        if (word.empty()) {
            continue;
        }
        const std::size_t wordColumns = columnsOf(word);
        // With width 10, "hello" and "world" need 5 + 1 + 5 = 11 columns, so "world" starts a new
        // line.
        if (columns > 0 && columns + 1 + wordColumns > width) {
            out.line(line.text());
            line.clear();
            columns = 0;
        }
        if (columns > 0) {
            line.add(' ');
            ++columns;
        }
        line.add(word);
        columns += wordColumns;
    }
    if (columns > 0) {
        out.line(line.text());
    }
}

} // namespace ringqueue
