#include "trace_program.h"
#include "translation.h"

int main(int argc, char** argv)
{
    // The messages in the user's language; the rows are the same in every one.
    ringqueue::useLanguageOf("");
    return ringqueue::runTrace(argc > 0 ? argc - 1 : 0, argc > 0 ? argv + 1 : argv);
}
