#include "check_program.h"
#include "translation.h"

int main(int argc, char** argv)
{
    // The messages in the user's language, from queue-trace's catalogue.
    ringqueue::useLanguageOf("");
    return ringqueue::runCheck(argc > 0 ? argc - 1 : 0, argc > 0 ? argv + 1 : argv);
}
