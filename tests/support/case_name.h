#pragma once

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>

// Names a parameterised test after the `name` field of its case.
struct CaseName {
    template <typename Case>
    std::string operator()(const testing::TestParamInfo<Case>& param) const
    {
        return param.param.name;
    }
};

// A case of a table shown by its `name`, not its bytes, wherever GoogleTest
// shows it: in the list of tests that CTest reads and beside a failure. A
// test file takes it into the namespace of its cases with
// `using test_cases::operator<<;`, where GoogleTest looks for a case's own
// way to be shown; it applies to a type with a `name` only.
namespace test_cases {

template <typename Case, typename = decltype(std::declval<const Case&>().name)>
std::ostream& operator<<(std::ostream& out, const Case& shown)
{
    return out << shown.name;
}

} // namespace test_cases
