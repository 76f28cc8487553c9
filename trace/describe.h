#pragma once

#include "line_sink.h"
#include "parser.h"

#include <string_view>

namespace ringqueue {

// queue-trace's messages and the texts they share with its usage and its
// prompt, in English. They are apart from the parser so that the page, which
// words the parser's errors in its own catalogue, links none of them.

// Adds the operations as they are written, "put N, get", `beforeLast`, then
// "print": ", " lists them, " or " offers the choice, " and " names all three.
void addOperationList(std::string_view beforeLast, TextLine& out);

// Adds the message for a parse error to `out`: what was wrong and what is
// accepted, the words of the input quoted safely (printable ASCII as it is,
// any other byte as \xHH, at most 24 characters).
void describe(const ParsedOperation& failure, TextLine& out);

} // namespace ringqueue
