// The answers' JSON. Everything they say about the ring comes from the
// project's own code: the trace's rows and their text, the queue's report
// and the catalogue's words.

#include "answer.h"

#include "catalogue.h"
#include "demonstration_script.h"
#include "json_writer.h"
#include "line_sink.h"
#include "link.h"
#include "messages.h"
#include "queue_events.h"
#include "ring_trace.h"
#include "trace_row.h"

#include <algorithm>
#include <cassert>
#include <cstdint>
#include <limits>
#include <string_view>

namespace ringqueue {

namespace {

// A row's kind: "fresh", or the word of the operation that made it.
constexpr Names<TraceRow::Kind, 4> rowKindNames = {{
    {TraceRow::Kind::Fresh, "fresh"},
    {TraceRow::Kind::Put, operationWord(Operation::Kind::Put)},
    {TraceRow::Kind::Get, operationWord(Operation::Kind::Get)},
    {TraceRow::Kind::Print, operationWord(Operation::Kind::Print)},
}};
static_assert(namesInOrder(rowKindNames, TraceRow::Kind::Fresh, TraceRow::Kind::Print));

// The words that writeRowObject gives as a slot's state; whoever reads the JSON matches on them,
// so a new wording changes the format.
constexpr Names<SlotState, 3> slotStateNames = {{
    {SlotState::NeverWritten, "never-written"},
    {SlotState::Held, "held"},
    {SlotState::Removed, "removed"},
}};
static_assert(namesInOrder(slotStateNames, SlotState::NeverWritten, SlotState::Removed));

// The operation as queue-trace takes it on its command line.
void addWords(const Operation& operation, TextLine& out)
{
    out.add(operationWord(operation.kind));
    if (operation.kind == Operation::Kind::Put) {
        out.add(' ');
        out.addNumber(operation.value);
    }
}

void writeWords(JsonWriter& json, const Operation& operation)
{
    // Put together in a TextLine first, so that a put's word and number reach the JSON as one
    // string, such as "put 5". The caller must have written a key or opened an array, since this
    // writes a bare value.
    TextLine words;
    addWords(operation, words);
    json.string(words.text());
}

// queue-trace's lines, each as {row, kind, text}.
class TraceLines final : public LineSink {
public:
    // Keeps a reference to the writer and the bare pointer `kind`, so both must outlive the sink;
    // the callers here pass string literals. The row is -1 for the header, which belongs to no
    // step.
    TraceLines(JsonWriter& writer, std::int64_t row, const char* kind) : json(writer), index(row), name(kind) {}
    void line(std::string_view text) override
    {
        // Each line becomes an object of its own in the array that the caller has opened, so a
        // report of several lines gives several objects with the same row number.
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
        // The phrase's key does not depend on the language, so a reader can tell messages apart
        // without comparing their texts.
        json.string(textOf(said.phrase).key);
        TextLine text;
        // Both texts are worded from the same message, so the Czech and the English carry the same
        // values.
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
    // A refused put or get goes the same way as an accepted one: `accepted` and the rule tell
    // sayPut and sayGet which it was.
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
        // The queue is built again from the row itself, not taken from the history's present
        // state, so a print in the middle of a trace reports what the ring held at that step.
        // `shown` has to live until the report is said.
        const RingTrace shown(row);
        sayReport(reportOf(shown.queue()), out);
        break;
    }
    }
}

void writeTraceLinesOf(JsonWriter& json, const History& history, std::size_t index, std::size_t digits)
{
    const TraceRow& row = history.step(index).row;
    // The row comes before its report, and both carry the same index, so a reader can keep the
    // report with the print that made it. `digits` comes from the caller so that all the rows of
    // one answer share a width.
    TraceLines rowLine(json, static_cast<std::int64_t>(index), "row");
    writeRow(row, digits, rowLine);
    if (row.kind == TraceRow::Kind::Print) {
        TraceLines reportLines(json, static_cast<std::int64_t>(index), "report");
        const RingTrace shown(row);
        writeReport(shown.queue(), reportLines);
    }
}

void writeOutputLinesOf(JsonWriter& json, const History& history, std::size_t index)
{
    // Adds nothing for the fresh row, since sayRow has no message for it; the array may therefore
    // have fewer rows than the trace.
    OutputLines output(json, static_cast<std::int64_t>(index));
    sayRow(history.step(index).row, output);
}

void writeRowObject(JsonWriter& json, const History& history, std::size_t index)
{
    // Index 0 is the ring before any operation, and index n is the ring after the nth.
    const Step& step = history.step(index);
    const TraceRow& row = step.row;
    json.beginObject();
    json.key("index");
    json.number(static_cast<std::int64_t>(index));
    json.key("kind");
    json.string(nameOf(rowKindNames, row.kind));
    json.key("accepted");
    json.boolean(row.accepted);
    json.key("value");
    json.number(row.value);
    json.key("rule");
    // A row without a rule still has the default PutIntoEmpty in its `rule`, so `hasRule` must be
    // asked first; otherwise a print would claim to have put a value into an empty ring.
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
    json.key("operation");
    // No operation made row 0, so it gets an empty string in place of words, and the key is there
    // in every row.
    if (index > 0) {
        writeWords(json, step.operation);
    } else {
        json.string("");
    }
    json.key("slots");
    json.beginArray();
    // The array has room for the largest ring, and only the first `capacity` slots belong to this
    // one. A slot never written is given with its stored value too, so a reader must look at the
    // state before showing a number.
    for (std::int32_t slot = 0; slot < row.capacity; ++slot) {
        const TraceSlot& cell = row.slots[static_cast<std::size_t>(slot)];
        json.beginObject();
        json.key("value");
        json.number(cell.value);
        json.key("state");
        json.string(nameOf(slotStateNames, cell.state));
        json.endObject();
    }
    json.endArray();
    json.endObject();
}

// A prediction a link holds, as an object of the answers said:
// {"outcome": "done", "slot": 2, ...}.
void writePrediction(JsonWriter& json, const Prediction& prediction)
{
    json.beginObject();
    for (const Said& said : prediction) {
        json.key(said.question);
        // The outcome is the one answer that is a word; for any other question the answer is in
        // `number`. The name of the question decides which member is read.
        if (said.question == outcomeQuestion) {
            json.string(said.outcome);
        } else {
            json.number(said.number);
        }
    }
    json.endObject();
}

// The predictions a link holds, each as writePrediction writes it.
void writePredictions(JsonWriter& json, const std::vector<Prediction>& predicted)
{
    json.beginArray();
    for (const Prediction& prediction : predicted) {
        writePrediction(json, prediction);
    }
    json.endArray();
}

// What a link holds besides its session, as a change's answer gives it
// (an empty scenario for a change that opened no link).
void writeLinkHeld(JsonWriter& json, const Scenario& link)
{
    // Writes keys and values only, so the caller must have an object open; here that is the answer
    // of answerChange.
    json.key("practice");
    json.beginArray();
    for (const Operation& operation : link.toPredict) {
        writeWords(json, operation);
    }
    json.endArray();
    json.key("title");
    json.string(link.title);
    json.key("prompt");
    json.string(link.prompt);
    json.key("language");
    json.string(link.language);
    json.key("predicted");
    writePredictions(json, link.predicted);
    json.key("view");
    json.string(link.view);
    json.key("step");
    // Null tells a link that names no step from one that names step 0, the fresh ring.
    if (link.step) {
        json.number(static_cast<std::int64_t>(*link.step));
    } else {
        json.null();
    }
    json.key("mode");
    json.string(link.mode);
    json.key("vote");
    json.boolean(link.vote);
    json.key("question");
    json.string(link.question);
    json.key("said");
    json.beginArray();
    for (const StepPrediction& said : link.said) {
        json.beginObject();
        json.key("step");
        json.number(static_cast<std::int64_t>(said.step));
        json.key("prediction");
        writePrediction(json, said.prediction);
        json.endObject();
    }
    json.endArray();
}

void writeLimits(JsonWriter& json)
{
    // Like writeLinkHeld, this adds to an object already open. The numbers come from the constants
    // that the engine is built with, so a reader of the answer need not keep copies that could
    // drift from them.
    json.key("limits");
    json.beginObject();
    json.key("smallestCapacity");
    json.number(smallestCapacity);
    json.key("largestCapacity");
    json.number(largestCapacity);
    json.key("freshCapacity");
    json.number(demonstrationCapacity);
    json.key("smallestValue");
    // A value is a 32-bit signed integer, so its limits are those of the type: -2147483648 and
    // 2147483647.
    json.number(std::numeric_limits<std::int32_t>::min());
    json.key("largestValue");
    json.number(std::numeric_limits<std::int32_t>::max());
    json.key("historyLimit");
    json.number(static_cast<std::int64_t>(historyLimit));
    json.key("longestTitle");
    json.number(static_cast<std::int64_t>(longestTitle));
    json.key("longestPrompt");
    json.number(static_cast<std::int64_t>(longestPrompt));
    json.key("longestNumberPredicted");
    json.number(static_cast<std::int64_t>(longestNumberPredicted));
    json.endObject();
}

// The value of one field of a refusal.
void writeField(JsonWriter& json, const Refusal& refusal, RefusalField field, std::int32_t capacityShown)
{
    // Each field has its own JSON type, a string, a boolean or a number, so a new RefusalField
    // needs a case here; without one, writeRefusal would write a key with no value after it.
    switch (field) {
    case WordField:
        json.string(refusal.word);
        break;
    case CutField:
        json.boolean(refusal.cut);
        break;
    case SmallestField:
        json.number(refusal.smallest);
        break;
    case LargestField:
        json.number(refusal.largest);
        break;
    case LimitField:
        json.number(refusal.limit);
        break;
    case OperationsField:
        json.number(refusal.operations);
        break;
    case CharactersField:
        json.number(refusal.characters);
        break;
    case AfterField:
        writeWords(json, refusal.after);
        break;
    case ShownField:
        // The one field that is not in the refusal: the capacity of the ring on show, which the
        // caller takes from the history.
        json.number(capacityShown);
        break;
    }
}

void writeRefusal(JsonWriter& json, const Refusal& refusal, std::int32_t capacityShown)
{
    // The kind is held by pointer and must not be null here.
    const RefusalKind& kind = *refusal.kind;
    json.beginObject();
    json.key("kind");
    json.string(kind.name);
    json.key("from");
    json.string(nameOf(sourceNames, refusal.from));
    for (const auto& [field, name] : fieldNames) {
        // fieldsOf gives a set of bits, one for each field that this kind has. A field outside the
        // set is left out altogether, not written as null, so a kind with only WordField and
        // CutField gives just those two after `kind` and `from`. The order is that of fieldNames,
        // whatever the kind.
        if ((fieldsOf(kind) & field) != 0U) {
            json.key(name);
            writeField(json, refusal, field, capacityShown);
        }
    }
    json.endObject();
}

} // namespace

