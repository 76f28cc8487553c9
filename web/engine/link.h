#pragma once

#include "operation.h"
#include "prediction.h"
#include "refusal.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace ringqueue {

// The keys of a link, which the page writes in its address:
// capacity=3&ops=put+1,put+2,get&lang=cs (present.js, fragment), and an
// exercise's operations to predict, practice=put+3,get, with the title and
// the prompt its author gave it, title=The+wrap&prompt=Where+does+put+4+go%3F
// (practice.js); while an exercise runs, what the learner predicted so far,
// predicted=done.2.0.2.3,refused..0.2.3 (prediction.h), so that a reload
// keeps its question and score; the projector view, view=projector; and
// where the learner stood, so that a reload stands there too: the step in
// view when it is not the newest (step=2), practice on outside an exercise
// (mode=practice), a class vote (vote=on), and an exercise's next question
// asked or set aside rather than its last verdict shown (question=next,
// question=aside); and in practice outside an exercise, each prediction
// made of an operation of the scenario, by its step, said=3.done.2.0.2.3,
// so that a reload keeps the score.
constexpr std::string_view capacityKey = "capacity";
constexpr std::string_view operationsKey = "ops";
constexpr std::string_view practiceKey = "practice";
constexpr std::string_view titleKey = "title";
constexpr std::string_view promptKey = "prompt";
constexpr std::string_view languageKey = "lang";
constexpr std::string_view predictedKey = "predicted";
constexpr std::string_view viewKey = "view";
constexpr std::string_view stepKey = "step";
constexpr std::string_view modeKey = "mode";
constexpr std::string_view voteKey = "vote";
constexpr std::string_view questionKey = "question";
constexpr std::string_view saidKey = "said";

// The values the last four may have.
constexpr std::string_view practiceMode = "practice";
constexpr std::string_view voteOn = "on";
constexpr std::string_view nextQuestion = "next";
constexpr std::string_view questionAside = "aside";

// The one view a link may name besides the page's own.
constexpr std::string_view projectorView = "projector";

// The most characters an exercise's title and its prompt may have: a title
// fits a line of the question's legend, a prompt a short paragraph above
// the questions. Counted as the page shows them (charactersIn).
constexpr std::size_t longestTitle = 80;
constexpr std::size_t longestPrompt = 300;

// The languages the page is written in, as a link's lang names them. The
// page's build checks that it has a catalogue of texts for each of them and
// for no other.
constexpr std::array<std::string_view, 2> pageLanguages = {"cs", "en"};

// A part of a link, decoded as a browser decodes a form's fields: + is a
// blank and %XX the byte XX (a % without two hex digits stays as it is).
std::string decodedPart(std::string_view part);

// The page's address (its fragment, without the #) taken apart: its parts
// separated by &, each a key, = and a value, empty parts skipped. A key
// that is not a link's, or one given twice, is a problem, and the parts
// after it are not read.
struct LinkParts {
    enum class Problem { None, UnknownKey, KeyTwice };
    Problem problem = Problem::None;
    std::string key; // the key of the problem, decoded
    // The value of each key, decoded, if the link gives it.
    std::optional<std::string> capacity;
    std::optional<std::string> operations;
    std::optional<std::string> practice;
    std::optional<std::string> title;
    std::optional<std::string> prompt;
    std::optional<std::string> language;
    std::optional<std::string> predicted;
    std::optional<std::string> view;
    std::optional<std::string> step;
    std::optional<std::string> mode;
    std::optional<std::string> vote;
    std::optional<std::string> question;
    std::optional<std::string> said;
};
LinkParts decodeLink(std::string_view fragment);

// Every key of a link and where LinkParts keeps its value, in the order the
// page writes them: the one list of the keys a link may hold, which
// queueLinkKeys gives the page (its tests check its writer against it).
constexpr std::array<std::pair<std::string_view, std::optional<std::string> LinkParts::*>, 13> linkKeys = {{
    {capacityKey, &LinkParts::capacity},
    {operationsKey, &LinkParts::operations},
    {practiceKey, &LinkParts::practice},
    {titleKey, &LinkParts::title},
    {promptKey, &LinkParts::prompt},
    {predictedKey, &LinkParts::predicted},
    {questionKey, &LinkParts::question},
    {saidKey, &LinkParts::said},
    {modeKey, &LinkParts::mode},
    {voteKey, &LinkParts::vote},
    {stepKey, &LinkParts::step},
    {viewKey, &LinkParts::view},
    {languageKey, &LinkParts::language},
}};

// The characters of `text` as a reader of the page sees them: a family
// emoji, a flag or a letter and its accent is one, and so is each run of
// bytes that is not UTF-8, which the answers write as one U+FFFD
// (graphemesIn).
std::size_t charactersIn(std::string_view text);

// The words of a link's operations: separated by commas and blanks.
std::vector<std::string_view> wordsOf(std::string_view text);

// A prediction made in practice outside an exercise, of the operation of
// `step` (1 for the first).
struct StepPrediction {
    std::size_t step = 0;
    Prediction prediction;
};

// A scenario read from a link: the queue and the operations to run, an
// exercise's operations to predict (which are not run), its title and its
// prompt (their bytes as decoded), the predictions made of the first of
// them, the language the page is to speak and its view; or why it loads
// nothing, and then nothing else is given.
struct Scenario {
    std::optional<Refusal> refusal;
    std::int32_t capacity = 0;
    std::vector<Operation> operations;
    std::vector<Operation> toPredict;
    std::string title;
    std::string prompt;
    std::string language;              // one of pageLanguages, or empty when the link names none
    std::vector<Prediction> predicted; // of toPredict's first operations, one each
    std::string view;                  // projectorView, or empty when the link names none
    std::optional<std::size_t> step;   // the step in view, if the link names one
    std::string mode;                  // practiceMode, or empty
    bool vote = false;                 // whether the link names a class vote
    std::string question;              // nextQuestion, questionAside, or empty
    std::vector<StepPrediction> said;  // predictions of the operations run, outside an exercise
};

// A scenario's capacity and operations as queue-trace takes them, the
// operations (and those to predict) separated by commas and blanks. The
// first bad word is refused, and so is a scenario longer than the history
// may be.
Scenario readScenario(std::string_view capacityWord, std::string_view operationsText,
                      std::string_view toPredictText = {});

// The page's address, read as readScenario reads its parts; without a
// capacity the link gives `sessionCapacity`, without operations none. A
// problem with its keys is refused, naming the key; after the scenario, a
// title longer than longestTitle characters is refused, then a prompt
// longer than longestPrompt, then a language that is not one of
// pageLanguages, naming it, then a view that is not projectorView, then the
// first prediction that is not one of its operation's (readPrediction), or
// one beyond the operations to predict, naming it; then a step that is not
// a whole number up to the scenario's steps (its operations and the
// predictions made), a mode that is not
// practiceMode, a vote that is not voteOn, and a question that is neither
// nextQuestion (which needs a prediction before it) nor questionAside, or
// is given while no question of the exercise is left; then the first
// prediction of said that does not name a step after the one before it, or
// does not fit the operation of its step, naming it.
Scenario readLink(std::string_view fragment, std::int32_t sessionCapacity);

} // namespace ringqueue
