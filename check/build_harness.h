#pragma once

#include <string>
#include <vector>

namespace ringqueue {

// A learner's queue: its header, its sources (none for a queue written in
// its header alone) and any further folders its includes are found in.
struct Submission {
    std::string header;
    std::vector<std::string> sources;
    std::vector<std::string> includeFolders;
};

// The harness built with the learner's queue, or why it was not.
struct BuiltHarness {
    enum class Outcome { Built, Failed, NoCompiler };
    Outcome outcome = Outcome::Failed;
    bool sanitized = false;    // with AddressSanitizer and UndefinedBehaviorSanitizer
    std::string compiler;      // the compiler, as it was run
    std::string program;       // the harness, when built
    std::string firstMessages; // the compiler's first messages, when not
    std::string missingMember; // the member of the interface that is missing or mistyped, if that is why
};

// Writes the harness into `folder` and compiles it with the learner's queue:
// with the sanitizers where the compiler has them, C++17. The compiler is
// the one named by the environment's CXX, otherwise the one this program
// was built with.
BuiltHarness buildHarness(const Submission& submission, const std::string& folder);

} // namespace ringqueue
