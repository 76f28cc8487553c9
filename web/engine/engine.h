#pragma once

#include <cstddef>

// The page's calls into the engine. Text arrives as bytes and a length (the
// page passes whatever was typed or pasted); every answer is JSON text that
// stays valid until the next call. No call throws: running out of memory is
// an answer too, {"refusal": {"kind": "out-of-memory", "from": "any"},
// "changed": false} and nothing else.
//
// An answer to a change (queueSession, queueNew, queuePut, queueGet,
// queuePrint, queueRun, queueUndo, queueOpen, queueOpenLink and
// queueDemonstrationStep) is small whatever the history's length, an
// object of these fields in this order:
//   refusal     null, or what was refused, as values that the page words
//               from its catalogue: {kind, from, and the kind's fields}
//               (queueRefusals lists them)
//   changed     false when nothing changed: a Value, a Capacity or an
//               operation refused, an Undo with nothing to undo, a step past
//               the demonstration's end, a link refused (the session stays
//               as it was)
//   reset       true when a new session began (New queue, a link, the
//               demonstration's start), when an Undo brought back the steps
//               a change set aside, and in queueSession's answer, which
//               gives the session as it is: the page asks for
//               queueOperations again
//   rewrite     true after a reset, when the trace's cells changed width and
//               when an operation continued from an earlier step: the lines
//               the page holds are out of date, and queueLines gives them
//               anew
//   added       true when an operation added the newest row
//   undoable    whether Undo has something to undo
//   dropped     the later steps an operation at an earlier step set aside
//   restored    the steps that an Undo brought back (after such an
//               operation, or after New queue, which Undo also undoes)
//   capacity    the session's capacity
//   steps       the operations so far
//   digits      the width of the trace's cells
//   valueWidth  the width of the widest value put so far
//   limits      {smallestCapacity, largestCapacity, freshCapacity (the
//               demonstration's, which a page opened without a link shows), smallestValue,
//               largestValue, historyLimit, longestTitle and longestPrompt
//               (the most characters of an exercise's title and prompt),
//               longestNumberPredicted (the most digits of a number a
//               learner predicts)}
//   row         the newest row (see queueRow)
//   operation   the words of the newest operation ("" for none)
//   practice    the words of the operations to predict that an exercise's
//               link names; empty for any other answer
//   title       the title that a link gives its exercise, as decoded (bytes
//               that are not UTF-8 as U+FFFD); "" for any other answer
//   prompt      the prompt that a link gives its exercise, the same way
//   language    the language a link names (lang=cs), one of queueLanguages;
//               "" when it names none, and for any other answer
//   predicted   what a link says the learner predicted of its exercise's
//               first operations, one object each of the answers said,
//               named as queueQuestions names them: {"outcome": "done",
//               "slot": 2, "first": 0, ...}; empty for any other answer
//   view        the view a link names, "projector"; "" when it names none,
//               and for any other answer
//   step        the step in view a link names; null when it names none, and
//               for any other answer
//   mode        the mode a link names, "practice"; "" when it names none,
//               and for any other answer
//   vote        whether a link names a class vote (vote=on)
//   question    what a link says of its exercise's question: "next" (asked
//               after the last verdict), "aside" (set aside); "" for none
//   said        the predictions a link says were made outside an exercise,
//               [{step, prediction: as in predicted}]; empty for any other
//               answer
//   trace       when an operation added a row and rewrite is false, that
//               row's lines of queue-trace's text: {row, kind: "row" |
//               "report", text}; else empty
//   output      the same row's lines of queue-demo's kind of output: {row,
//               key (the phrase), text (Czech), gloss (English)}; else empty
// After an Undo, trace and output are empty: the page drops the lines of the
// rows past `steps`.
extern "C" {

const char* queueSession();
const char* queueNew(const char* capacityText, std::size_t length);
const char* queuePut(const char* valueText, std::size_t length);
const char* queueGet();
const char* queuePrint();
const char* queueUndo();

// An operation asked for by its kind ("put", "get" or "print", as rows name
// them) and, for a put, the Value typed, checked as queuePut checks it but
// not run: {refusal: null, operation: its words, as queue-trace takes them},
// or queuePut's answer to a refused Value. Practice asks this before the
// learner predicts.
const char* queueAsk(const char* kindText, std::size_t kindLength, const char* valueText, std::size_t valueLength);

// An operation given by its words ("put 3", "get"), as queueAsk or an
// exercise's link gave them: run as queuePut, queueGet or queuePrint would,
// and refused as a Value would be when the words are not one operation.
const char* queueRun(const char* wordsText, std::size_t length);

// A scenario's capacity and its operations as queue-trace takes them, the
// operations separated by commas and blanks: a new session. A link that is
// refused, whatever is wrong with it (its capacity, a word, its length),
// loads nothing, not even its capacity, and changes nothing: the session
// stays as it was, Undo with it, and the refusal's `capacity` is its.
const char* queueOpen(const char* capacityText, std::size_t capacityLength, const char* operationsText,
                      std::size_t operationsLength);

// The step that the next call's operation (put, get, print or a
// demonstration step) continues from, when the page shows an earlier step:
// the steps after it are set aside, the answer says how many (`dropped`),
// and the Undo right after brings them back (`restored`). A step past the
// newest is the newest. It holds for the next answer to a change only.
void queueContinueFrom(std::size_t step);

// The page's address, its fragment without the #, as the page writes it:
// capacity=3&ops=put+1,put+2,get&lang=en, and for an exercise
// practice=put+3,get (the operations to predict), title=... and prompt=...
// (what its author wrote) and predicted=done.2.0.2.3 (what the learner
// predicted so far, as prediction.h writes it), view=projector, and where
// the learner stood: step=2 (the step in view, when not the newest),
// mode=practice (practice on outside an exercise), vote=on (a class vote)
// and question=next or question=aside (an exercise's next question asked,
// or set aside, rather than its last verdict shown), and said=3.done.2.0.2.3
// (outside an exercise, the predictions made, each by the step of its
// operation); each part decoded as a
// form's field (+ a blank, %XX a byte). A new session, as with queueOpen,
// and refused as queueOpen refuses: a key that is none of link.h's
// linkKeys, or one given twice, a lang that is not one of queueLanguages, a
// view that is not projector, a prediction that does not fit its
// operation's questions or has none to predict, a step past the scenario's
// steps, a mode, a vote or a question the page does not have (a question
// only while the exercise has questions left, next only after a
// prediction), or a title or a prompt of more characters than longestTitle
// or longestPrompt in link.h (limits gives both); without a capacity the
// session's own is kept.
const char* queueOpenLink(const char* fragment, std::size_t length);

// A link read as queueOpenLink reads it, and not opened: nothing changes.
// {refusal: null, or what queueOpenLink would refuse}. Copy as exercise
// asks this of the link it makes, before it hands the link over.
const char* queueCheckLink(const char* fragment, std::size_t length);

// One row of the session: 0 is the fresh queue, then one per operation; an
// index past the newest gives the newest. {index, kind, accepted, value,
// rule, slot, first, last, count, label, operation, slots: [{value, state}]}
const char* queueRow(std::size_t index);

// The lines of rows `from` to `to`, both included (`to` clamped to the
// newest row, and `from` to `to`): {trace: [the header, then the rows'
// lines, as in a change's answer], output: [their lines]}.
const char* queueLines(std::size_t from, std::size_t to);

// The words of every operation, as queue-trace takes them: ["put 1", "get"].
const char* queueOperations();

// The name of every rule of the ring, as rows give it: ["put-refused-full",
// ...]. The page's build checks its rules.json against it.
const char* queueRules();

// The languages the page is written in, as a link's lang names them:
// ["cs", "en"]. The page's build checks its catalogues of texts against it.
const char* queueLanguages();

// The keys a link may hold, in the order the page writes them: ["capacity",
// "ops", ...]. The page's tests check its writer of links against it.
const char* queueLinkKeys();

// The questions practice asks of each kind of operation, in the order a
// link's prediction gives their answers: {"put": ["outcome", "slot",
// "first", "last", "count"], ...}. The page's build checks its form's
// questions against it.
const char* queueQuestions();

// Every kind of refusal an answer can carry, the sources it can come from
// and its fields besides kind and from: [{kind: "bad-capacity", from:
// ["capacity", "link"], fields: ["word", "cut", "smallest", "largest",
// "capacity"]}, ...]. The sources: "value" (Put, with the Value typed), "capacity" (New
// queue), "link" (queueOpen, queueOpenLink, queueCheckLink), "operation" (an operation
// asked for), "any" (any call). The fields: word (the word refused as it
// was typed, its first characters only, longestWordShown in refusal.h;
// bytes that are not UTF-8 as U+FFFD), cut (whether it was longer),
// smallest and largest (the whole numbers accepted), limit (the most there
// may be), operations (how many a link holds), characters (how many
// characters a link's title or prompt has), after (the words of the
// operation the word follows), capacity (the capacity of the queue shown
// after the refusal, which every kind a link can give carries). The kinds of the parser's errors that only
// queue-trace meets come from no source. The page's build checks its
// catalogue of texts against it.
const char* queueRefusals();

// The demonstration: a fresh queue of the script's capacity, a new session
// with nothing to undo (the answer is the number of steps), then its steps
// one at a time, at whatever pace the page keeps; a step past the script's
// end changes nothing.
std::size_t queueDemonstrationStart();
const char* queueDemonstrationStep(std::size_t step);

} // extern "C"
