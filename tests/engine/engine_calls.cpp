/*
 * Calls the engine with text and numbers from the tests and turns its answers into JsonValue
 * trees. The helpers that return such a tree for a call pass through answerOf, which notes that
 * the engine was called and throws on an answer that is not JSON. The helpers returning const
 * char* hand back the raw answer and leave that note to their caller. commandTrace stays outside
 * the session and gives the text that traceText is compared with. HeldLines keeps a copy of the
 * lines up to date from one answer to the next, and refusalIn holds a refusal against the list the
 * engine itself gives.
 */
#include "engine_calls.h"

#include "collected_lines.h"

#include "ring_trace.h"

#include <algorithm>
#include <optional>
#include <stdexcept>
#include <utility>

using ringqueue::Operation;

JsonValue answerOf(const char* answer)
{
    // Set before parsing, so that the call counts even when the answer turns out not to be JSON
    // and this throws.
    engine_calls::engineCalled = true;
    std::optional<JsonValue> value = parseJson(answer);
    if (!value) {
        throw std::runtime_error("the answer is not JSON: " + std::string(answer).substr(0, 300));
    }
    // Returning *value plainly would copy the whole tree, since it names a part of the optional
    // and not a local variable.
    return std::move(*value);
}

JsonValue newQueue(std::string_view capacity)
{
    return answerOf(newText(capacity));
}

JsonValue put(std::string_view value)
{
    return answerOf(putText(value));
}

JsonValue put(std::int32_t value)
{
    // The string converts to a string_view, so this reaches the overload above and not itself; the
    // temporary lives until that call has returned.
    return put(std::to_string(value));
}

JsonValue get()
{
    return answerOf(queueGet());
}

JsonValue print()
{
    return answerOf(queuePrint());
}

JsonValue undo()
{
    return answerOf(queueUndo());
}

JsonValue run(const Operation& operation)
{
    switch (operation.kind) {
    case Operation::Kind::Put:
        return put(operation.value);
    case Operation::Kind::Get:
        return get();
    case Operation::Kind::Print:
        return print();
    }
    // Reached only by a kind outside the three above, and then without a call to the engine.
    return {};
}

JsonValue openLink(std::string_view capacity, std::string_view operations)
{
    return answerOf(openText(capacity, operations));
}

JsonValue openFragment(std::string_view fragment)
{
    return answerOf(addressText(fragment));
}

JsonValue rowAt(std::size_t index)
{
    return answerOf(queueRow(index));
}

JsonValue linesOf(std::size_t from, std::size_t to)
{
    return answerOf(queueLines(from, to));
}

JsonValue operationWords()
{
    return answerOf(queueOperations());
}

const char* putText(std::string_view text)
{
    // The length travels with the pointer, so a NUL within the text does not end it and the view
    // needs no terminator.
    return queuePut(text.data(), text.size());
}

const char* newText(std::string_view text)
{
    return queueNew(text.data(), text.size());
}

const char* openText(std::string_view capacity, std::string_view operations)
{
    return queueOpen(capacity.data(), capacity.size(), operations.data(), operations.size());
}

const char* addressText(std::string_view fragment)
{
    return queueOpenLink(fragment.data(), fragment.size());
}

std::size_t stepsOf(const JsonValue& answer)
{
    return static_cast<std::size_t>(answer["steps"].asInt());
}

std::string commandTrace(std::int32_t capacity, const std::vector<Operation>& operations)
{
    CollectedLines out;
    ringqueue::writeCommandTrace(capacity, operations.data(), operations.size(), out);
    return out.text;
}

std::string textOf(const std::vector<JsonValue>& lines)
{
    std::string text;
    for (const JsonValue& line : lines) {
        text += line["text"].asString() + '\n';
    }
    return text;
}

std::string traceText(std::size_t from, std::size_t to)
{
    return textOf(linesOf(from, to)["trace"].items());
}

