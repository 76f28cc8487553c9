// The page's side of the engine. It keeps one session, a capacity and the
// operations done so far, replays it from a fresh queue after every change
// (so Undo is the same history without its last step), and answers the page
// in JSON text. Everything the page shows about the ring comes from the
// project's own code: the queue and its report, the parser and its
// messages, the trace's rows, their rules and their text.

#include "json_writer.h"

#include "demonstration_script.h"
#include "line_sink.h"
#include "operation.h"
#include "parser.h"
#include "program_output.h"
#include "ring_trace.h"
#include "trace_row.h"

// The page's calls are kept in the WebAssembly module and exported to the
// page. Natively (every build compiles this file too, so that each compiler
// and the static analysis check it) they are plain functions.
#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>
#define QUEUE_PAGE_CALL EMSCRIPTEN_KEEPALIVE
#else
#define QUEUE_PAGE_CALL
#endif

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace ringqueue {

namespace {

constexpr std::int32_t freshCapacity = 10;

struct Session {
    std::int32_t capacity = freshCapacity;
    std::vector<Operation> history;
    std::vector<TraceRow> rows; // the fresh row and one per operation, from the last replay
};

Session session;
std::string answer; // the last answer, which the page reads before its next call

const char* kindName(Operation::Kind kind)
{
    switch (kind) {
    case Operation::Kind::Put:
        return "put";
    case Operation::Kind::Get:
        return "get";
    case Operation::Kind::Print:
        return "print";
    }
    return "";
}

const char* rowKindName(TraceRow::Kind kind)
{
    switch (kind) {
    case TraceRow::Kind::Fresh:
        return "fresh";
    case TraceRow::Kind::Put:
        return "put";
    case TraceRow::Kind::Get:
        return "get";
    case TraceRow::Kind::Print:
        return "print";
    }
    return "";
}

const char* stateName(SlotState state)
{
    switch (state) {
    case SlotState::NeverWritten:
        return "never-written";
    case SlotState::Held:
        return "held";
    case SlotState::Removed:
        return "removed";
    }
    return "";
}

// The operation as queue-trace takes it on its command line.
void addWords(const Operation& operation, TextLine& out)
{
    out.add(kindName(operation.kind));
    if (operation.kind == Operation::Kind::Put) {
        out.add(' ');
        out.addNumber(operation.value);
    }
}

// Each line as a JSON string of the array being written.
class JsonLines : public LineSink {
public:
    explicit JsonLines(JsonWriter& writer) : json(writer) {}
    void line(std::string_view text) override { json.string(text); }

private:
    JsonWriter& json;
};

// queue-trace's text, each line with the row it belongs to: -1 for the
// header, then 0 for the fresh row and one more for each operation's row;
// print's report, indented, belongs to the row above it.
class TraceLines : public LineSink {
public:
    explicit TraceLines(JsonWriter& writer) : json(writer) {}
    void line(std::string_view text) override
    {
        if (text.empty() || text.front() != ' ') {
            ++row;
        }
        json.beginObject();
        json.key("row");
        json.number(row);
        json.key("text");
        json.string(text);
        json.endObject();
    }

private:
    JsonWriter& json;
    std::int64_t row = -2;
};

void replay()
{
    RingTrace trace(session.capacity);
    session.rows.clear();
    session.rows.push_back(trace.fresh());
    for (const Operation& operation : session.history) {
        session.rows.push_back(trace.apply(operation));
    }
}

void writeRow(JsonWriter& json, const TraceRow& row)
{
    json.beginObject();
    json.key("kind");
    json.string(rowKindName(row.kind));
    json.key("accepted");
    json.boolean(row.accepted);
    json.key("value");
    json.number(row.value);
    json.key("rule");
    json.string(row.hasRule ? ruleName(row.rule) : "");
    json.key("first");
    json.number(row.first);
    json.key("last");
    json.number(row.last);
    json.key("count");
    json.number(row.count);
    json.key("slots");
    json.beginArray();
    for (std::int32_t slot = 0; slot < row.capacity; ++slot) {
        const TraceSlot& cell = row.slots[static_cast<std::size_t>(slot)];
        json.beginObject();
        json.key("value");
        json.number(cell.value);
        json.key("state");
        json.string(stateName(cell.state));
        json.endObject();
    }
    json.endArray();
    json.endObject();
}

// The whole session: the operations, the trace's text, and the lines a
// program driving the queue as queue-demo does would print. The rows, one
// or two at a time, come from queueRow.
void writeSession(JsonWriter& json)
{
    json.key("capacity");
    json.number(session.capacity);
    json.key("operations");
    json.beginArray();
    for (const Operation& operation : session.history) {
        TextLine words;
        addWords(operation, words);
        json.string(words.text());
    }
    json.endArray();
    json.key("trace");
    json.beginArray();
    TraceLines traceLines(json);
    writeCommandTrace(session.capacity, session.history.data(), session.history.size(), traceLines);
    json.endArray();
    json.key("output");
    json.beginArray();
    CircularQueue queue(session.capacity);
    for (const Operation& operation : session.history) {
        json.beginArray();
        JsonLines outputLines(json);
        applyAndReport(queue, operation, outputLines);
        json.endArray();
    }
    json.endArray();
}

// Answers with the session as it now is and the message of what was
// refused, if anything was.
const char* respond(std::string_view message)
{
    replay();
    JsonWriter json(answer);
    json.beginObject();
    json.key("message");
    json.string(message);
    writeSession(json);
    json.endObject();
    return answer.c_str();
}

const char* refuse(const ParsedOperation& failure)
{
    TextLine message;
    describe(failure, message);
    return respond(message.text());
}

} // namespace

} // namespace ringqueue

