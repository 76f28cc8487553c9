#pragma once

#include "line_sink.h"
#include "parser.h"

#include <cstddef>

namespace ringqueue {

// queue-trace's messages and the texts they share with its usage and its
// prompt, in the language in use (translation.h). They are apart from the
// parser so that the page, which words the parser's errors in its own
// catalogue, links none of them.

// How the operations are listed: "put N, get, print", as a choice ("put N,
// get or print") or all three ("put N, get and print").
enum class OperationList { Listed, Choice, All };

// Adds the operations as they are written, listed as `list` says.
void addOperationList(OperationList list, TextLine& out);

// Adds the message for a parse error to `out`: what was wrong and what is
// accepted, the words of the input quoted safely (printable ASCII as it is,
// any other byte as \xHH, at most 24 characters).
void describe(const ParsedOperation& failure, TextLine& out);

// Adds the message for a line longer than `longest` characters (describe
// says it for longestLine), apart so that its forms for every count can be
// seen.
void describeTooLong(std::size_t longest, TextLine& out);

// Adds the message for a --design followed by `word`, which names no
// design, or by nothing (`word` null), and the names of the designs.
void describeDesign(const char* word, TextLine& out);

} // namespace ringqueue
