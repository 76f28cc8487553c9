#include "link.h"

#include "graphemes.h"
#include "parser.h"
#include "session_limits.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstddef>
#include <utility>

namespace ringqueue {

namespace {

// The pieces of `text` between any of the characters of `separators`, the
// empty ones skipped.
std::vector<std::string_view> piecesOf(std::string_view text, std::string_view separators)
{
    std::vector<std::string_view> pieces;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = std::min(text.find_first_of(separators, start), text.size());
        if (end > start) {
            pieces.push_back(text.substr(start, end - start));
        }
        start = end + 1;
    }
    return pieces;
}

// The scenario of a capacity already read.
Scenario scenarioOf(std::int32_t capacity, std::string_view operationsText, std::string_view toPredictText)
{
    Scenario scenario;
    const std::vector<std::string_view> words = wordsOf(operationsText);
    ParsedCommand command = parseCommand(words.data(), words.size());
    const std::vector<std::string_view> predictedWords = wordsOf(toPredictText);
    ParsedCommand toPredict = parseCommand(predictedWords.data(), predictedWords.size());
    const auto& failure = command.failure.error != ParseError::None ? command.failure : toPredict.failure;
    if (failure.error != ParseError::None) {
        scenario.refusal = refusalOf(failure, FromLink);
        return scenario;
    }
    const std::size_t total = command.operations.size() + toPredict.operations.size();
    if (total > historyLimit) {
        scenario.refusal = historyRefusal(FromLink, total);
        return scenario;
    }
    scenario.capacity = capacity;
    scenario.operations = std::move(command.operations);
    scenario.toPredict = std::move(toPredict.operations);
    return scenario;
}

// A title or a prompt longer than `limit` characters, refused as `kind`; or
// nothing.
std::optional<Refusal> tooLong(const RefusalKind& kind, std::string_view text, std::size_t limit)
{
    const std::size_t characters = charactersIn(text);
    if (characters <= limit) {
        return std::nullopt;
    }
    Refusal refusal = refusalOf(kind, FromLink);
    refusal.limit = static_cast<std::int64_t>(limit);
    refusal.characters = static_cast<std::int64_t>(characters);
    return refusal;
}

// Where LinkParts keeps the value of `key`, or null for a key that is not a
// link's.
std::optional<std::string> LinkParts::*placeOf(std::string_view key)
{
    const auto* const place =
        std::find_if(linkKeys.begin(), linkKeys.end(), [key](const auto& named) { return named.first == key; });
    return place == linkKeys.end() ? nullptr : place->second;
}

// A link that loads nothing because of its key.
Scenario keyRefused(const LinkParts& parts)
{
    Scenario scenario;
    const RefusalKind& kind = parts.problem == LinkParts::Problem::UnknownKey ? linkUnknownKeyKind : linkKeyTwiceKind;
    scenario.refusal = refusalOf(kind, FromLink, parts.key);
    return scenario;
}

// The exercise's title and prompt, unless one is longer than it may be.
std::optional<Refusal> readWords(const LinkParts& parts, Scenario& scenario)
{
    std::string title = parts.title.value_or(std::string());
    std::string prompt = parts.prompt.value_or(std::string());
    std::optional<Refusal> refusal = tooLong(linkTitleTooLongKind, title, longestTitle);
    if (!refusal) {
        refusal = tooLong(linkPromptTooLongKind, prompt, longestPrompt);
    }
    if (!refusal) {
        scenario.title = std::move(title);
        scenario.prompt = std::move(prompt);
    }
    return refusal;
}

// The language the link names, unless the page is not written in it.
std::optional<Refusal> readLanguage(const LinkParts& parts, Scenario& scenario)
{
    if (!parts.language) {
        return std::nullopt;
    }
    if (std::find(pageLanguages.begin(), pageLanguages.end(), *parts.language) == pageLanguages.end()) {
        return refusalOf(linkUnknownLanguageKind, FromLink, *parts.language);
    }
    scenario.language = *parts.language;
    return std::nullopt;
}

// The value of a key that has one value only, `allowed`, kept in `into`;
// another is refused as `kind`, naming it.
std::optional<Refusal> readTheOne(const std::optional<std::string>& value, std::string_view allowed,
                                  const RefusalKind& kind, std::string& into)
{
    if (!value) {
        return std::nullopt;
    }
    if (*value != allowed) {
        return refusalOf(kind, FromLink, *value);
    }
    into = *value;
    return std::nullopt;
}

// The view the link names, unless it is not the projector's.
std::optional<Refusal> readView(const LinkParts& parts, Scenario& scenario)
{
    return readTheOne(parts.view, projectorView, linkUnknownViewKind, scenario.view);
}

// The predictions made so far, separated by commas, one for each of the
// first operations to predict: the first that is not one of its
// operation's, or that has no operation, is refused.
std::optional<Refusal> readPredicted(const LinkParts& parts, Scenario& scenario)
{
    const std::string_view text = parts.predicted ? std::string_view(*parts.predicted) : std::string_view();
    for (const std::string_view said : piecesOf(text, ",")) {
        const std::size_t index = scenario.predicted.size();
        std::optional<Prediction> prediction =
            index < scenario.toPredict.size() ? readPrediction(scenario.toPredict[index].kind, said) : std::nullopt;
        if (!prediction) {
            return refusalOf(linkBadPredictionKind, FromLink, said);
        }
        scenario.predicted.push_back(std::move(*prediction));
    }
    return std::nullopt;
}

// The step in view, unless it is not a whole number of at most the
// scenario's steps (limit), an exercise's predictions made so far counted
// as the steps they run.
std::optional<Refusal> readStep(const LinkParts& parts, Scenario& scenario)
{
    if (!parts.step) {
        return std::nullopt;
    }
    const std::string& word = *parts.step;
    const std::size_t steps = scenario.operations.size() + scenario.predicted.size();
    std::size_t step = 0;
    const char* const end = word.data() + word.size();
    const auto [stop, error] = std::from_chars(word.data(), end, step);
    if (word.empty() || stop != end || error != std::errc() || step > steps) {
        Refusal refusal = refusalOf(linkBadStepKind, FromLink, word);
        refusal.limit = static_cast<std::int64_t>(steps);
        return refusal;
    }
    scenario.step = step;
    return std::nullopt;
}

// The mode the link names, unless it is not practice.
std::optional<Refusal> readMode(const LinkParts& parts, Scenario& scenario)
{
    return readTheOne(parts.mode, practiceMode, linkUnknownModeKind, scenario.mode);
}

// A class vote, unless the link's vote is not on.
std::optional<Refusal> readVote(const LinkParts& parts, Scenario& scenario)
{
    std::string vote;
    std::optional<Refusal> refusal = readTheOne(parts.vote, voteOn, linkBadVoteKind, vote);
    scenario.vote = !vote.empty();
    return refusal;
}

// The exercise's next question asked or set aside, unless no question is
// left, or the next is asked with no verdict before it.
std::optional<Refusal> readQuestion(const LinkParts& parts, Scenario& scenario)
{
    if (!parts.question) {
        return std::nullopt;
    }
    const std::string& question = *parts.question;
    const bool left = scenario.predicted.size() < scenario.toPredict.size();
    const bool fits = (question == questionAside || (question == nextQuestion && !scenario.predicted.empty()));
    if (!left || !fits) {
        return refusalOf(linkBadQuestionKind, FromLink, question);
    }
    scenario.question = question;
    return std::nullopt;
}

// The step a prediction of said begins with, before its dot: a whole
// number after `before` and at most `steps`; or 0.
std::size_t stepOfSaid(std::string_view said, std::size_t before, std::size_t steps)
{
    std::size_t step = 0;
    const char* const end = said.data() + said.size();
    const auto [stop, error] = std::from_chars(said.data(), end, step);
    const bool fits = error == std::errc() && stop != said.data() && stop != end && *stop == '.';
    return fits && step > before && step <= steps ? step : 0;
}

// The predictions made outside an exercise, separated by commas, each its
// step, a dot and the prediction of that step's operation.
std::optional<Refusal> readSaid(const LinkParts& parts, Scenario& scenario)
{
    const std::string_view text = parts.said ? std::string_view(*parts.said) : std::string_view();
    for (const std::string_view said : piecesOf(text, ",")) {
        const std::size_t before = scenario.said.empty() ? 0 : scenario.said.back().step;
        const std::size_t step = stepOfSaid(said, before, scenario.operations.size());
        std::optional<Prediction> prediction =
            step == 0 ? std::nullopt
                      : readPrediction(scenario.operations[step - 1].kind, said.substr(said.find('.') + 1));
        if (!prediction) {
            return refusalOf(linkBadPredictionKind, FromLink, said);
        }
        scenario.said.push_back({step, std::move(*prediction)});
    }
    return std::nullopt;
}

} // namespace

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

