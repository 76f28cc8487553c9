// A link that loads nothing, whatever is wrong with it, through the page's
// calls: the kind of refusal and the word it names, and nothing else
// changes. The cases are refusal_cases.cpp's badLinks.

#include "engine.h"

#include "engine_calls.h"
#include "json_value.h"
#include "operations_of.h"
#include "refusal_cases.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using refusal_cases::LinkCase;

class SessionBadLink : public testing::TestWithParam<LinkCase> {};

TEST_P(SessionBadLink, NamesTheWordAndLeavesTheSessionAsItWas)
{
    const LinkCase& link = GetParam();
    openLink("3", "put 1,put 2");
    const std::string before = queueSession();
    const JsonValue answer = link.capacity ? openLink(*link.capacity, link.link) : openFragment(link.link);
    const JsonValue& refusal = refusalIn(answer);
    EXPECT_EQ(refusal["kind"].asString(), link.kind);
    EXPECT_EQ(refusal["from"].asString(), "link");
    if (refusal.find("word") != nullptr) {
        EXPECT_EQ(refusal["word"].asString(), link.word);
        EXPECT_FALSE(refusal["cut"].asBool());
    }
    if (refusal.find("after") != nullptr) {
        EXPECT_EQ(refusal["after"].asString(), link.after);
    }
    EXPECT_FALSE(answer["changed"].asBool());
    EXPECT_FALSE(answer["reset"].asBool());
    EXPECT_TRUE(answer["undoable"].asBool());
    EXPECT_EQ(refusal["capacity"].asInt(), 3);
    EXPECT_EQ(answer["capacity"].asInt(), 3);
    EXPECT_EQ(stepsOf(answer), 2U);
    EXPECT_EQ(queueSession(), before);
    EXPECT_EQ(stringsOf(operationWords()), (std::vector<std::string>{"put 1", "put 2"}));
    EXPECT_EQ(traceText(0, 10), commandTrace(3, operationsOf("put 1,put 2")));
    EXPECT_EQ(stepsOf(undo()), 1U);
}

INSTANTIATE_TEST_SUITE_P(Links, SessionBadLink, testing::ValuesIn(refusal_cases::badLinks()), CaseName());

} // namespace
