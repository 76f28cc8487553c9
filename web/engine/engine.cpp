// The page's calls into the engine (engine.h): a thin shell over the
// session's history (history.h), the reading of links (link.h), the
// refusals as values (refusal.h) and the answers' JSON (answer.h). It keeps
// the one session and the last answer, which the page reads before its
// next call.

#include "engine.h"

#include "answer.h"
#include "demonstration_script.h"
#include "history.h"
#include "link.h"
#include "operation.h"
#include "parser.h"
#include "refusal.h"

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
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ringqueue {

namespace {

History& history()
{
    static History current;
    return current;
}

std::string answer; // the last answer, which the page reads before its next call

// The step the next operation continues from, if the page said one
// (queueContinueFrom); it holds for the next answer to a change only.
std::optional<std::size_t> continueFrom;

const char* respond(const Change& change)
{
    continueFrom.reset();
    answerChange(answer, history(), change);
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

// A new session began: the page takes it whole, and from a link what else
// it holds (what to predict, the exercise's title and prompt, what was
// predicted so far, the language, the view and where the learner stood).
const char* began(const Scenario* scenario = nullptr)
{
    Change change;
    change.reset = true;
    change.link = scenario;
    return respond(change);
}

// One operation the page asked for: refused at the limit, otherwise run and
// answered with its row and lines.
const char* operate(const Operation& operation)
{
    const std::size_t from = continueFrom.value_or(history().steps());
    continueFrom.reset();
    const std::size_t digitsBefore = history().digits();
    const Operated operated = history().operate(operation, from);
    if (!operated.done) {
        return refuse(historyRefusal(FromOperation, historyLimit));
    }
    Change change;
    change.added = true;
    change.dropped = operated.dropped;
    change.rewrite = operated.dropped > 0 || history().digits() != digitsBefore;
    return respond(change);
}

// Opens a scenario as a new session. A link that is refused loads nothing,
// whatever is wrong with it, not even its capacity, and changes nothing:
// the learner's session, its Undo with it, stays as it was.
const char* open(const Scenario& scenario)
{
    if (scenario.refusal) {
        return refuse(*scenario.refusal);
    }
    History& current = history();
    current.begin(scenario.capacity);
    for (const Operation& operation : scenario.operations) {
        current.append(operation);
    }
    return began(&scenario);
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
    answerAsked(answer, parsed.operation);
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
        const ParsedOperation extra{ParseError::ExtraWords, parsed.operation, words[parsed.used], parsed.used};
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

// A call whose answer `write` writes into `answer`, guarded as any other.
template <typename Write>
const char* written(Write write) noexcept
{
    return guarded([&write] {
        write(answer);
        return answer.c_str();
    });
}

} // namespace

} // namespace ringqueue

using namespace ringqueue;

extern "C" {

QUEUE_PAGE_CALL const char* queueSession()
{
    return guarded([] { return began(); });
}

QUEUE_PAGE_CALL const char* queueNew(const char* capacityText, std::size_t length)
{
    return guarded([=] {
        const std::string_view word(capacityText, length);
        const std::int32_t capacity = parseCapacity(word);
        if (capacity == 0) {
            return refuse(capacityRefusal(word, FromCapacity));
        }
        continueFrom.reset();
        history().replace(capacity);
        return began();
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

// The step before, restored from its row; right after a change that set
// steps aside, those steps; nothing to undo is no change.
QUEUE_PAGE_CALL const char* queueUndo()
{
    return guarded([] {
        continueFrom.reset();
        const std::size_t digitsBefore = history().digits();
        const Undone undone = history().undo();
        Change change;
        switch (undone.kind) {
        case Undone::Kind::Nothing:
            return unchanged();
        case Undone::Kind::StepBack:
            change.rewrite = history().digits() != digitsBefore;
            break;
        case Undone::Kind::BroughtBack:
            change.reset = true;
            change.restored = undone.restored;
            break;
        }
        return respond(change);
    });
}

// As on queue-trace's command line, a bad word (or a history past the
// limit) is refused, naming it; the session stays as it was.
QUEUE_PAGE_CALL const char* queueOpen(const char* capacityText, std::size_t capacityLength, const char* operationsText,
                                      std::size_t operationsLength)
{
    return guarded([=] {
        return open(readScenario({capacityText, capacityLength}, {operationsText, operationsLength}));
    });
}

QUEUE_PAGE_CALL const char* queueOpenLink(const char* fragment, std::size_t length)
{
    return guarded([=] { return open(readLink({fragment, length}, history().capacity())); });
}

QUEUE_PAGE_CALL const char* queueCheckLink(const char* fragment, std::size_t length)
{
    return written([=](std::string& out) {
        answerLinkRead(out, history(), readLink({fragment, length}, history().capacity()).refusal);
    });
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
    continueFrom = step;
}

QUEUE_PAGE_CALL const char* queueRow(std::size_t index)
{
    return written([=](std::string& out) { answerRow(out, history(), std::min(index, history().steps())); });
}

QUEUE_PAGE_CALL const char* queueLines(std::size_t from, std::size_t to)
{
    return written([=](std::string& out) { answerLines(out, history(), from, to); });
}

QUEUE_PAGE_CALL const char* queueOperations()
{
    return written([](std::string& out) { answerOperations(out, history()); });
}

QUEUE_PAGE_CALL const char* queueRules()
{
    return written([](std::string& out) { answerRules(out); });
}

QUEUE_PAGE_CALL const char* queueRefusals()
{
    return written([](std::string& out) { answerRefusalKinds(out); });
}

QUEUE_PAGE_CALL const char* queueLanguages()
{
    return written([](std::string& out) { answerLanguages(out); });
}

QUEUE_PAGE_CALL const char* queueLinkKeys()
{
    return written([](std::string& out) { answerLinkKeys(out); });
}

QUEUE_PAGE_CALL const char* queueQuestions()
{
    return written([](std::string& out) { answerQuestions(out); });
}

QUEUE_PAGE_CALL std::size_t queueDemonstrationStart()
{
    history().begin(demonstrationCapacity);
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