using namespace ringqueue;

// The page's calls. Text arrives as bytes and a length (the page passes
// whatever was typed or pasted); every answer is JSON text that stays valid
// until the next call.
extern "C" {

QUEUE_PAGE_CALL const char* queueSession()
{
    return respond({});
}

QUEUE_PAGE_CALL const char* queueNew(const char* capacityText, std::size_t length)
{
    const std::string_view word(capacityText, length);
    const std::int32_t capacity = parseCapacity(word);
    if (capacity == 0) {
        return refuse(badCapacity(word));
    }
    session.capacity = capacity;
    session.history.clear();
    return respond({});
}

// An empty Value is a put without a number, as `put` alone is on the
// command line.
QUEUE_PAGE_CALL const char* queuePut(const char* valueText, std::size_t length)
{
    const std::array<std::string_view, 2> words{"put", std::string_view(valueText, length)};
    const ParsedOperation parsed = parseOperation(words.data(), length == 0 ? 1 : 2);
    if (parsed.error != ParseError::None) {
        return refuse(parsed);
    }
    session.history.push_back(parsed.operation);
    return respond({});
}

QUEUE_PAGE_CALL const char* queueGet()
{
    session.history.push_back({Operation::Kind::Get, 0});
    return respond({});
}

QUEUE_PAGE_CALL const char* queuePrint()
{
    session.history.push_back({Operation::Kind::Print, 0});
    return respond({});
}

QUEUE_PAGE_CALL const char* queueUndo()
{
    if (!session.history.empty()) {
        session.history.pop_back();
    }
    return respond({});
}

// A scenario from the page's address: a capacity and operations as
// queue-trace takes them, separated by commas and blanks. As on the command
// line, a bad word leaves a fresh queue and a message naming it.
QUEUE_PAGE_CALL const char* queueOpen(const char* capacityText, std::size_t capacityLength, const char* operationsText,
                                      std::size_t operationsLength)
{
    session.history.clear();
    const std::string_view capacityWord(capacityText, capacityLength);
    const std::int32_t capacity = parseCapacity(capacityWord);
    if (capacity == 0) {
        session.capacity = freshCapacity;
        return refuse(badCapacity(capacityWord));
    }
    session.capacity = capacity;
    std::vector<std::string_view> words;
    const std::string_view text(operationsText, operationsLength);
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = std::min(text.find_first_of(", ", start), text.size());
        if (end > start) {
            words.push_back(text.substr(start, end - start));
        }
        start = end + 1;
    }
    if (words.empty()) {
        return respond({});
    }
    ParsedCommand command = parseCommand(words.data(), words.size());
    if (command.failure.error != ParseError::None) {
        return refuse(command.failure);
    }
    session.history = std::move(command.operations);
    return respond({});
}

// One row of the last answer's session: 0 is the fresh queue, then one per
// operation.
QUEUE_PAGE_CALL const char* queueRow(std::size_t index)
{
    JsonWriter json(answer);
    writeRow(json, session.rows[std::min(index, session.rows.size() - 1)]);
    return answer.c_str();
}

// The demonstration: a fresh queue of the script's capacity, then its steps
// one at a time, at whatever pace the page keeps.
QUEUE_PAGE_CALL std::size_t queueDemonstrationStart()
{
    session.capacity = demonstrationCapacity;
    session.history.clear();
    return demonstrationScript.size();
}

QUEUE_PAGE_CALL const char* queueDemonstrationStep(std::size_t step)
{
    if (step < demonstrationScript.size()) {
        session.history.push_back(demonstrationScript[step]);
    }
    return respond({});
}

} // extern "C"
