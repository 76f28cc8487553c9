#include "queue_model.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

// Reads the input as a queue history and checks it against the reference:
// the first byte chooses the capacity (1 to 64), each later byte one
// operation (its value modulo 3: put, get, print). Any difference aborts,
// which the fuzzer reports with the input that caused it.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0) {
        return 0;
    }
    const std::int32_t capacity = data[0] % 64 + 1;
    QueueModelCheck check(capacity);
    for (std::size_t index = 1; index < size; ++index) {
        const auto operation = static_cast<QueueModelCheck::Operation>(data[index] % 3);
        const Mismatch mismatch = check.apply(operation);
        if (mismatch) {
            std::fprintf(stderr, "capacity %d, after %s: %s\n", static_cast<int>(capacity), check.history().c_str(),
                         mismatch->c_str());
            std::abort();
        }
    }
    return 0;
}
