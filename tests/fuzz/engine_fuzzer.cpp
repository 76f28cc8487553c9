// The page's engine driven by the input: its bytes are a sequence of the
// page's calls, with the texts they pass taken from the input too. Every
// answer must be JSON; a refusal must be as queueRefusals lists its kind;
// every change must answer with lines of its own row only, and none after
// an Undo; and the trace a page holds, kept as
// engine.h tells it to, and the whole trace from queueLines must both be
// queue-trace's text for the session's capacity and operations. Any
// mismatch aborts with its reason on standard error.

#include "engine.h"

#include "collected_lines.h"
#include "json_value.h"

#include "operation.h"
#include "parser.h"
#include "ring_trace.h"
#include "trace_row.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

[[noreturn]] void fail(const std::string& what, std::string_view answer = {})
{
    std::fprintf(stderr, "session fuzzer: %s\n", what.c_str());
    if (!answer.empty()) {
        std::fprintf(stderr, "answer: %.*s\n", static_cast<int>(std::min<std::size_t>(answer.size(), 2000)),
                     answer.data());
    }
    std::abort();
}

// The answer as a value; anything but JSON is a finding.
JsonValue parsed(const char* answer)
{
    std::optional<JsonValue> value = parseJson(answer);
    if (!value) {
        fail("an answer is not JSON", answer);
    }
    return std::move(*value);
}

// A member of the kind wanted, or a finding.
const JsonValue& member(const JsonValue& object, std::string_view key, JsonValue::Kind kind)
{
    const JsonValue* const found = object.kind() == JsonValue::Kind::Object ? object.find(key) : nullptr;
    if (found == nullptr || found->kind() != kind) {
        fail("an answer lacks \"" + std::string(key) + "\" of its kind");
    }
    return *found;
}

// A refusal, if the answer has one, of a kind queueRefusals lists, from one
// of the kind's sources, with kind, from and the kind's fields as members.
void checkRefusal(const JsonValue& answer, const char* text)
{
    const JsonValue* const refusal = answer.find("refusal");
    if (refusal == nullptr) {
        fail("an answer without a refusal, not even null", text);
    }
    if (refusal->isNull()) {
        return;
    }
    static const JsonValue declared = parsed(queueRefusals());
    const JsonValue& kind = member(*refusal, "kind", JsonValue::Kind::String);
    const JsonValue& from = member(*refusal, "from", JsonValue::Kind::String);
    const auto& kinds = declared.items();
    const auto listed =
        std::find_if(kinds.begin(), kinds.end(), [&kind](const JsonValue& entry) { return entry["kind"] == kind; });
    if (listed == kinds.end()) {
        fail("a refusal of a kind that queueRefusals does not list", text);
    }
    const auto& sources = (*listed)["from"].items();
    if (std::find(sources.begin(), sources.end(), from) == sources.end()) {
        fail("a refusal from a source its kind does not list", text);
    }
    std::vector<std::string> names = {"kind", "from"};
    const std::vector<JsonValue>& fields = (*listed)["fields"].items();
    std::transform(fields.begin(), fields.end(), std::back_inserter(names),
                   [](const JsonValue& field) { return field.asString(); });
    std::vector<std::string> members(refusal->size());
    std::transform(refusal->members().begin(), refusal->members().end(), members.begin(),
                   [](const JsonValue::Member& field) { return field.first; });
    if (members != names) {
        fail("a refusal whose members are not its kind's fields", text);
    }
}

std::int64_t integer(const JsonValue& object, std::string_view key)
{
    return member(object, key, JsonValue::Kind::Integer).asInt();
}

bool flag(const JsonValue& object, std::string_view key)
{
    return member(object, key, JsonValue::Kind::Boolean).asBool();
}

const std::vector<JsonValue>& list(const JsonValue& object, std::string_view key)
{
    return member(object, key, JsonValue::Kind::Array).items();
}

// The input, read from the front; past its end every byte is 0.
class Input {
public:
    Input(const std::uint8_t* data, std::size_t size) : bytes(reinterpret_cast<const char*>(data), size) {}

    [[nodiscard]] bool empty() const { return bytes.empty(); }