LinkParts decodeLink(std::string_view fragment)
{
    LinkParts parts;
    for (std::size_t start = 0; start <= fragment.size();) {
        const std::size_t end = std::min(fragment.find('&', start), fragment.size());
        const std::string_view part = fragment.substr(start, end - start);
        start = end + 1;
        if (part.empty()) {
            continue;
        }
        const std::size_t equals = part.find('=');
        std::string key = decodedPart(part.substr(0, equals));
        const auto place = placeOf(key);
        if (place == nullptr || (parts.*place).has_value()) {
            parts.problem = place == nullptr ? LinkParts::Problem::UnknownKey : LinkParts::Problem::KeyTwice;
            parts.key = std::move(key);
            return parts;
        }
        parts.*place = equals == std::string_view::npos ? std::string() : decodedPart(part.substr(equals + 1));
    }
    return parts;
}

std::size_t charactersIn(std::string_view text)
{
    return graphemesIn(text);
}

std::vector<std::string_view> wordsOf(std::string_view text)
{
    return piecesOf(text, ", ");
}

Scenario readScenario(std::string_view capacityWord, std::string_view operationsText, std::string_view toPredictText)
{
    const std::int32_t capacity = parseCapacity(capacityWord);
    if (capacity == 0) {
        Scenario scenario;
        scenario.refusal = capacityRefusal(capacityWord, FromLink);
        return scenario;
    }
    return scenarioOf(capacity, operationsText, toPredictText);
}

