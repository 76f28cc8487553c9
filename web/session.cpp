// The page's side of the engine: one session, a capacity and the steps done
// so far, each kept as its row of the trace. An operation runs on the live
// queue and answers with what it added; Undo rebuilds the queue from the row
// before (RingTrace's rebuilding constructor) instead of running the history
// again. Everything the page shows about the ring comes from the project's
// own code: the queue's events, the trace's rows and their text, the
// catalogue's words, the parser and its messages.

#include "session.h"

#include "catalogue.h"
#include "demonstration_script.h"
#include "json_writer.h"
#include "line_sink.h"
#include "messages.h"
#include "operation.h"
#include "parser.h"
#include "queue_events.h"
#include "ring_trace.h"
#include "trace_row.h"

// The page's calls are kept in the WebAssembly module and exported to the
// page. Natively (every build compiles this file too, so that each compiler,
// the static analysis and the tests check it) they are plain functions.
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
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace ringqueue {

namespace {

// The most operations a session keeps. A lesson takes tens of steps; this
// leaves room for long generated scenarios, and the steps' fixed array (a
// row holds up to 64 slots) stays about 11 MB.
constexpr std::size_t historyLimit = 20000;

// One row of the session and what led to it.
struct Step {
    Operation operation; // unused for row 0, the fresh queue
    TraceRow row;
    std::size_t valueWidth = 1; // the widest value put up to this row
};

// Steps set aside: the session had `capacity` and, after its first `kept`
// steps, these operations. Undo brings them back while the session has
// `undoAt` steps, which it has right after the change that set them aside.
struct SetAside {
    bool held = false;
    std::int32_t capacity = 0;
    std::size_t kept = 0;
    std::vector<Operation> operations;
    std::size_t undoAt = 0;
};

struct Session {
    // The page opens on a fresh queue of the demonstration's size.
    Session() : live(std::in_place, capacity) { rows[0].row = live->fresh(); }

    std::int32_t capacity = demonstrationCapacity;
    // Row 0, the fresh queue, then one per operation: `steps` of them. Set
    // aside once, so that no operation can fail for want of memory.
    std::array<Step, historyLimit + 1> rows;
    std::size_t steps = 0;
    std::optional<RingTrace> live;
    // The step the next operation continues from, if the page said one
    // (queueContinueFrom); it holds for that one call.
    std::optional<std::size_t> continueFrom;
    // What the last change set aside, which the Undo right after it brings
    // back: the steps after an earlier step that an operation continued
    // from, or the whole session that New queue replaced.
    SetAside setAside;
};

Session& session()
{
    static Session current;
    return current;
}

std::string answer; // the last answer, which the page reads before its next call

// A new session of `capacity` slots, holding only the fresh queue.
void begin(std::int32_t capacity)
{
    Session& current = session();
    current.capacity = capacity;
    current.live.emplace(capacity);
    current.steps = 0;
    current.rows[0] = {{}, current.live->fresh(), 1};
}

const Step& newest()
{
    return session().rows[session().steps];
}

// The width of the trace's cells: the widest value put, and the widest slot
// index, as queue-trace makes them for the same command.
std::size_t digitsOf(const Step& step)
{
    return std::max(step.valueWidth, widthOf(session().capacity - 1));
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
    out.add(operationWord(operation.kind));
    if (operation.kind == Operation::Kind::Put) {
        out.add(' ');
        out.addNumber(operation.value);
    }
}

// queue-trace's lines, each as {row, kind, text}.
class TraceLines final : public LineSink {
public:
    TraceLines(JsonWriter& writer, std::int64_t row, const char* kind) : json(writer), index(row), name(kind) {}
    void line(std::string_view text) override
    {
        json.beginObject();
        json.key("row");
        json.number(index);
        json.key("kind");
        json.string(name);
        json.key("text");
        json.string(text);
        json.endObject();
    }

private:
    JsonWriter& json;
    std::int64_t index;
    const char* name;
};

// What queue-demo's kind of program says, each message as {row, key, text,
// gloss}: its phrase, its Czech and its English.
class OutputLines final : public MessageSink {
public:
    OutputLines(JsonWriter& writer, std::int64_t row) : json(writer), index(row) {}
    void message(const Message& said) override
    {
        json.beginObject();
        json.key("row");
        json.number(index);
        json.key("key");
        json.string(textOf(said.phrase).key);
        TextLine text;
        word(said, Language::Czech, text);
        json.key("text");
        json.string(text.text());
        TextLine gloss;
        word(said, Language::English, gloss);
        json.key("gloss");
        json.string(gloss.text());
        json.endObject();
    }

private:
    JsonWriter& json;
    std::int64_t index;
};

// What a row's operation said: its put's or get's event, or for a print the
// report of the queue the row shows.
void sayRow(const TraceRow& row, MessageSink& out)
{
    switch (row.kind) {
    case TraceRow::Kind::Fresh:
        break;
    case TraceRow::Kind::Put:
        sayPut({row.value, row.accepted, row.rule, row.slot}, out);
        break;
    case TraceRow::Kind::Get:
        sayGet({row.value, row.accepted, row.rule, row.slot}, out);
        break;
    case TraceRow::Kind::Print: {
        const RingTrace shown(row);
        sayReport(reportOf(shown.queue()), out);
        break;
    }
    }
}

void writeTraceLinesOf(JsonWriter& json, std::size_t index, std::size_t digits)
{
    const TraceRow& row = session().rows[index].row;
    TraceLines rowLine(json, static_cast<std::int64_t>(index), "row");
    writeRow(row, digits, rowLine);
    if (row.kind == TraceRow::Kind::Print) {
        TraceLines reportLines(json, static_cast<std::int64_t>(index), "report");
        const RingTrace shown(row);
        writeReport(shown.queue(), reportLines);
    }
}

void writeOutputLinesOf(JsonWriter& json, std::size_t index)
{
    OutputLines output(json, static_cast<std::int64_t>(index));
    sayRow(session().rows[index].row, output);
}

void writeRowObject(JsonWriter& json, std::size_t index)
{
    const Step& step = session().rows[index];
    const TraceRow& row = step.row;
    json.beginObject();
    json.key("index");
    json.number(static_cast<std::int64_t>(index));
    json.key("kind");
    json.string(rowKindName(row.kind));
    json.key("accepted");
    json.boolean(row.accepted);
    json.key("value");
    json.number(row.value);
    json.key("rule");
    json.string(row.hasRule ? ruleName(row.rule) : "");
    json.key("slot");
    json.number(row.slot);
    json.key("first");
    json.number(row.first);
    json.key("last");
    json.number(row.last);
    json.key("count");
    json.number(row.count);
    TextLine label;
    writeLabel(row, label);
    json.key("label");
    json.string(label.text());
    TextLine words;
    if (index > 0) {
        addWords(step.operation, words);
    }
    json.key("operation");
    json.string(words.text());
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

void writeLimits(JsonWriter& json)
{
    json.key("limits");
    json.beginObject();
    json.key("smallestCapacity");
    json.number(1);
    json.key("largestCapacity");
    json.number(largestCapacity);
    json.key("freshCapacity");
    json.number(demonstrationCapacity);
    json.key("smallestValue");
    json.number(std::numeric_limits<std::int32_t>::min());
    json.key("largestValue");
    json.number(std::numeric_limits<std::int32_t>::max());
    json.key("historyLimit");
    json.number(static_cast<std::int64_t>(historyLimit));
    json.endObject();
}

// What changed, for the page to apply.
struct Change {
    std::string_view message; // a refusal; empty when done
    bool changed = true;
    bool added = false; // an operation added a row, whose lines go with the answer
    bool reset = false;
    bool rewrite = false;
    std::size_t dropped = 0;  // later steps set aside by an operation at an earlier step
    std::size_t restored = 0; // steps that Undo brought back
};

// Answers with the session's newest step and, after an operation (unless
// the page must ask for every line again), that step's lines.
const char* respond(const Change& change)
{
    Session& current = session();
    current.continueFrom.reset(); // it held for this call only
    const Step& step = newest();
    const bool newLines = change.added && !change.rewrite;
    JsonWriter json(answer);
    json.beginObject();
    json.key("message");
    json.string(change.message);
    json.key("changed");
    json.boolean(change.changed);
    json.key("reset");
    json.boolean(change.reset);
    json.key("rewrite");
    json.boolean(change.rewrite || change.reset);
    json.key("added");
    json.boolean(change.added);
    json.key("undoable");
    json.boolean(current.steps > 0 || (current.setAside.held && current.setAside.undoAt == current.steps));
    json.key("dropped");
    json.number(static_cast<std::int64_t>(change.dropped));
    json.key("restored");
    json.number(static_cast<std::int64_t>(change.restored));
    json.key("capacity");
    json.number(current.capacity);
    json.key("steps");
    json.number(static_cast<std::int64_t>(current.steps));
    json.key("digits");
    json.number(static_cast<std::int64_t>(digitsOf(step)));
    json.key("valueWidth");
    json.number(static_cast<std::int64_t>(step.valueWidth));
    writeLimits(json);
    json.key("row");
    writeRowObject(json, current.steps);
    json.key("operation");
    TextLine words;
    if (current.steps > 0) {
        addWords(step.operation, words);
    }
    json.string(words.text());
    json.key("trace");
    json.beginArray();
    if (newLines) {
        writeTraceLinesOf(json, current.steps, digitsOf(step));
    }
    json.endArray();
    json.key("output");
    json.beginArray();
    if (newLines) {
        writeOutputLinesOf(json, current.steps);
    }
    json.endArray();
    json.endObject();
    return answer.c_str();
}

const char* refuse(std::string_view message)
{
    Change change;
    change.message = message;
    change.changed = false;
    return respond(change);
}

const char* refuse(const ParsedOperation& failure)
{
    TextLine message;
    describe(failure, message);
    return refuse(message.text());
}

// The message for a history that would pass the limit, in the page's words.
void describeLimit(std::size_t operations, TextLine& out)
{
    out.add("The page keeps at most ");
    out.addNumber(static_cast<std::int64_t>(historyLimit));
    out.add(" operations");
    if (operations > historyLimit) {
        out.add(" and this link holds ");
        out.addNumber(static_cast<std::int64_t>(operations));
        out.add(", so nothing of it was loaded.");
    } else {
        out.add(": undo some, or start a new queue.");
    }
}

// Keeps the operations after the first `kept` steps, and the capacity, for
// the Undo that the session will have after `undoAt` steps.
void keepForUndo(std::int32_t capacity, std::size_t kept, std::size_t undoAt)
{
    Session& current = session();
    SetAside& aside = current.setAside;
    aside.held = true;
    aside.capacity = capacity;
    aside.kept = kept;
    aside.undoAt = undoAt;
    aside.operations.clear();
    for (std::size_t index = kept + 1; index <= current.steps; ++index) {
        aside.operations.push_back(current.rows[index].operation);
    }
}

// Runs one more operation on the live queue and keeps its row. The caller
// has checked the limit.
void append(const Operation& operation)
{
    Session& current = session();
    const std::size_t widest = newest().valueWidth;
    Step& step = current.rows[current.steps + 1];
    step.operation = operation;
    step.row = current.live->apply(operation);
    step.valueWidth = operation.kind == Operation::Kind::Put ? std::max(widest, widthOf(operation.value)) : widest;
    ++current.steps;
}

// One operation the page asked for: refused at the limit, otherwise run and
// answered with its row and lines.
const char* operate(const Operation& operation)
{
    Session& current = session();
    const std::size_t from = std::min(current.continueFrom.value_or(current.steps), current.steps);
    current.continueFrom.reset();
    if (from >= historyLimit) {
        TextLine message;
        describeLimit(historyLimit, message);
        return refuse(message.text());
    }
    const std::size_t digitsBefore = digitsOf(newest());
    Change change;
    change.added = true;
    if (from < current.steps) {
        // Continuing from an earlier step: the steps after it are set aside
        // for one Undo, and the queue is the one that step shows.
        keepForUndo(current.capacity, from, from + 1);
        change.dropped = current.steps - from;
        current.steps = from;
        current.live.emplace(newest().row);
        change.rewrite = true;
    } else {
        current.setAside.held = false;
    }
    append(operation);
    change.rewrite = change.rewrite || digitsOf(newest()) != digitsBefore;
    return respond(change);
}

// Undo of a change that set steps aside: the session as it was before it,
// its kept steps as they are and the others run again.
const char* bringBack()
{
    Session& current = session();
    SetAside aside = std::move(current.setAside);
    current.setAside = {};
    if (aside.capacity != current.capacity || aside.kept == 0) {
        begin(aside.capacity);
    } else {
        current.steps = aside.kept;
        current.live.emplace(newest().row);
    }
    for (const Operation& operation : aside.operations) {
        append(operation);
    }
    Change change;
    change.reset = true;
    change.restored = aside.operations.size();
    return respond(change);
}

// `text` without the blanks and tabs at its ends.
std::string_view withoutBlanksAround(std::string_view text)
{
    const std::size_t start = text.find_first_not_of(" \t");
    if (start == std::string_view::npos) {
        return {};
    }
    return text.substr(start, text.find_last_not_of(" \t") + 1 - start);
}

// The words of a link's operations: separated by commas and blanks.
std::vector<std::string_view> wordsOf(std::string_view text)
{
    std::vector<std::string_view> words;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = std::min(text.find_first_of(", ", start), text.size());
        if (end > start) {
            words.push_back(text.substr(start, end - start));
        }
        start = end + 1;
    }
    return words;
}

// Opens a link: a new session whatever happens, so that what the page
// shows is the queue the message speaks of.
const char* openScenario(std::string_view capacityWord, std::string_view operationsText)
{
    session().setAside.held = false;
    Change change;
    change.reset = true;
    TextLine message;
    const std::int32_t capacity = parseCapacity(capacityWord);
    begin(capacity == 0 ? demonstrationCapacity : capacity);
    if (capacity == 0) {
        describe(badCapacity(capacityWord), message);
        message.add(". Nothing of the link was loaded.");
        change.message = message.text();
        return respond(change);
    }
    const std::vector<std::string_view> words = wordsOf(operationsText);
    const ParsedCommand command = parseCommand(words.data(), words.size());
    if (command.failure.error != ParseError::None) {
        describe(command.failure, message);
        message.add(". Nothing of the link was loaded.");
    } else if (command.operations.size() > historyLimit) {
        describeLimit(command.operations.size(), message);
    } else {
        for (const Operation& operation : command.operations) {
            append(operation);
        }
    }
    change.message = message.text();
    return respond(change);
}

const char* writeLines(std::size_t from, std::size_t to)
{
    const std::size_t last = std::min(to, session().steps);
    const std::size_t first = std::min(from, last);
    const std::size_t digits = digitsOf(newest());
    JsonWriter json(answer);
    json.beginObject();
    json.key("trace");
    json.beginArray();
    TraceLines header(json, -1, "header");
    writeHeader(session().capacity, digits, header);
    for (std::size_t index = first; index <= last; ++index) {
        writeTraceLinesOf(json, index, digits);
    }
    json.endArray();
    json.key("output");
    json.beginArray();
    for (std::size_t index = std::max<std::size_t>(first, 1); index <= last; ++index) {
        writeOutputLinesOf(json, index);
    }
    json.endArray();
    json.endObject();
    return answer.c_str();
}

const char* writeOperations()
{
    JsonWriter json(answer);
    json.beginArray();
    for (std::size_t index = 1; index <= session().steps; ++index) {
        TextLine words;
        addWords(session().rows[index].operation, words);
        json.string(words.text());
    }
    json.endArray();
    return answer.c_str();
}

// Runs one of the page's calls. Nothing the engine does throws, but an
// answer's text is a string that must grow: natively, if it cannot, the page
// is told so instead of the program ending. (The WebAssembly build has no
// exceptions; its answers are bounded and its history set aside at start.)
template <typename Call>
const char* guarded(Call call) noexcept
{
#if defined(__cpp_exceptions) && !defined(__EMSCRIPTEN__)
    try {
        return call();
    } catch (...) {
        answer.clear();
        return R"({"message":"The page ran out of memory; nothing was changed.","changed":false})";
    }
#else
    return call();
#endif
}

} // namespace

} // namespace ringqueue