namespace {

// Relies on the lines standing in ascending order of row: it stops at the first one from the back
// that may stay. With rows 0, 1, 2, 3 and steps 2, only the line of row 3 goes.
void keepUpTo(std::vector<JsonValue>& lines, std::size_t steps)
{
    while (!lines.empty() && lines.back()["row"].asInt() > static_cast<std::int64_t>(steps)) {
        lines.pop_back();
    }
}

void append(std::vector<JsonValue>& lines, const std::vector<JsonValue>& added)
{
    lines.insert(lines.end(), added.begin(), added.end());
}

} // namespace

// Answers must be given in the order they came, each before the next change: a rewrite reads the
// lines from the session as it is now, not as it was at the answer.
void HeldLines::follow(const JsonValue& answer)
{
    if (!answer["changed"].asBool()) {
        return;
    }
    const std::size_t steps = stepsOf(answer);
    if (answer["rewrite"].asBool()) {
        const JsonValue all = linesOf(0, steps);
        trace = all["trace"].items();
        output = all["output"].items();
        return;
    }
    // An Undo brings steps down, so the lines of later rows go before the answer's own are added.
    keepUpTo(trace, steps);
    keepUpTo(output, steps);
    append(trace, answer["trace"].items());
    append(output, answer["output"].items());
}

std::string slotsOf(const JsonValue& row)
{
    std::string shown;
    for (const JsonValue& slot : row["slots"].items()) {
        const std::string& state = slot["state"].asString();
        const std::string value = std::to_string(slot["value"].asInt());
        // Empty only before the first slot, as each branch below adds at least one character.
        shown += shown.empty() ? "" : " ";
        if (state == "held") {
            shown += value;
        } else if (state == "removed") {
            shown += "(" + value + ")";
        } else if (state == "never-written") {
            shown += ".";
        } else {
            // A state not known here shows by its name, so a comparison with the expected slots
            // fails and tells which it was.
            shown += "?" + state;
        }
    }
    return shown;
}

std::vector<std::string> stringsOf(const JsonValue& list)
{
    // Sized beforehand, because transform writes over existing elements and does not grow the
    // vector.
    std::vector<std::string> strings(list.size());
    std::transform(list.items().begin(), list.items().end(), strings.begin(),
                   [](const JsonValue& item) { return item.asString(); });
    return strings;
}

std::vector<std::string> membersOf(const JsonValue& object)
{
    std::vector<std::string> names(object.size());
    std::transform(object.members().begin(), object.members().end(), names.begin(),
                   [](const JsonValue::Member& member) { return member.first; });
    return names;
}

std::map<std::string, DeclaredKind> declaredKinds()
{
    std::map<std::string, DeclaredKind> kinds;
    const JsonValue listed = answerOf(queueRefusals());
    for (const JsonValue& kind : listed.items()) {
        kinds[kind["kind"].asString()] = {stringsOf(kind["from"]), stringsOf(kind["fields"])};
    }
    return kinds;
}

// The result refers into `answer`, which must outlive it; a temporary passed here would leave it
// dangling.
const JsonValue& refusalIn(const JsonValue& answer)
{
    const JsonValue& refusal = answer["refusal"];
    const std::string& kind = refusal["kind"].asString();
    const std::string& from = refusal["from"].asString();
    const std::map<std::string, DeclaredKind> kinds = declaredKinds();
    const auto declared = kinds.find(kind);
    if (declared == kinds.end()) {
        throw std::logic_error("a refusal of a kind that queueRefusals does not list: " + kind);
    }
    if (std::find(declared->second.from.begin(), declared->second.from.end(), from) == declared->second.from.end()) {
        throw std::logic_error("a refusal " + kind + " from " + from + ", which its kind does not come from");
    }
    // The comparison is of whole vectors, so a missing, an extra or a misplaced member throws
    // alike.
    std::vector<std::string> members = {"kind", "from"};
    members.insert(members.end(), declared->second.fields.begin(), declared->second.fields.end());
    if (membersOf(refusal) != members) {
        throw std::logic_error("a refusal " + kind + " whose members are not its kind's fields");
    }
    return refusal;
}
