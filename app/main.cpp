#include "queue_demo.h"

#include <csignal>

namespace {

// Keeps a write to a pipe whose reader has gone from killing the process, on
// platforms that have such a signal; the failed write is then just a failed
// write, which the program ignores like any other.
void ignoreBrokenPipeSignal()
{
#ifdef SIGPIPE
    std::signal(SIGPIPE, SIG_IGN);
#endif
}

} // namespace

int main()
{
    ignoreBrokenPipeSignal();
    ringqueue::runQueueDemo();
    return 0;
}