void answerChange(std::string& answer, const History& history, const Change& change)
{
    // Describes the history as it stands after the change, so the change must already have been
    // applied to it. The keys are the same for every change, refused or not; what does not apply
    // is null, empty or false.
    const Step& step = history.newest();
    const std::size_t steps = history.steps();
    // Lines are sent only when a step was added and the earlier lines still stand. After a rewrite
    // both arrays stay empty, and answerLines can give the rows afresh.
    const bool newLines = change.added && !change.rewrite;
    JsonWriter json(answer);
    json.beginObject();
    json.key("refusal");
    if (change.refusal) {
        writeRefusal(json, *change.refusal, history.capacity());
    } else {
        json.null();
    }
    json.key("changed");
    json.boolean(change.changed);
    json.key("reset");
    json.boolean(change.reset);
    json.key("rewrite");
    // A reset counts as a rewrite as well, so a reader that looks only at `rewrite` still knows
    // that its old lines no longer hold.
    json.boolean(change.rewrite || change.reset);
    json.key("added");
    json.boolean(change.added);
    json.key("undoable");
    json.boolean(history.undoable());
    json.key("dropped");
    json.number(static_cast<std::int64_t>(change.dropped));
    json.key("restored");
    json.number(static_cast<std::int64_t>(change.restored));
    json.key("capacity");
    json.number(history.capacity());
    json.key("steps");
    json.number(static_cast<std::int64_t>(steps));
    json.key("digits");
    json.number(static_cast<std::int64_t>(history.digits()));
    json.key("valueWidth");
    json.number(static_cast<std::int64_t>(step.valueWidth));
    writeLimits(json);
    json.key("row");
    // The number of steps is also the index of the newest row, because the fresh ring takes index
    // 0: after three operations the rows are 0 to 3.
    writeRowObject(json, history, steps);
    json.key("operation");
    if (steps > 0) {
        writeWords(json, step.operation);
    } else {
        json.string("");
    }
    // Without a link an empty Scenario is written, so that the link's keys are present in every
    // answer. The temporary lives until the call returns.
    writeLinkHeld(json, change.link != nullptr ? *change.link : Scenario());
    json.key("trace");
    json.beginArray();
    if (newLines) {
        writeTraceLinesOf(json, history, steps, history.digits());
    }
    json.endArray();
    json.key("output");
    json.beginArray();
    if (newLines) {
        writeOutputLinesOf(json, history, steps);
    }
    json.endArray();
    json.endObject();
}

