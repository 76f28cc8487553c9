#include "prediction.h"

#include <algorithm>
#include <array>
#include <numeric>

namespace ringqueue {

namespace {

// A whole number of at most longestNumberPredicted digits, a minus before it
// or not.
std::optional<std::int64_t> wholeNumber(std::string_view text)
{
    const bool negative = !text.empty() && text.front() == '-';
    const std::string_view digits = negative ? text.substr(1) : text;
    if (digits.empty() || digits.size() > longestNumberPredicted ||
        !std::all_of(digits.begin(), digits.end(), [](char digit) { return digit >= '0' && digit <= '9'; })) {
        return std::nullopt;
    }
    const std::int64_t number = std::accumulate(digits.begin(), digits.end(), std::int64_t{0},
                                                [](std::int64_t sum, char digit) { return sum * 10 + (digit - '0'); });
    return negative ? -number : number;
}

} // namespace

std::optional<Prediction> readPrediction(Operation::Kind kind, std::string_view text)
{
    const Questions questions = questionsOf(kind);
    // The answers between the dots, empty ones too: one for each question.
    std::array<std::string_view, mostQuestions> answers{};
    std::size_t count = 0;
    for (std::size_t start = 0; start <= text.size(); ++count) {
        if (count == questions.count) {
            return std::nullopt; // more answers than questions
        }
        const std::size_t end = std::min(text.find('.', start), text.size());
        answers[count] = text.substr(start, end - start);
        start = end + 1;
    }
    if (count != questions.count) {
        return std::nullopt;
    }
    Prediction prediction;
    for (std::size_t index = 0; index < count; ++index) {
        const std::string_view answer = answers[index];
        const std::string_view question = questions.names[index];
        if (answer.empty()) {
            continue;
        }
        // The form does not ask a slot or a value of an operation predicted refused.
        const bool asked =
            !askedOnlyIfDone(question) || prediction.empty() || prediction.front().outcome != refusedOutcome;
        if (question == outcomeQuestion) {
            if (answer != doneOutcome && answer != refusedOutcome) {
                return std::nullopt;
            }
            // The outcome's own words, not the text's, which need not outlive it.
            prediction.push_back({question, answer == doneOutcome ? doneOutcome : refusedOutcome, 0});
        } else if (const std::optional<std::int64_t> number = asked ? wholeNumber(answer) : std::nullopt) {
            prediction.push_back({question, {}, *number});
        } else {
            return std::nullopt;
        }
    }
    return prediction;
}

} // namespace ringqueue
