#pragma once

#include "operation.h"
#include "parser.h"

#include <algorithm>
#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

// Operations from their words as queue-trace takes them, separated by
// blanks or commas: "put 1 put 2 get", "put 5,get,print"; none from "". The
// words are a test's own table, so an error there is the test's: it throws.
inline std::vector<ringqueue::Operation> operationsOf(std::string_view text)
{
    std::vector<std::string_view> words;
    for (std::size_t start = 0; start < text.size();) {
        const std::size_t end = std::min(text.find_first_of(", ", start), text.size());
        if (end > start) {
            words.push_back(text.substr(start, end - start));
        }
        start = end + 1;
    }
    const ringqueue::ParsedCommand command = ringqueue::parseCommand(words.data(), words.size());
    if (command.failure.error != ringqueue::ParseError::None) {
        throw std::invalid_argument("not operations: " + std::string(text));
    }
    return command.operations;
}

// The words of an operation, as queue-trace takes them: "put 5", "get".
inline std::string wordsOf(const ringqueue::Operation& operation)
{
    std::string words(ringqueue::operationWord(operation.kind));
    if (operation.kind == ringqueue::Operation::Kind::Put) {
        words += ' ' + std::to_string(operation.value);
    }
    return words;
}
