#include "design_model.h"

#include "design_table.h"
#include "every_history.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

namespace ringqueue {

// A design, in a failure message, by its name.
void PrintTo(const Design& design, std::ostream* os)
{
    *os << design.name;
}

} // namespace ringqueue

namespace {

using ringqueue::Design;
using Operation = DesignModelCheck::Operation;
constexpr std::array<Operation, 3> operations = {Operation::Put, Operation::Get, Operation::Print};

// Replays one history on a fresh ring of `design`; true when the design and
// its model agreed after every step, every prefix of the history checked on
// the way.
bool replayAgrees(const Design& design, std::int32_t capacity, const std::vector<Operation>& history)
{
    DesignModelCheck check(design, capacity);
    for (const Operation operation : history) {
        const Mismatch mismatch = check.apply(operation);
        if (mismatch) {
            ADD_FAILURE() << design.name << ", capacity " << capacity << ", after " << check.history() << ": "
                          << *mismatch;
            return false;
        }
    }
    return true;
}

class DesignAgainstItsModel : public testing::TestWithParam<Design> {};

// Every history of ten operations, and with them every shorter one as a
// prefix, for capacities 1 to 4.
TEST_P(DesignAgainstItsModel, EveryShortHistoryAgrees)
{
    for (std::int32_t capacity = 1; capacity <= 4; ++capacity) {
        if (!everyHistory(operations, 10, [capacity](const std::vector<Operation>& history) {
                return replayAgrees(GetParam(), capacity, history);
            })) {
            return;
        }
    }
}

// The designs of the table, the slips left out (they are checked against
// the queue they slip from, in slip_test.cpp).
std::vector<Design> designsOfTheTable()
{
    std::vector<Design> found;
    std::copy_if(ringqueue::designs.begin(), ringqueue::designs.end(), std::back_inserter(found),
                 [](const Design& design) { return design.kind == Design::Kind::Design; });
    return found;
}

std::string nameOf(const testing::TestParamInfo<Design>& info)
{
    std::string name(info.param.name);
    std::replace(name.begin(), name.end(), '-', '_');
    return name;
}

INSTANTIATE_TEST_SUITE_P(Designs, DesignAgainstItsModel, testing::ValuesIn(designsOfTheTable()), nameOf);

// Every design of the table has a model; one added without is a failure
// here, not a design left unchecked.
TEST(DesignModels, EveryDesignOfTheTableHasOne)
{
    for (const Design& design : designsOfTheTable()) {
        EXPECT_NE(modelOf(design.name, 3), nullptr) << design.name;
    }
}

} // namespace