Scenario readLink(std::string_view fragment, std::int32_t sessionCapacity)
{
    const LinkParts parts = decodeLink(fragment);
    if (parts.problem != LinkParts::Problem::None) {
        return keyRefused(parts);
    }
    const std::string_view operations = parts.operations ? std::string_view(*parts.operations) : std::string_view();
    const std::string_view toPredict = parts.practice ? std::string_view(*parts.practice) : std::string_view();
    Scenario scenario = parts.capacity ? readScenario(*parts.capacity, operations, toPredict)
                                       : scenarioOf(sessionCapacity, operations, toPredict);
    if (scenario.refusal) {
        return scenario;
    }
    // The rest of the link, read in this order: the first refusal is the one said.
    using Reader = std::optional<Refusal> (*)(const LinkParts&, Scenario&);
    const std::array<Reader, 9> readers = {readWords, readLanguage, readView,     readPredicted, readStep,
                                           readMode,  readVote,     readQuestion, readSaid};
    std::optional<Refusal> refusal;
    const auto refuses = [&](Reader reader) {
        refusal = reader(parts, scenario);
        return refusal.has_value();
    };
    if (std::any_of(readers.begin(), readers.end(), refuses)) {
        Scenario refused;
        refused.refusal = std::move(refusal);
        return refused;
    }
    return scenario;
}

} // namespace ringqueue
