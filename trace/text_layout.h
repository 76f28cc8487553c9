#pragma once

#include "line_sink.h"

#include <cstddef>
#include <string_view>

namespace ringqueue {

// The columns that `text`, in UTF-8, takes on a terminal: one for each
// character (the messages hold no wide or combining ones).
std::size_t columnsOf(std::string_view text) noexcept;

// Adds blanks to `line` up to `column` columns from its start.
void padToColumn(std::size_t column, TextLine& line) noexcept;

// Writes `paragraph`, its words separated by blanks, as lines of at most
// `width` columns each, broken between words; a word wider than `width`
// has a line of its own.
void writeWrapped(std::string_view paragraph, std::size_t width, LineSink& out);

// The same, after `label` padded to `column`, every further line indented
// to `column`: an entry of a list whose descriptions line up.
void writeHanging(std::string_view label, std::size_t column, std::string_view paragraph, std::size_t width,
                  LineSink& out);

} // namespace ringqueue
