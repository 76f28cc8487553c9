#pragma once

#include "build_harness.h"
#include "checker.h"
#include "observation.h"

#include <ostream>
#include <string>

namespace ringqueue {

// What a check's report says besides its verdict.
struct CheckedSubject {
    Submission submission;
    Scope scope;
    BuiltHarness built;
    std::string language = "en"; // the page's language, for its link
};

// The command that shows `story` in queue-trace, and the page's link to it.
std::string traceCommand(const History& story);
std::string pageLink(const History& story, const std::string& language);

// The whole report: what was built and checked, each property's verdict,
// and the story of what differs with both rings side by side. `probe` is
// the learner's run of probed(story), when there is one.
void writeReport(const CheckedSubject& subject, const Verdict& verdict, const Observed* probe, std::ostream& out);

// The report in one line.
void writeBrief(const CheckedSubject& subject, const Verdict* verdict, std::ostream& out);

// The report of a harness that did not build.
void writeBuildFailure(const CheckedSubject& subject, std::ostream& out);

// JUnit XML: one case for the build, one for each property, one for
// faults. `verdict` is null when the build failed.
void writeJunit(const CheckedSubject& subject, const Verdict* verdict, std::ostream& out);

} // namespace ringqueue
