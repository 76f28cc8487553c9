#pragma once

#include "operation.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace ringqueue {

// What practice asks a learner to predict of each kind of operation, in the
// order the page's form asks it (practice.js's askedOf, which the page's
// build checks against this list): for a put whether it is done, the slot
// it writes, then first, last and count after it; for a get the value
// instead of the slot; for print the count and how many slots it lists as
// removed and as never written.
constexpr std::size_t mostQuestions = 5;
struct Questions {
    std::array<std::string_view, mostQuestions> names;
    std::size_t count;
};

constexpr std::string_view outcomeQuestion = "outcome";

// The questions the form asks only of an operation predicted done (as
// practice.js's onlyIfDone): a refused put writes no slot, a refused get
// gives no value.
constexpr bool askedOnlyIfDone(std::string_view question)
{
    return question == "slot" || question == "value";
}

constexpr Questions questionsOf(Operation::Kind kind)
{
    switch (kind) {
    case Operation::Kind::Put:
        return {{outcomeQuestion, "slot", "first", "last", "count"}, 5};
    case Operation::Kind::Get:
        return {{outcomeQuestion, "value", "first", "last", "count"}, 5};
    case Operation::Kind::Print:
        return {{"count", "removed", "never", {}, {}}, 3};
    }
    return {{}, 0};
}

// The two outcomes a learner may predict.
constexpr std::string_view doneOutcome = "done";
constexpr std::string_view refusedOutcome = "refused";

// The most digits of a whole number a learner may predict: more than any
// answer has, and few enough that the page reads every such number exactly.
constexpr std::size_t longestNumberPredicted = 15;

// One question's answer as the learner gave it: an outcome (doneOutcome or
// refusedOutcome) or a whole number.
struct Said {
    std::string_view question;
    std::string_view outcome; // empty for a number
    std::int64_t number = 0;
};

// A learner's prediction of one operation: the answers said, in the order
// of its questions; a question left unsaid (in a class vote) has none.
using Prediction = std::vector<Said>;

// A prediction as an exercise's link writes it: each question's answer in
// the order of questionsOf, separated by dots, empty when not said:
// done.2.0.2.3 for a put, refused..-1.-1.0 for a get predicted refused, 3.0.2
// for print. Nothing when the text is not one of `kind`'s predictions, nor
// when it answers a question the form does not ask after the outcome it
// gives (refused.0.0.0.1).
std::optional<Prediction> readPrediction(Operation::Kind kind, std::string_view text);

} // namespace ringqueue
