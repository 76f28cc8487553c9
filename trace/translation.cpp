#include "translation.h"

namespace ringqueue {

const char* translated(const char* message) noexcept
{
    return message;
}

const char* translatedPlural(const char* singular, const char* plural, std::uint64_t count) noexcept
{
    return count == 1 ? singular : plural;
}

} // namespace ringqueue
