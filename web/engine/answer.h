#pragma once

#include "history.h"
#include "link.h"
#include "operation.h"
#include "prediction.h"
#include "refusal.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ringqueue {

// The page's answers as JSON text (engine.h says what each holds), written
// into `answer`, which they replace.

// What a change did, for the page to apply.
struct Change {
    std::optional<Refusal> refusal; // what was refused, if anything
    bool changed = true;
    bool added = false; // an operation added a row, whose lines go with the answer
    bool reset = false;
    bool rewrite = false;
    std::size_t dropped = 0;        // later steps set aside by an operation at an earlier step
    std::size_t restored = 0;       // steps that Undo brought back
    const Scenario* link = nullptr; // a link opened: what it holds besides the session (link.h)
};

// A change's answer: the session's newest step and, after an operation
// (unless the page must ask for every line again), that step's lines.
void answerChange(std::string& answer, const History& history, const Change& change);

// Row `index`. REQUIRES: index <= history.steps().
void answerRow(std::string& answer, const History& history, std::size_t index);

// The lines of rows `from` to `to`, clamped to the history.
void answerLines(std::string& answer, const History& history, std::size_t from, std::size_t to);

// The words of every operation.
void answerOperations(std::string& answer, const History& history);

// An operation asked for and checked, not run: {refusal: null, operation:
// its words}.
void answerAsked(std::string& answer, const Operation& operation);

// A link read and not opened: {refusal: null, or what opening it would
// refuse, with the capacity a refused link shows: the session's}.
void answerLinkRead(std::string& answer, const History& history, const std::optional<Refusal>& refusal);

// The name of every rule of the ring.
void answerRules(std::string& answer);

// Every kind of refusal, with its sources and fields.
void answerRefusalKinds(std::string& answer);

// The languages a link may name.
void answerLanguages(std::string& answer);

// The keys a link may hold, in the order the page writes them.
void answerLinkKeys(std::string& answer);

// The questions asked of each kind of operation, by its word.
void answerQuestions(std::string& answer);

} // namespace ringqueue