    std::uint8_t byte()
    {
        if (bytes.empty()) {
            return 0;
        }
        const auto taken = static_cast<std::uint8_t>(bytes.front());
        bytes.remove_prefix(1);
        return taken;
    }

    // Up to `longest` bytes, as many as the next byte says.
    std::string_view text(std::size_t longest)
    {
        const std::size_t length = std::min<std::size_t>(byte() % (longest + 1), bytes.size());
        const std::string_view taken = bytes.substr(0, length);
        bytes.remove_prefix(length);
        return taken;
    }

    std::int32_t number()
    {
        std::uint32_t bits = 0;
        for (int count = 0; count < 4; ++count) {
            bits = (bits << 8U) | static_cast<std::uint32_t>(byte());
        }
        return static_cast<std::int32_t>(bits);
    }

private:
    std::string_view bytes;
};

// The session as the page follows it, checked after every call.
class Page {
public:
    // A change: JSON of the documented shape, lines only of its own row
    // (none after an Undo or when the page must ask for all of them), and
    // the page's lines brought up to date.
    void changed(const char* text, bool undone = false)
    {
        const JsonValue answer = parsed(text);
        checkRefusal(answer, text);
        if (!flag(answer, "changed")) {
            const auto steps = static_cast<std::size_t>(integer(answer, "steps"));
            if (steps != held.steps || !list(answer, "trace").empty() || !list(answer, "output").empty()) {
                fail("a refusal changed the steps or sent lines", text);
            }
            return;
        }
        const auto steps = static_cast<std::size_t>(integer(answer, "steps"));
        if (integer(member(answer, "row", JsonValue::Kind::Object), "index") != static_cast<std::int64_t>(steps)) {
            fail("a change's row is not the newest", text);
        }
        const bool rewrite = flag(answer, "rewrite");
        const bool reset = flag(answer, "reset");
        if (reset && !rewrite) {
            fail("a new session that does not rewrite", text);
        }
        // An operation at an earlier step sets the later ones aside first.
        const auto dropped = static_cast<std::size_t>(integer(answer, "dropped"));
        if (!reset && (dropped > held.steps || steps != (undone ? held.steps - 1 : held.steps + 1 - dropped))) {
            fail("a change of more than one step", text);
        }
        const std::vector<JsonValue>& trace = list(answer, "trace");
        const std::vector<JsonValue>& output = list(answer, "output");
        if ((rewrite || undone) && (!trace.empty() || !output.empty())) {
            fail("lines with an answer that has none", text);
        }
        if (!rewrite && !undone && trace.empty()) {
            fail("an operation without its row's lines", text);
        }
        for (const std::vector<JsonValue>* lines : {&trace, &output}) {
            for (const JsonValue& line : *lines) {
                if (integer(line, "row") != static_cast<std::int64_t>(steps)) {
                    fail("a change's line of another row", text);
                }
            }
        }
        follow(steps, rewrite, trace);
    }

    // A new session that answers with its number of steps only.
    void began()
    {
        const JsonValue answer = parsed(queueSession());
        follow(static_cast<std::size_t>(integer(answer, "steps")), true, {});
    }

    // An answer that changes nothing: JSON, and of the kind it must be.
    static void looked(const char* text, JsonValue::Kind kind)
    {
        if (parsed(text).kind() != kind) {
            fail("an answer of the wrong kind", text);
        }
    }

