#pragma once

// The page's engine called as the page calls it, for the engine's tests:
// each call's answer read as JSON, the lines a page holds, and the refusals
// checked against the kinds the engine lists.

#include "engine.h"
#include "json_value.h"

#include "operation.h"
#include "session_limits.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace engine_calls {

// Whether a test of this program has called into the page's engine yet.
// Cross-built, CTest runs all the tests of a program in one process, where
// only the first test to call sees the engine before any call; every call
// made through answerOf says so here, so that the one that needs that can
// tell.
inline bool engineCalled = false;

} // namespace engine_calls

// The most operations a session keeps, as a number of the answers.
constexpr auto historyLimit = static_cast<std::int64_t>(ringqueue::historyLimit);

// The text of U+FFFD, which stands for bytes that are not UTF-8.
inline const std::string replacement = "\xef\xbf\xbd";

// An answer as a value. One that is not JSON throws, which fails the test
// with the answer's start as the reason.
JsonValue answerOf(const char* answer);

// The calls, each answered as a value.
JsonValue newQueue(std::string_view capacity);
JsonValue put(std::string_view value);
JsonValue put(std::int32_t value);
JsonValue get();
JsonValue print();
JsonValue undo();
JsonValue run(const ringqueue::Operation& operation);
JsonValue openLink(std::string_view capacity, std::string_view operations); // queueOpen
JsonValue openFragment(std::string_view fragment);                          // the page's address: queueOpenLink
JsonValue rowAt(std::size_t index);
JsonValue linesOf(std::size_t from, std::size_t to);
JsonValue operationWords();

// The same calls' answers as the engine gives them, as text.
const char* putText(std::string_view text);
const char* newText(std::string_view text);
const char* openText(std::string_view capacity, std::string_view operations);
const char* addressText(std::string_view fragment);

constexpr ringqueue::Operation getOperation{ringqueue::Operation::Kind::Get, 0};
constexpr ringqueue::Operation printOperation{ringqueue::Operation::Kind::Print, 0};
constexpr ringqueue::Operation putOperation(std::int32_t value)
{
    return {ringqueue::Operation::Kind::Put, value};
}

std::size_t stepsOf(const JsonValue& answer);

// queue-trace's text for the same command, every line ended by a newline.
std::string commandTrace(std::int32_t capacity, const std::vector<ringqueue::Operation>& operations);

// The `text` of every line, each ended by a newline.
std::string textOf(const std::vector<JsonValue>& lines);

// The text of the trace's lines of rows `from` to `to`, from queueLines.
std::string traceText(std::size_t from, std::size_t to);

// The lines a page holds, kept as engine.h tells it to: a change's lines
// after those of the rows up to its steps, or all of them asked for anew
// when the answer says rewrite.
class HeldLines {
public:
    void follow(const JsonValue& answer);

    std::vector<JsonValue> trace;
    std::vector<JsonValue> output;
};

// A row's slots in the trace's notation: a held value, a removed one in
// parentheses, `.` for a slot never written; separated by blanks.
std::string slotsOf(const JsonValue& row);

std::vector<std::string> stringsOf(const JsonValue& list);

// The names of an object's members, in their order.
std::vector<std::string> membersOf(const JsonValue& object);

// A kind of refusal as queueRefusals lists it: its sources and its fields.
struct DeclaredKind {
    std::vector<std::string> from;
    std::vector<std::string> fields;
};

std::map<std::string, DeclaredKind> declaredKinds();

// The refusal an answer carries, once it is found to be as queueRefusals
// says: of a kind listed there, from one of that kind's sources, and with
// kind, from and the kind's fields as its members, in that order. Anything
// else throws, which fails the test with the reason.
const JsonValue& refusalIn(const JsonValue& answer);
