/*
 * Lays out UTF-8 text by columns, not bytes, filling each line word by word and sending it to the
 * sink when the next word would not fit.
 */
#include "text_layout.h"

#include <algorithm>

namespace ringqueue {

std::size_t columnsOf(std::string_view text) noexcept
{
    // Every byte but the continuation bytes of UTF-8 (10xxxxxx) starts a
    // character.
    return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char character) {
        // For é, bytes C3 A9, C3 masks to C0 and counts, while A9 masks to 80 and does not.
        return (static_cast<unsigned char>(character) & 0xC0U) != 0x80U;
    }));
}

void padToColumn(std::size_t column, TextLine& line) noexcept
{
    for (std::size_t columns = columnsOf(line.text()); columns < column; ++columns) {
        line.add(' ');
    }
}

void writeWrapped(std::string_view paragraph, std::size_t width, LineSink& out)
{
    writeHanging("", 0, paragraph, width, out);
}

void writeHanging(std::string_view label, std::size_t column, std::string_view paragraph, std::size_t width,
                  LineSink& out)
{
    TextLine line;
    line.add(label);
    padToColumn(column, line);
    std::size_t columns = columnsOf(line.text());
    bool hasWord = false;
    while (!paragraph.empty()) {
        const std::size_t end = std::min(paragraph.find(' '), paragraph.size());
        const std::string_view word = paragraph.substr(0, end);
        // The last word has no blank after it, so end + 1 would overrun the view.
        paragraph.remove_prefix(std::min(end + 1, paragraph.size()));
        if (word.empty()) {
            continue;
        }
        const std::size_t wordColumns = columnsOf(word);
        // With width 10 and 5 columns used, a word of 4 fits after its blank; one of 5 breaks.
        // hasWord keeps an overlong first word from sending out a wordless line.
        if (hasWord && columns + 1 + wordColumns > width) {
            out.line(line.text());
            line.clear();
            padToColumn(column, line);
            columns = column;
            hasWord = false;
        }
        if (hasWord) {
            line.add(' ');
            ++columns;
        }
        line.add(word);
        columns += wordColumns;
        hasWord = true;
    }
    // A label with an empty paragraph still gets its line.
    if (hasWord || !label.empty()) {
        out.line(line.text());
    }
}

} // namespace ringqueue