    // The trace the page holds and the whole one queueLines gives are both
    // queue-trace's text for the session's capacity and operations.
    void compare() const
    {
        const JsonValue session = parsed(queueSession());
        const auto capacity = static_cast<std::int32_t>(integer(session, "capacity"));
        const auto steps = static_cast<std::size_t>(integer(session, "steps"));
        const JsonValue words = parsed(queueOperations());
        if (words.kind() != JsonValue::Kind::Array || words.size() != steps || steps != held.steps) {
            fail("the operations are not one for each step", queueOperations());
        }
        std::vector<std::string> texts;
        for (const JsonValue& operation : words.items()) {
            if (operation.kind() != JsonValue::Kind::String) {
                fail("an operation that is not a string", queueOperations());
            }
            texts.push_back(operation.asString());
        }
        std::vector<std::string_view> split;
        for (const std::string& text : texts) {
            const std::size_t blank = text.find(' ');
            split.emplace_back(text.data(), std::min(blank, text.size()));
            if (blank != std::string::npos) {
                split.push_back(std::string_view(text).substr(blank + 1));
            }
        }
        const ringqueue::ParsedCommand command = ringqueue::parseCommand(split.data(), split.size());
        if (command.failure.error != ringqueue::ParseError::None || command.operations.size() != steps) {
            fail("the operations are not queue-trace's words", queueOperations());
        }
        CollectedLines expected;
        ringqueue::writeCommandTrace(capacity, command.operations.data(), command.operations.size(), expected);
        const char* const all = queueLines(0, steps);
        if (textOf(list(parsed(all), "trace")) != expected.text) {
            fail("queueLines is not queue-trace's text:\n" + expected.text, all);
        }
        if (textOf(held.trace) != expected.text) {
            fail("the lines a page holds are not queue-trace's text:\n" + expected.text + "held:\n" +
                 textOf(held.trace));
        }
    }

private:
    static std::string textOf(const std::vector<JsonValue>& lines)
    {
        std::string text;
        for (const JsonValue& line : lines) {
            text += member(line, "text", JsonValue::Kind::String).asString() + '\n';
        }
        return text;
    }

    // The lines up to `steps` kept and the answer's added; all asked for
    // anew on a rewrite.
    void follow(std::size_t steps, bool rewrite, const std::vector<JsonValue>& added)
    {
        held.steps = steps;
        if (rewrite) {
            held.trace = list(parsed(queueLines(0, steps)), "trace");
            return;
        }
        while (!held.trace.empty() && integer(held.trace.back(), "row") > static_cast<std::int64_t>(steps)) {
            held.trace.pop_back();
        }
        held.trace.insert(held.trace.end(), added.begin(), added.end());
    }

    struct Held {
        std::size_t steps = 0;
        std::vector<JsonValue> trace;
    } held;
};

std::string numberText(std::int64_t number)
{
    return std::to_string(number);
}

// A capacity in words: mostly a small ring, which wraps and drains within
// a short input, now and then one near the largest or past it (answers of
// large rings are long, and slow the fuzzer down), and 0.
std::string capacityFrom(Input& input)
{
    const std::uint8_t choice = input.byte();
    return numberText(choice < 240 ? choice % 12 : ringqueue::largestCapacity - 8 + choice % 16);
}

// A link built from the input: operations in their words, separated by
// commas and blanks, now and then a word that is not one.
std::string linkFrom(Input& input)
{
    std::string link;
    const int operations = input.byte() % 24;
    for (int index = 0; index < operations; ++index) {
        const std::uint8_t choice = input.byte();
        link += index == 0 ? "" : (choice & 0x80U) != 0 ? ", " : ",";
        switch (choice % 4) {
        case 0:
        case 1:
            link += "put " + numberText(static_cast<std::int8_t>(input.byte()));
            break;
        case 2:
            link += "get";
            break;
        default:
            link += (choice & 0x40U) != 0 ? "pot" : "print";
            break;
        }
    }
    return link;
}

// The page's address built from the input: parts for the capacity and the
// operations (their blanks as +), a title or a prompt, a key that is not a
// link's, empty parts, any of them twice, and now and then a byte of the
// input escaped (%XX) after one.
std::string addressFrom(Input& input)
{
    constexpr std::string_view hex = "0123456789ABCDEF";
    std::string address;
    const int parts = 1 + input.byte() % 4;
    for (int index = 0; index < parts; ++index) {
        const std::uint8_t choice = input.byte();
        address += index == 0 ? "" : "&";
        switch (choice % 5) {
        case 0:
        case 1:
            address += "capacity=" + capacityFrom(input);
            break;
        case 2:
        case 3: {
            std::string operations = linkFrom(input);
            std::replace(operations.begin(), operations.end(), ' ', '+');
            address += "ops=" + operations;
            break;
        }
        default:
            if ((choice & 0x80U) != 0) {
                address += "opz=get";
            } else if ((choice & 0x20U) != 0) {
                // A title or a prompt, now and then longer than it may be.
                address += (choice & 0x10U) != 0 ? "title=" + std::string(input.byte(), 'T')
                                                 : "prompt=" + std::string(2U * std::size_t{input.byte()}, 'P');
            }
            break;
        }
        if ((choice & 0x40U) != 0) {
            const std::uint8_t byte = input.byte();
            address += '%';
            address += hex[byte / 16U];
            address += hex[byte % 16U];
        }
    }
    return address;
}