void answerRow(std::string& answer, const History& history, std::size_t index)
{
    // An index equal to the number of steps is valid, being the newest row. The check is gone in a
    // build with NDEBUG, so the caller must keep to the range itself.
    assert(index <= history.steps());
    JsonWriter json(answer);
    writeRowObject(json, history, index);
}

void answerLines(std::string& answer, const History& history, std::size_t from, std::size_t to)
{
    // Both ends are inclusive and are pulled into the history, `to` first and then `from` down to
    // it, so there is always at least one row. With 5 steps, 7 to 9 becomes 5 to 5, and 4 to 2
    // becomes 2 to 2.
    const std::size_t last = std::min(to, history.steps());
    const std::size_t first = std::min(from, last);
    const std::size_t digits = history.digits();
    JsonWriter json(answer);
    json.beginObject();
    json.key("trace");
    json.beginArray();
    // The header is sent whatever the range, with the same `digits` as the rows below it, so that
    // the lines fit together when shown.
    TraceLines header(json, -1, "header");
    writeHeader(history.capacity(), digits, header);
    for (std::size_t index = first; index <= last; ++index) {
        writeTraceLinesOf(json, history, index, digits);
    }
    json.endArray();
    json.key("output");
    json.beginArray();
    // Starts at 1 because the fresh row says nothing; for the range 0 to 0 the output is empty
    // while the trace has the header and one row.
    for (std::size_t index = std::max<std::size_t>(first, 1); index <= last; ++index) {
        writeOutputLinesOf(json, history, index);
    }
    json.endArray();
    json.endObject();
}

