#pragma once

// The refusals the engine's tests ask for: texts a Value or a Capacity
// refuses and links that load nothing, each with the kind of refusal and the
// word it names. refusals_test.cpp and bad_links_test.cpp run them, and the
// kinds they give together are checked against those queueRefusals lists.

#include "case_name.h"

#include <optional>
#include <string>
#include <vector>

namespace refusal_cases {

using test_cases::operator<<;

// Text that is refused, the kind of refusal and the word it names (for a
// kind that names one): as typed, but for the blanks round a Value, bytes
// that are not UTF-8 as U+FFFD, and its first 32 characters only.
struct TextCase {
    std::string name;
    std::string text;
    std::string kind;
    std::string word;
    bool cut = false;
};

std::vector<TextCase> badValues();
std::vector<TextCase> badCapacities();

// A link that loads nothing, whatever is wrong with it: the kind of refusal
// and the word it names (and, for a number after an operation, that
// operation), and nothing else changes: the learner's session stays, its
// capacity (which the refusal says), its steps, its lines and its Undo.
// `link` is the address's fragment, or, with a capacity, the operations that
// queueOpen takes.
struct LinkCase {
    std::string name;
    std::optional<std::string> capacity;
    std::string link;
    std::string kind;
    std::string word;
    std::string after{}; // for extra-words, the operation the word follows
};

std::vector<LinkCase> badLinks();

} // namespace refusal_cases
