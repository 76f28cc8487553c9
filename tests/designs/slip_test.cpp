#include "design_table.h"
#include "design_trace.h"
#include "parser.h"
#include "trace_row.h"

#include "case_name.h"
#include "every_history.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <ostream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

using ringqueue::Design;
using ringqueue::DesignTrace;
using ringqueue::Operation;
using ringqueue::TraceRow;

// The operations of a command line, such as "put 1 get".
std::vector<Operation> operationsOf(const std::string& command)
{
    std::istringstream words(command);
    std::vector<std::string> held;
    for (std::string word; words >> word;) {
        held.push_back(word);
    }
    const std::vector<std::string_view> viewed(held.begin(), held.end());
    const ringqueue::ParsedCommand parsed = ringqueue::parseCommand(viewed.data(), viewed.size());
    EXPECT_EQ(parsed.failure.error, ringqueue::ParseError::None) << command;
    return parsed.operations;
}

// Each row of a trace of `design` as text, the fresh row first.
std::vector<std::string> rowsOf(const Design& design, std::int32_t capacity, const std::vector<Operation>& operations)
{
    struct Rows final : ringqueue::LineSink {
        void line(std::string_view text) override { lines.emplace_back(text); }
        std::vector<std::string> lines;
    } rows;
    DesignTrace trace(design, capacity);
    ringqueue::writeRow(trace.fresh(), trace.fields(), 1, rows);
    for (const Operation& operation : operations) {
        const TraceRow row = trace.apply(operation);
        ringqueue::writeRow(row, trace.fields(), 1, rows);
    }
    return rows.lines;
}

// A slip and the shortest story that shows it: the slipped queue agrees
// with this project's queue up to the last operation and differs there,
// with the row it then shows.
struct SlipCase {
    const char* name; // as the table of designs names the slip, with _ for -
    std::int32_t capacity;
    std::string operations;
    std::string slippedRow;
};

void PrintTo(const SlipCase& slip, std::ostream* os)
{
    *os << slip.name;
}

const std::vector<SlipCase> slipCases = {
    // The put after the final slot is refused instead of wrapping to slot 0.
    {"no_wrap_of_last", 2, "put 1 put 2 get put 3", "put 3 refused [(1)| 2 ]     1    1     1"},
    // The get from the final slot leaves first past the array, at 1.
    {"no_wrap_of_first", 1, "put 1 get", "get -> 1      [(1)]     1    0     0"},
    // A full queue of one takes a second element over the first.
    {"full_test_above_capacity", 1, "put 1 put 2", "put 2         [ 2 ]     0    0     2"},
    // first stays on slot 0 after the get.
    {"first_not_advanced", 2, "put 1 get", "get -> 1      [(1)| . ]     0    0     0"},
    // The put into the drained queue goes to slot 1, not to slot 0.
    {"restart_not_at_slot_zero", 2, "put 1 get put 2", "put 2         [(1)| 2 ]     1    1     1"},
    // The get leaves count at 1, so the slot still reads as held.
    {"count_not_decremented", 1, "put 1 get", "get -> 1      [ 1 ]     0    0     1"},
};

std::string nameInTable(const char* name)
{
    std::string inTable(name);
    std::replace(inTable.begin(), inTable.end(), '_', '-');
    return inTable;
}

class SlippedQueue : public testing::TestWithParam<SlipCase> {};

TEST_P(SlippedQueue, AgreesWithTheQueueUntilTheLastOperationAndDiffersThere)
{
    const SlipCase& slip = GetParam();
    const Design* const slipped = ringqueue::findDesign(nameInTable(slip.name));
    const Design* const queue = ringqueue::findDesign("count");
    ASSERT_NE(slipped, nullptr) << "no design " << nameInTable(slip.name);
    ASSERT_NE(queue, nullptr);
    EXPECT_EQ(slipped->kind, Design::Kind::Slip);
    const std::vector<Operation> operations = operationsOf(slip.operations);
    ASSERT_FALSE(operations.empty());
    const std::vector<std::string> reference = rowsOf(*queue, slip.capacity, operations);
    const std::vector<std::string> rows = rowsOf(*slipped, slip.capacity, operations);
    ASSERT_EQ(rows.size(), reference.size());
    for (std::size_t index = 0; index + 1 < rows.size(); ++index) {
        EXPECT_EQ(rows[index], reference[index]) << "the rows differ before the last operation";
    }
    EXPECT_NE(rows.back(), reference.back()) << "the last operation shows no slip";
    EXPECT_EQ(rows.back(), slip.slippedRow);
}

INSTANTIATE_TEST_SUITE_P(Slips, SlippedQueue, testing::ValuesIn(slipCases), CaseName());

// Every slip of the table has its story above.
TEST(Slips, EverySlipOfTheTableHasItsStory)
{
    for (const Design& design : ringqueue::designs) {
        if (design.kind != Design::Kind::Slip) {
            continue;
        }
        bool found = false;
        for (const SlipCase& slip : slipCases) {
            found = found || nameInTable(slip.name) == design.name;
        }
        EXPECT_TRUE(found) << design.name << " has no story in slipCases";
    }
}

// Every short history of puts, gets and prints, for capacities 1 to 4: a
// slipped queue's puts and gets only ever use slots inside its array (a
// slip that would leave it is refused), and its report lists exactly its
// array. (The sanitizers' build also sees every read and write.)
TEST(Slips, StayInsideTheArrayOverEveryShortHistory)
{
    constexpr std::array<Operation::Kind, 3> kinds = {Operation::Kind::Put, Operation::Kind::Get,
                                                      Operation::Kind::Print};
    for (const Design& design : ringqueue::designs) {
        if (design.kind != Design::Kind::Slip) {
            continue;
        }
        for (std::int32_t capacity = 1; capacity <= 4; ++capacity) {
            everyHistory(kinds, 10, [&design, capacity](const std::vector<Operation::Kind>& history) {
                DesignTrace trace(design, capacity);
                if (trace.ring() == nullptr) {
                    ADD_FAILURE() << design.name << ": no ring";
                    return false;
                }
                for (std::size_t step = 0; step < history.size(); ++step) {
                    const Operation operation{history[step], static_cast<std::int32_t>(step)};
                    const TraceRow row = trace.apply(operation);
                    const bool inside = operation.kind == Operation::Kind::Print
                                            ? trace.ring()->report().capacity == capacity
                                            : !row.accepted || (row.slot >= 0 && row.slot < capacity);
                    if (!inside) {
                        ADD_FAILURE() << design.name << ", capacity " << capacity << ": step " << step << " of "
                                      << history.size() << " used slot " << row.slot;
                        return false;
                    }
                }
                return true;
            });
        }
    }
}

} // namespace
