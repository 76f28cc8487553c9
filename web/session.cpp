// The page's side of the engine: one session, a capacity and the steps done
// so far, each kept as its row of the trace. An operation runs on the live
// queue and answers with what it added; Undo rebuilds the queue from the row
// before (RingTrace's rebuilding constructor) instead of running the history
// again. Everything the page shows about the ring comes from the project's
// own code: the queue's events, the trace's rows and their text, the
// catalogue's words and the parser. What the parser or the session refused
// is answered as values (a refusal's kind and fields), which the page words
// from its own catalogue (web/page/texts.en.json).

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

// A row's kind: "fresh", or the word of the operation that made it.
std::string_view rowKindName(TraceRow::Kind kind)
{
    switch (kind) {
    case TraceRow::Kind::Fresh:
        return "fresh";
    case TraceRow::Kind::Put:
        return operationWord(Operation::Kind::Put);
    case TraceRow::Kind::Get:
        return operationWord(Operation::Kind::Get);
    case TraceRow::Kind::Print:
        return operationWord(Operation::Kind::Print);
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

// ---- Refusals, as values: a kind, where it comes from, and its fields.

// What the user did that a refusal answers.
enum RefusalSource : unsigned {
    FromValue = 1U,     // Put, with the Value typed
    FromCapacity = 2U,  // New queue, with the Capacity typed
    FromLink = 4U,      // a link opened: the page's address
    FromOperation = 8U, // an operation asked for: put, get, print, a demonstration step
    FromAny = 16U,      // any call
};

constexpr std::array<std::pair<RefusalSource, std::string_view>, 5> sourceNames = {{
    {FromValue, "value"},
    {FromCapacity, "capacity"},
    {FromLink, "link"},
    {FromOperation, "operation"},
    {FromAny, "any"},
}};

// What a refusal carries besides its kind and source.
enum RefusalField : unsigned {
    WordField = 1U,       // word: the word refused, as typed (at most longestWordShown characters), and cut:
                          // whether it was longer
    RangeField = 2U,      // smallest, largest: the whole numbers accepted
    LimitField = 4U,      // limit: the most there may be
    OperationsField = 8U, // operations: how many there were
    AfterField = 16U,     // after: the words of the operation that the word follows
};

constexpr std::array<std::pair<RefusalField, std::string_view>, 7> fieldNames = {{
    {WordField, "word"},
    {WordField, "cut"},
    {RangeField, "smallest"},
    {RangeField, "largest"},
    {LimitField, "limit"},
    {OperationsField, "operations"},
    {AfterField, "after"},
}};

// A kind of refusal: its name, the sources it comes from, its fields.
struct RefusalKind {
    std::string_view name;
    unsigned sources;
    unsigned fields;
};

// The parser's errors, by the name of each ParseError. queue-trace alone
// meets the last three (a line of standard input, an option), which no
// call of the page's can give: they come from no source here.
constexpr RefusalKind unknownOperationKind{"unknown-operation", FromLink, WordField};
constexpr RefusalKind missingNumberKind{"missing-number", FromValue | FromLink, RangeField};
constexpr RefusalKind notANumberKind{"not-a-number", FromValue | FromLink, WordField | RangeField};
constexpr RefusalKind numberOutOfRangeKind{"number-out-of-range", FromValue | FromLink, WordField | RangeField};
constexpr RefusalKind extraWordsKind{"extra-words", FromLink, WordField | AfterField};
constexpr RefusalKind badCapacityKind{"bad-capacity", FromCapacity | FromLink, WordField | RangeField};
constexpr RefusalKind notTextKind{"not-text", 0U, WordField};
constexpr RefusalKind tooLongKind{"too-long", 0U, LimitField};
constexpr RefusalKind unknownOptionKind{"unknown-option", 0U, WordField};
// The session's own: an empty capacity (as an empty Value is a put without
// a number), the history's limit, a link's keys, and memory.
constexpr RefusalKind missingCapacityKind{"missing-capacity", FromCapacity | FromLink, RangeField};
constexpr RefusalKind historyFullKind{"history-full", FromOperation, LimitField};
constexpr RefusalKind linkTooLongKind{"link-too-long", FromLink, LimitField | OperationsField};
constexpr RefusalKind linkKeyTwiceKind{"link-key-twice", FromLink, WordField};
constexpr RefusalKind linkUnknownKeyKind{"link-unknown-key", FromLink, WordField};
constexpr RefusalKind outOfMemoryKind{"out-of-memory", FromAny, 0U};

constexpr std::array<const RefusalKind*, 15> refusalKinds = {
    &unknownOperationKind, &missingNumberKind, &notANumberKind,   &numberOutOfRangeKind, &extraWordsKind,
    &badCapacityKind,      &notTextKind,       &tooLongKind,      &unknownOptionKind,    &missingCapacityKind,
    &historyFullKind,      &linkTooLongKind,   &linkKeyTwiceKind, &linkUnknownKeyKind,   &outOfMemoryKind,
};

const RefusalKind& kindOf(ParseError error)
{
    switch (error) {
    case ParseError::None: // not an error, and never refused
    case ParseError::UnknownOperation:
        return unknownOperationKind;
    case ParseError::MissingNumber:
        return missingNumberKind;
    case ParseError::NotANumber:
        return notANumberKind;
    case ParseError::NumberOutOfRange:
        return numberOutOfRangeKind;
    case ParseError::ExtraWords:
        return extraWordsKind;
    case ParseError::NotText:
        return notTextKind;
    case ParseError::TooLong:
        return tooLongKind;
    case ParseError::BadCapacity:
        return badCapacityKind;
    case ParseError::UnknownOption:
        return unknownOptionKind;
    }
    return unknownOperationKind;
}

// The most characters of a refused word that an answer carries: enough to
// recognise it, however much was pasted.
constexpr std::size_t longestWordShown = 32;

// What was refused: its kind, its source, and the values of its kind's
// fields (the others are not written).
struct Refusal {
    const RefusalKind* kind = nullptr;
    RefusalSource from = FromAny;
    std::string_view word;
    std::int64_t smallest = 0;
    std::int64_t largest = 0;
    std::int64_t limit = 0;
    std::int64_t operations = 0;
    std::string after;
};

Refusal refusalOf(const RefusalKind& kind, RefusalSource from)
{
    Refusal refusal;
    refusal.kind = &kind;
    refusal.from = from;
    return refusal;
}

// A parse error as a refusal, with the range its number or capacity had to
// lie in.
Refusal refusalOf(const ParsedOperation& failure, RefusalSource from)
{
    Refusal refusal = refusalOf(kindOf(failure.error), from);
    refusal.word = failure.word;
    if (failure.error == ParseError::ExtraWords) {
        TextLine words;
        addWords(failure.operation, words);
        refusal.after = words.text();
    }
    if (failure.error == ParseError::BadCapacity) {
        refusal.smallest = 1;
        refusal.largest = largestCapacity;
    } else {
        refusal.smallest = std::numeric_limits<std::int32_t>::min();
        refusal.largest = std::numeric_limits<std::int32_t>::max();
    }
    refusal.limit = static_cast<std::int64_t>(longestLine); // the limit of too-long
    return refusal;
}

// A capacity that parseCapacity refused: missing when empty, else bad.
Refusal capacityRefusal(std::string_view word, RefusalSource from)
{
    if (word.empty()) {
        Refusal refusal = refusalOf(missingCapacityKind, from);
        refusal.smallest = 1;
        refusal.largest = largestCapacity;
        return refusal;
    }
    return refusalOf(badCapacity(word), from);
}

Refusal historyRefusal(RefusalSource from, std::size_t operations)
{
    Refusal refusal = refusalOf(from == FromLink ? linkTooLongKind : historyFullKind, from);
    refusal.limit = static_cast<std::int64_t>(historyLimit);
    refusal.operations = static_cast<std::int64_t>(operations);
    return refusal;
}

// The word's first longestWordShown characters, and whether there were more.
std::pair<std::string_view, bool> shownWord(std::string_view word)
{
    std::size_t end = 0;
    for (std::size_t shown = 0; shown < longestWordShown && end < word.size(); ++shown) {
        end += utf8CharacterAt(word, end).length;
    }
    return {word.substr(0, end), end < word.size()};
}

void writeRefusal(JsonWriter& json, const Refusal& refusal)
{
    const RefusalKind& kind = *refusal.kind;
    json.beginObject();
    json.key("kind");
    json.string(kind.name);
    json.key("from");
    const auto* const source = std::find_if(sourceNames.begin(), sourceNames.end(),
                                            [&refusal](const auto& named) { return named.first == refusal.from; });
    json.string(source->second);
    if ((kind.fields & WordField) != 0U) {
        const auto [shown, cut] = shownWord(refusal.word);
        json.key("word");
        json.string(shown);
        json.key("cut");
        json.boolean(cut);
    }
    if ((kind.fields & RangeField) != 0U) {
        json.key("smallest");
        json.number(refusal.smallest);
        json.key("largest");
        json.number(refusal.largest);
    }
    if ((kind.fields & LimitField) != 0U) {
        json.key("limit");
        json.number(refusal.limit);
    }
    if ((kind.fields & OperationsField) != 0U) {
        json.key("operations");
        json.number(refusal.operations);
    }
    if ((kind.fields & AfterField) != 0U) {
        json.key("after");
        json.string(refusal.after);
    }
    json.endObject();
}

// Every kind of refusal: [{kind, from: [sources], fields: [names]}].
const char* writeRefusalKinds()
{
    JsonWriter json(answer);
    json.beginArray();
    for (const RefusalKind* kind : refusalKinds) {
        json.beginObject();
        json.key("kind");
        json.string(kind->name);
        json.key("from");
        json.beginArray();
        for (const auto& [source, name] : sourceNames) {
            if ((kind->sources & source) != 0U) {
                json.string(name);
            }
        }
        json.endArray();
        json.key("fields");
        json.beginArray();
        for (const auto& [field, name] : fieldNames) {
            if ((kind->fields & field) != 0U) {
                json.string(name);
            }
        }
        json.endArray();
        json.endObject();
    }
    json.endArray();
    return answer.c_str();
}

// What changed, for the page to apply.
struct Change {
    std::optional<Refusal> refusal; // what was refused, if anything
    bool changed = true;
    bool added = false; // an operation added a row, whose lines go with the answer
    bool reset = false;
    bool rewrite = false;
    std::size_t dropped = 0;                           // later steps set aside by an operation at an earlier step
    std::size_t restored = 0;                          // steps that Undo brought back
    const std::vector<Operation>* toPredict = nullptr; // an exercise's link: the operations to predict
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
    json.key("refusal");
    if (change.refusal) {
        writeRefusal(json, *change.refusal);
    } else {
        json.null();
    }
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
    json.key("practice");
    json.beginArray();
    if (change.toPredict != nullptr) {
        for (const Operation& operation : *change.toPredict) {
            TextLine predicted;
            addWords(operation, predicted);
            json.string(predicted.text());
        }
    }
    json.endArray();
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

// A refusal: nothing changed, and the answer says why.
const char* refuse(const Refusal& refusal)
{
    Change change;
    change.refusal = refusal;
    change.changed = false;
    return respond(change);
}

// Nothing changed and nothing was wrong (Undo with nothing to undo).
const char* unchanged()
{
    Change change;
    change.changed = false;
    return respond(change);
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
        return refuse(historyRefusal(FromOperation, historyLimit));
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

// A link that loads nothing: a fresh queue of `capacity`, and why.
const char* refuseLink(std::int32_t capacity, const Refusal& refusal)
{
    session().setAside.held = false;
    begin(capacity);
    Change change;
    change.reset = true;
    change.refusal = refusal;
    return respond(change);
}

// Opens a link: a new session whatever happens, so that what the page
// shows is the queue the refusal speaks of. An exercise's link also names
// operations to predict (`toPredictText`), which are checked with the rest
// (a bad word there loads nothing either) and handed back, not run.
const char* openScenario(std::string_view capacityWord, std::string_view operationsText,
                         std::string_view toPredictText = {})
{
    session().setAside.held = false;
    const std::int32_t capacity = parseCapacity(capacityWord);
    if (capacity == 0) {
        return refuseLink(demonstrationCapacity, capacityRefusal(capacityWord, FromLink));
    }
    const std::vector<std::string_view> words = wordsOf(operationsText);
    const ParsedCommand command = parseCommand(words.data(), words.size());
    const std::vector<std::string_view> predictedWords = wordsOf(toPredictText);
    const ParsedCommand toPredict = parseCommand(predictedWords.data(), predictedWords.size());
    const auto& failure = command.failure.error != ParseError::None ? command.failure : toPredict.failure;
    if (failure.error != ParseError::None) {
        return refuseLink(capacity, refusalOf(failure, FromLink));
    }
    const std::size_t total = command.operations.size() + toPredict.operations.size();
    if (total > historyLimit) {
        return refuseLink(capacity, historyRefusal(FromLink, total));
    }
    begin(capacity);
    for (const Operation& operation : command.operations) {
        append(operation);
    }
    Change change;
    change.reset = true;
    change.toPredict = &toPredict.operations;
    return respond(change);
}

// A part of a link, decoded as a browser decodes a form's fields: + is a
// blank and %XX the byte XX (a % without two hex digits stays as it is).
std::string decodedPart(std::string_view part)
{
    const auto hexValue = [](char digit) {
        return digit >= '0' && digit <= '9'   ? digit - '0'
               : digit >= 'a' && digit <= 'f' ? digit - 'a' + 10
               : digit >= 'A' && digit <= 'F' ? digit - 'A' + 10
                                              : -1;
    };
    std::string decoded;
    for (std::size_t index = 0; index < part.size(); ++index) {
        const char character = part[index];
        if (character == '+') {
            decoded += ' ';
        } else if (character == '%' && index + 2 < part.size() && hexValue(part[index + 1]) >= 0 &&
                   hexValue(part[index + 2]) >= 0) {
            decoded += static_cast<char>(hexValue(part[index + 1]) * 16 + hexValue(part[index + 2]));
            index += 2;
        } else {
            decoded += character;
        }
    }
    return decoded;
}

// The keys of a link, which the page writes in its address:
// capacity=3&ops=put+1,put+2,get (page.js, fragmentOf), and an exercise's
// operations to predict, practice=put+3,get (practice.js).
constexpr std::string_view capacityKey = "capacity";
constexpr std::string_view operationsKey = "ops";
constexpr std::string_view practiceKey = "practice";

// Opens the page's address (its fragment, without the #): its parts
// separated by &, each a key, = and a value. A key that is not a link's, or
// one given twice, loads nothing; without a capacity the session's own is
// kept, without operations there are none.
const char* openLink(std::string_view fragment)
{
    std::optional<std::string> capacityWord;
    std::optional<std::string> operationsText;
    std::optional<std::string> practiceText;
    for (std::size_t start = 0; start <= fragment.size();) {
        const std::size_t end = std::min(fragment.find('&', start), fragment.size());
        const std::string_view part = fragment.substr(start, end - start);
        start = end + 1;
        if (part.empty()) {
            continue;
        }
        const std::size_t equals = part.find('=');
        const std::string key = decodedPart(part.substr(0, equals));
        std::optional<std::string>* const value = key == capacityKey     ? &capacityWord
                                                  : key == operationsKey ? &operationsText
                                                  : key == practiceKey   ? &practiceText
                                                                         : nullptr;
        if (value == nullptr || value->has_value()) {
            Refusal refusal = refusalOf(value == nullptr ? linkUnknownKeyKind : linkKeyTwiceKind, FromLink);
            refusal.word = key;
            return refuseLink(demonstrationCapacity, refusal);
        }
        *value = equals == std::string_view::npos ? std::string() : decodedPart(part.substr(equals + 1));
    }
    return openScenario(capacityWord.value_or(std::to_string(session().capacity)), operationsText.value_or(""),
                        practiceText.value_or(""));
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

// The words of an operation asked for by its kind and, for a put, the Value
// typed, checked as Put checks them, without running it: the words as
// queue-trace takes them, or the refusal.
const char* checkAsked(std::string_view kind, std::string_view valueText)
{
    const std::string_view value = withoutBlanksAround(valueText);
    const bool withValue = kind == operationWord(Operation::Kind::Put) && !value.empty();
    const std::array<std::string_view, 2> words{kind, value};
    const ParsedOperation parsed = parseOperation(words.data(), withValue ? 2 : 1);
    if (parsed.error != ParseError::None) {
        return refuse(refusalOf(parsed, FromValue));
    }
    TextLine said;
    addWords(parsed.operation, said);
    JsonWriter json(answer);
    json.beginObject();
    json.key("refusal");
    json.null();
    json.key("operation");
    json.string(said.text());
    json.endObject();
    return answer.c_str();
}

// An operation given by its words, as the engine gave them (an exercise's,
// or those checkAsked answered); a refusal speaks of the Value, the one
// word of them that was typed.
const char* runWords(std::string_view text)
{
    const std::vector<std::string_view> words = wordsOf(text);
    const ParsedOperation parsed = parseOperation(words.data(), words.size());
    if (parsed.error != ParseError::None) {
        return refuse(refusalOf(parsed, FromValue));
    }
    if (parsed.used != words.size()) {
        ParsedOperation extra{ParseError::ExtraWords, parsed.operation, words[parsed.used], parsed.used};
        return refuse(refusalOf(extra, FromValue));
    }
    return operate(parsed.operation);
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
        // A refusal of its own kind (outOfMemoryKind), and nothing else.
        answer.clear();
        return R"({"refusal":{"kind":"out-of-memory","from":"any"},"changed":false})";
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
            return refuse(capacityRefusal(word, FromCapacity));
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
            return refuse(refusalOf(parsed, FromValue));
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
            return unchanged();
        }
        const std::size_t digitsBefore = digitsOf(newest());
        --current.steps;
        current.live.emplace(newest().row);
        Change change;
        change.rewrite = digitsOf(newest()) != digitsBefore;
        return respond(change);
    });
}

// A scenario's capacity and operations as queue-trace takes them, the
// operations separated by commas and blanks. As on the command line, a bad
// word (or a history past the limit) leaves a fresh queue and a refusal
// naming it.
QUEUE_PAGE_CALL const char* queueOpen(const char* capacityText, std::size_t capacityLength, const char* operationsText,
                                      std::size_t operationsLength)
{
    return guarded([=] { return openScenario({capacityText, capacityLength}, {operationsText, operationsLength}); });
}

QUEUE_PAGE_CALL const char* queueOpenLink(const char* fragment, std::size_t length)
{
    return guarded([=] { return openLink({fragment, length}); });
}

QUEUE_PAGE_CALL const char* queueAsk(const char* kindText, std::size_t kindLength, const char* valueText,
                                     std::size_t valueLength)
{
    return guarded([=] { return checkAsked({kindText, kindLength}, {valueText, valueLength}); });
}

QUEUE_PAGE_CALL const char* queueRun(const char* wordsText, std::size_t length)
{
    return guarded([=] { return runWords({wordsText, length}); });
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

QUEUE_PAGE_CALL const char* queueRefusals()
{
    return guarded([] { return writeRefusalKinds(); });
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
            return unchanged();
        }
        return operate(demonstrationScript[step]);
    });
}

} // extern "C"