using namespace ringqueue;

extern "C" {

QUEUE_PAGE_CALL const char* queueSession()
{
    return guarded([] {
        Change change;
        change.reset = true;
        return respond(change);
    });
}

QUEUE_PAGE_CALL const char* queueNew(const char* capacityText, std::size_t length)
{
    return guarded([=] {
        const std::string_view word(capacityText, length);
        const std::int32_t capacity = parseCapacity(word);
        if (capacity == 0) {
            return refuse(badCapacity(word));
        }
        Session& current = session();
        current.continueFrom.reset();
        keepForUndo(current.capacity, 0, 0);
        begin(capacity);
        Change change;
        change.reset = true;
        return respond(change);
    });
}

// The Value as queue-trace's line mode takes the number of `put N`: blanks
// and tabs round it do not count, and an empty Value is a put without a
// number, as `put` alone is.
QUEUE_PAGE_CALL const char* queuePut(const char* valueText, std::size_t length)
{
    return guarded([=] {
        const std::string_view value = withoutBlanksAround({valueText, length});
        const std::array<std::string_view, 2> words{operationWord(Operation::Kind::Put), value};
        const ParsedOperation parsed = parseOperation(words.data(), value.empty() ? 1 : 2);
        if (parsed.error != ParseError::None) {
            return refuse(parsed);
        }
        return operate(parsed.operation);
    });
}

QUEUE_PAGE_CALL const char* queueGet()
{
    return guarded([] { return operate({Operation::Kind::Get, 0}); });
}

QUEUE_PAGE_CALL const char* queuePrint()
{
    return guarded([] { return operate({Operation::Kind::Print, 0}); });
}

// The step before, restored from its row; nothing to undo is no change.
QUEUE_PAGE_CALL const char* queueUndo()
{
    return guarded([] {
        Session& current = session();
        current.continueFrom.reset();
        if (current.setAside.held && current.setAside.undoAt == current.steps) {
            return bringBack();
        }
        if (current.steps == 0) {
            return refuse("");
        }
        const std::size_t digitsBefore = digitsOf(newest());
        --current.steps;
        current.live.emplace(newest().row);
        Change change;
        change.rewrite = digitsOf(newest()) != digitsBefore;
        return respond(change);
    });
}

// A scenario from the page's address: a capacity and operations as
// queue-trace takes them, separated by commas and blanks. As on the command
// line, a bad word (or a history past the limit) leaves a fresh queue and a
// message naming it.
QUEUE_PAGE_CALL const char* queueOpen(const char* capacityText, std::size_t capacityLength, const char* operationsText,
                                      std::size_t operationsLength)
{
    return guarded([=] { return openScenario({capacityText, capacityLength}, {operationsText, operationsLength}); });
}

QUEUE_PAGE_CALL void queueContinueFrom(std::size_t step)
{
    session().continueFrom = step;
}

QUEUE_PAGE_CALL const char* queueRow(std::size_t index)
{
    return guarded([=] {
        JsonWriter json(answer);
        writeRowObject(json, std::min(index, session().steps));
        return answer.c_str();
    });
}

QUEUE_PAGE_CALL const char* queueLines(std::size_t from, std::size_t to)
{
    return guarded([=] { return writeLines(from, to); });
}

QUEUE_PAGE_CALL const char* queueOperations()
{
    return guarded([] { return writeOperations(); });
}

QUEUE_PAGE_CALL const char* queueRules()
{
    return guarded([] {
        JsonWriter json(answer);
        json.beginArray();
        for (const CircularQueue::Rule rule : everyRule) {
            json.string(ruleName(rule));
        }
        json.endArray();
        return answer.c_str();
    });
}

QUEUE_PAGE_CALL std::size_t queueDemonstrationStart()
{
    session().setAside.held = false;
    begin(demonstrationCapacity);
    return demonstrationScript.size();
}

QUEUE_PAGE_CALL const char* queueDemonstrationStep(std::size_t step)
{
    return guarded([=] {
        if (step >= demonstrationScript.size()) {
            return refuse("");
        }
        return operate(demonstrationScript[step]);
    });
}

} // extern "C"