// The page's address opened, or only checked (as Copy as exercise checks
// the link it makes): a checked link's answer is a refusal as listed or
// none, and the next call finds the session as it was.
void openAddress(Page& page, const std::string& address, bool checkOnly)
{
    if (checkOnly) {
        const char* const checked = queueCheckLink(address.data(), address.size());
        checkRefusal(parsed(checked), checked);
        return;
    }
    page.changed(queueOpenLink(address.data(), address.size()));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    Input input(data, size);
    Page page;
    // Every input starts from a new session of its own, a small ring, so
    // that it means the same whatever ran before it.
    const std::string first = numberText(1 + input.byte() % 8);
    page.changed(queueNew(first.data(), first.size()));
    std::size_t calls = 0;
    while (!input.empty()) {
        const std::uint8_t call = input.byte();
        switch (call % 16) {
        case 0: {
            const std::string_view capacity = input.text(4);
            page.changed(queueNew(capacity.data(), capacity.size()));
            break;
        }
        case 1: {
            const std::string capacity = capacityFrom(input);
            page.changed(queueNew(capacity.data(), capacity.size()));
            break;
        }
        case 2: {
            const std::string_view value = input.text(12);
            page.changed(queuePut(value.data(), value.size()));
            break;
        }
        case 3:
        case 4: {
            const std::string value = numberText(static_cast<std::int8_t>(input.byte()));
            page.changed(queuePut(value.data(), value.size()));
            break;
        }
        case 5: {
            const std::string value = numberText(input.number());
            page.changed(queuePut(value.data(), value.size()));
            break;
        }
        case 6:
        case 7:
            page.changed(queueGet());
            break;
        case 8:
            page.changed(queuePrint());
            break;
        case 9:
            page.changed(queueUndo(), true);
            break;
        case 10: {
            const std::string capacity = capacityFrom(input);
            const std::string link = linkFrom(input);
            page.changed(queueOpen(capacity.data(), capacity.size(), link.data(), link.size()));
            break;
        }
        case 11: {
            if ((call & 0x10U) != 0) {
                // The page's address, of a link's parts or of any bytes.
                const std::string address = (call & 0x20U) != 0 ? addressFrom(input) : std::string(input.text(48));
                openAddress(page, address, (call & 0x40U) != 0);
                break;
            }
            const std::string_view capacity = input.text(3);
            const std::string_view link = input.text(48);
            page.changed(queueOpen(capacity.data(), capacity.size(), link.data(), link.size()));
            break;
        }
        case 12: {
            const std::uint8_t index = input.byte();
            Page::looked(queueRow(index == 0xFFU ? std::numeric_limits<std::size_t>::max() : index),
                         JsonValue::Kind::Object);
            break;
        }
        case 13: {
            const std::size_t from = input.byte();
            const std::size_t to = input.byte();
            Page::looked(queueLines(from, to == 0xFFU ? std::numeric_limits<std::size_t>::max() : to),
                         JsonValue::Kind::Object);
            break;
        }
        case 14:
            Page::looked(queueOperations(), JsonValue::Kind::Array);
            break;
        default:
            if ((call & 0x20U) != 0) {
                queueContinueFrom(input.byte());
            } else if ((call & 0x10U) != 0) {
                static_cast<void>(queueDemonstrationStart());
                page.began();
            } else {
                page.changed(queueDemonstrationStep(input.byte() % 32));
            }
            break;
        }
        // The whole trace now and then, and at the end.
        if (++calls % 16 == 0) {
            page.compare();
        }
    }
    page.compare();
    return 0;
}
