/*
 * Checks the two ends of judging a learner's queue: the text its harness writes must be parsed
 * into steps, and those steps compared with what this project's queue would do. Hand-built steps
 * go through compareHistory, which answers with an optional difference for each property; a wrong
 * run must fill exactly one of them and a right run none. The other tests cover the histories that
 * are fed in, exhaustive and random, and readObservations, which turns marked text into the same
 * step records the comparison takes.
 */
#include "case_name.h"
#include "compare.h"
#include "history.h"
#include "observation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <ostream>
#include <set>
#include <string>
#include <vector>

using ringqueue::compareHistory;
using ringqueue::Difference;
using ringqueue::everyHistory;
using ringqueue::History;
using ringqueue::Observed;
using ringqueue::ObservedStep;
using ringqueue::Operation;
using ringqueue::Property;

namespace {

using test_cases::operator<<;

Operation put(std::int32_t value)
{
    return Operation{Operation::Kind::Put, value};
}
// Neither operation offers a value, so 0 is only a filler here.
const Operation get{Operation::Kind::Get, 0};
const Operation print{Operation::Kind::Print, 0};

// The defaults let a step state just what matters to it: did(Operation::Kind::Get, false) is a
// refused get with value 0 and no output.
ObservedStep did(Operation::Kind kind, bool done, std::int32_t value = 0, std::string output = "")
{
    return ObservedStep{kind, done, value, std::move(output)};
}

// A learner's run of a history, a step at a time, as the harness reports it.
struct CompareCase {
    std::string name;
    // The capacity comes first, then the operations: {2, {put(1), put(2), get}} is a queue of two
    // slots.
    History history;
    std::vector<ObservedStep> steps;
    Property property;
    // Counts the operations up to and including the one that differs, so a wrong third step gives
    // 3, not the index 2.
    std::size_t length;
    std::string sentence;
    // True when the elements and their order are right and only the slots they stand in differ.
    bool layoutOnly;
};

// In each case the last step is the one that differs and the steps before it agree. The last case
// is the subtle one: put(1) uses slot 0, get drains the queue and put(2) starts again at slot 0,
// so this project lists 2 and 0 where the learner lists 1 and 2. Its lines end in "\r\n", which
// must not count as a difference of its own.
const std::vector<CompareCase> compareCases = {
    {"GetReturnsAnotherElement",
     {2, {put(1), put(2), get}},
     {did(Operation::Kind::Put, true), did(Operation::Kind::Put, true), did(Operation::Kind::Get, true, 2)},
     Property::Get,
     3,
     "Your get returned 2; the oldest element is 1.",
     false},
    {"GetTakesFromAnEmptyQueue",
     {1, {put(1), get, get}},
     {did(Operation::Kind::Put, true), did(Operation::Kind::Get, true, 1), did(Operation::Kind::Get, true, 1)},
     Property::Get,
     3,
     "Your get returned 1, but the queue was empty.",
     false},
    {"GetRefusedWithElementsHeld",
     {3, {put(1), put(2), get}},
     {did(Operation::Kind::Put, true), did(Operation::Kind::Put, true), did(Operation::Kind::Get, false)},
     Property::Get,
     3,
     "Your get was refused, but the queue held 2 elements.",
     false},
    {"PutRefusedWithRoomLeft",
     {3, {put(1), put(2), put(3)}},
     {did(Operation::Kind::Put, true), did(Operation::Kind::Put, true), did(Operation::Kind::Put, false)},
     Property::Put,
     3,
     "Your put was refused with 2 of 3 slots held.",
     false},
    {"PutWritesOnStandardOutput",
     {1, {put(7)}},
     {did(Operation::Kind::Put, true, 0, "stored 7\n")},
     Property::Put,
     1,
     "Your put wrote \"stored 7\" on standard output, where this project's queue writes nothing.",
     false},
    {"PrintReportsAnotherCount",
     {2, {put(1), print}},
     {did(Operation::Kind::Put, true), did(Operation::Kind::Print, true, 0, "Obsahuje 2 objektu (volnych 0)\n1\n0\n")},
     Property::Report,
     2,
     "Your print's report begins \"Obsahuje 2 objektu (volnych 0)\"; this project's begins \"Obsahuje 1 objektu "
     "(volnych 1)\".",
     false},
    {"PrintListsAnotherValue",
     {2, {put(1), print}},
     {did(Operation::Kind::Put, true), did(Operation::Kind::Print, true, 0, "Obsahuje 1 objektu (volnych 1)\n1\n9\n")},
     Property::Listing,
     2,
     "Your print lists 9 for slot 1, which holds 0.",
     false},
    {"PrintListsTheRingFromAnotherSlot",
     {2, {put(1), get, put(2), print}},
     {did(Operation::Kind::Put, true), did(Operation::Kind::Get, true, 1), did(Operation::Kind::Put, true),
      did(Operation::Kind::Print, true, 0, "Obsahuje 1 objektu (volnych 1)\r\n1\r\n2\r\n")},
     Property::Listing,
     4,
     "Your print lists the queue's elements in order round the ring, but from slot 1 where this project's queue has "
     "them from slot 0: a different design of the ring (this project's starts a drained queue again at slot 0), not "
     "a fault of its behaviour.",
     true},
};

// A case is shown by its name in a failure's message.
class ComparedStep : public testing::TestWithParam<CompareCase> {};

TEST_P(ComparedStep, NamesTheFirstDifferenceInOneSentence)
{
    const CompareCase& example = GetParam();
    Observed observed;
    observed.made = true;
    observed.destroyed = true;
    observed.steps = example.steps;
    const ringqueue::Differences found = compareHistory(example.history, observed);
    // Goes through all the properties, not just the expected one, so that a single wrong step
    // reported under a second property fails too. The ASSERT also ends the test before the
    // optional below is dereferenced without a value.
    for (std::size_t property = 0; property < ringqueue::propertyCount; ++property) {
        const bool expected = property == static_cast<std::size_t>(example.property);
        ASSERT_EQ(found[property].has_value(), expected) << "property " << property;
    }
    const Difference& difference = *found[static_cast<std::size_t>(example.property)];
    EXPECT_EQ(difference.length, example.length);
    EXPECT_EQ(difference.sentence, example.sentence);
    EXPECT_EQ(difference.layoutOnly, example.layoutOnly);
}

INSTANTIATE_TEST_SUITE_P(Learner, ComparedStep, testing::ValuesIn(compareCases), CaseName());

TEST(ComparedHistory, ThisProjectsOwnAnswersAgreeEverywhere)
{
    // The reference's answers, as a learner who got everything right would
    // give them, for a history that fills, wraps, drains and restarts.
    const History history{2, {put(1), put(2), put(3), get, put(4), print, get, get, get, put(5), print}};
    // With two slots, put(3) is refused, put(4) wraps into slot 0 after the first get, and the
    // print lists 4 and 2. Once drained, put(5) starts again at slot 0, so the last print still
    // shows the removed 2 in slot 1.
    const std::vector<ObservedStep> steps = {
        did(Operation::Kind::Put, true),
        did(Operation::Kind::Put, true),
        did(Operation::Kind::Put, false),
        did(Operation::Kind::Get, true, 1),
        did(Operation::Kind::Put, true),
        did(Operation::Kind::Print, true, 0, "Obsahuje 2 objektu (volnych 0)\n4\n2\n"),
        did(Operation::Kind::Get, true, 2),
        did(Operation::Kind::Get, true, 4),
        did(Operation::Kind::Get, false),
        did(Operation::Kind::Put, true),
        did(Operation::Kind::Print, true, 0, "Obsahuje 1 objektu (volnych 1)\n5\n2\n"),
    };
    Observed observed;
    observed.steps = steps;
    for (const auto& difference : compareHistory(history, observed)) {
        // The sentence is read only if the expectation fails, which is just when the optional has
        // a value.
        EXPECT_FALSE(difference.has_value()) << difference->sentence;
    }
}

TEST(EveryHistory, StartsEveryShorterHistoryOnEveryCapacity)
{
    constexpr std::size_t length = 4;
    const std::vector<History> histories = everyHistory(3, length);
    // Three capacities, each with 3 to the power 4, or 81, sequences of the three kinds.
    EXPECT_EQ(histories.size(), 3U * 81U);
    // Every history of up to `length` operations, as the kinds of its
    // operations, is the start of one of them.
    std::set<std::string> starts;
    for (const History& history : histories) {
        // The capacity leads the key, so equal sequences on different capacities stay apart in the
        // set.
        std::string kinds = std::to_string(history.capacity) + ":";
        starts.insert(kinds);
        for (const Operation& operation : history.operations) {
            kinds += static_cast<char>('0' + static_cast<int>(operation.kind));
            starts.insert(kinds);
        }
    }
    std::size_t expected = 0;
    // Adds up 1 + 3 + 9 + 27 + 81 = 121 starts for one capacity, the empty history included, so
    // 363 in all. The set drops repeats, so a missing start can't be made up for by a duplicate.
    for (std::size_t shorter = 0, each = 1; shorter <= length; ++shorter, each *= 3) {
        expected += each;
    }
    EXPECT_EQ(starts.size(), 3U * expected);
    // Each put offers a value no earlier put of its history offered.
    for (const History& history : histories) {
        std::set<std::int32_t> offered;
        for (const Operation& operation : history.operations) {
            if (operation.kind == Operation::Kind::Put) {
                // Distinct values let a comparison tell which element a get returned; a repeated
                // one would hide a wrong choice.
                EXPECT_TRUE(offered.insert(operation.value).second) << ringqueue::historyLine(history);
            }
        }
    }
}

TEST(RandomHistories, AreTheSameForTheSameSeedAndDifferForAnother)
{
    // Histories are compared as their printed lines, so a failure shows readable text.
    const auto lines = [](std::uint64_t seed) {
        const std::vector<History> histories = ringqueue::randomHistories(seed, 8, 200, 64);
        std::vector<std::string> text(histories.size());
        std::transform(histories.begin(), histories.end(), text.begin(), ringqueue::historyLine);
        return text;
    };
    EXPECT_EQ(lines(1), lines(1));
    EXPECT_NE(lines(1), lines(2));
    for (const History& history : ringqueue::randomHistories(1, 64, 1000, 64)) {
        EXPECT_GE(history.capacity, 1);
        EXPECT_LE(history.capacity, 64);
        EXPECT_EQ(history.operations.size(), 1000U);
    }
}

TEST(HarnessOutput, IsReadAsTheStepsOfEachHistoryWithWhatTheyWrote)
{
    // The literal is broken before each C and D because a hex escape takes every hex digit that
    // follows: "\x1eC" would be read as one escape, not as the marker and a letter. H, P, G, R, L,
    // X and O are no hex digits and can follow directly.
    const std::string text = "\x1eH 0\n\x1e"
                             "C\n\x1eP 1\nfull? no\n\x1eP 0\n\x1eG 1 -5\nline one\nline two\n\x1eR\n\x1e"
                             "D\n\x1eL 2 12\n\x1eH 1\n\x1e"
                             "C\n\x1eX the queue is full\n\x1eH 2\n\x1e"
                             "C\n0\n0\n\n\x1eO\n";
    const ringqueue::Observations seen = ringqueue::readObservations(text);
    ASSERT_EQ(seen.histories.size(), 3U);
    EXPECT_FALSE(seen.finished);
    const Observed& first = seen.histories[0];
    EXPECT_TRUE(first.made);
    EXPECT_TRUE(first.destroyed);
    // The two puts, the get and the print count as steps; the records of making, destroying and
    // leaking do not.
    ASSERT_EQ(first.steps.size(), 4U);
    EXPECT_TRUE(first.steps[0].done);
    EXPECT_EQ(first.steps[0].output, "");
    EXPECT_FALSE(first.steps[1].done);
    // Text between a step's record and the next marker belongs to that step, line ends included.
    EXPECT_EQ(first.steps[1].output, "full? no\n");
    EXPECT_EQ(first.steps[2].value, -5);
    EXPECT_EQ(first.steps[3].kind, Operation::Kind::Print);
    EXPECT_EQ(first.steps[3].output, "line one\nline two\n");
    // The leak is recorded after the queue's destruction but before the next history begins, so it
    // still belongs to the first.
    EXPECT_TRUE(first.leaked);
    EXPECT_EQ(first.leakedBlocks, 2);
    EXPECT_EQ(first.leakedBytes, 12);
    const Observed& second = seen.histories[1];
    EXPECT_FALSE(second.destroyed);
    EXPECT_TRUE(second.threw);
    EXPECT_EQ(second.exception, "the queue is full");
    // The mark for too much output stands in the third history and must not reach back to this
    // one.
    EXPECT_FALSE(second.wroteTooMuch);
    EXPECT_TRUE(seen.histories[2].wroteTooMuch);
}

} // namespace