void answerOperations(std::string& answer, const History& history)
{
    JsonWriter json(answer);
    json.beginArray();
    // Starts at 1 to pass over the fresh ring, which no operation made; a history without steps
    // gives an empty array.
    for (std::size_t index = 1; index <= history.steps(); ++index) {
        writeWords(json, history.step(index).operation);
    }
    json.endArray();
}

void answerRules(std::string& answer)
{
    JsonWriter json(answer);
    json.beginArray();
    // Gives the names in the order of ruleNames, the same ones that writeRowObject puts under
    // "rule", so a reader can check its own list against them.
    for (const Named<CircularQueue::Rule>& rule : ruleNames) {
        json.string(rule.name);
    }
    json.endArray();
}

void answerRefusalKinds(std::string& answer)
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
            // `sources` is a set of bits like the fields, so one kind can list several sources,
            // while a refusal itself names just one in its "from".
            if ((kind->sources & source) != 0U) {
                json.string(name);
            }
        }
        json.endArray();
        json.key("fields");
        json.beginArray();
        for (const auto& [field, name] : fieldNames) {
            // The same test on the same table as in writeRefusal, so the fields listed here are
            // the ones that a refusal of this kind carries. Change the two together.
            if ((fieldsOf(*kind) & field) != 0U) {
                json.string(name);
            }
        }
        json.endArray();
        json.endObject();
    }
    json.endArray();
}

void answerLinkRead(std::string& answer, const History& history, const std::optional<Refusal>& refusal)
{
    JsonWriter json(answer);
    json.beginObject();
    json.key("refusal");
    // Null means that the link was read without a refusal. The key is written either way, so a
    // reader tests its value and not whether it is there.
    if (refusal) {
        writeRefusal(json, *refusal, history.capacity());
    } else {
        json.null();
    }
    json.endObject();
}

void answerLanguages(std::string& answer)
{
    JsonWriter json(answer);
    json.beginArray();
    for (const std::string_view language : pageLanguages) {
        json.string(language);
    }
    json.endArray();
}

void answerLinkKeys(std::string& answer)
{
    JsonWriter json(answer);
    json.beginArray();
    // Only the key is given out; `place` is bound because each entry is a pair.
    for (const auto& [key, place] : linkKeys) {
        json.string(key);
    }
    json.endArray();
}

void answerQuestions(std::string& answer)
{
    JsonWriter json(answer);
    json.beginObject();
    // The kinds are listed by hand, so a new kind of operation must be added here to have its
    // questions given. Each word becomes a key, with an array even when the kind has no questions.
    for (const Operation::Kind kind : {Operation::Kind::Put, Operation::Kind::Get, Operation::Kind::Print}) {
        json.key(operationWord(kind));
        json.beginArray();
        const Questions questions = questionsOf(kind);
        // Bounded by `count`, which says how many of the names belong to this kind.
        for (std::size_t index = 0; index < questions.count; ++index) {
            json.string(questions.names[index]);
        }
        json.endArray();
    }
    json.endObject();
}

void answerAsked(std::string& answer, const Operation& operation)
{
    JsonWriter json(answer);
    json.beginObject();
    json.key("refusal");
    // The refusal is always null here, as the function is given an operation already read. The key
    // keeps the shape of the answers that can hold a refusal, so a reader can test them all alike.
    json.null();
    json.key("operation");
    writeWords(json, operation);
    json.endObject();
}

} // namespace ringqueue
