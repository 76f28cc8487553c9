/*
 * Makes the operation sequences that queues are tried on, and writes them as text. everyHistory
 * counts through the base-3 numbers of a given length and hands each to numbered, which turns its
 * digits into operations; randomHistories draws from one seeded Numbers instead, so the same seed
 * repeats the same set. startOf cuts a history short, and historyLine puts the capacity before
 * what operationsText spells out.
 */
#include "history.h"

#include <algorithm>
#include <array>

namespace ringqueue {

namespace {

// The index is the base-3 digit in numbered, so this order is what sorts histories by put, then
// get, then print.
constexpr std::array<Operation::Kind, 3> kinds = {Operation::Kind::Put, Operation::Kind::Get, Operation::Kind::Print};
constexpr std::size_t kindCount = kinds.size();

// A generator of 64-bit values that is the same everywhere (splitmix64),
// unlike the standard library's distributions.
class Numbers {
public:
    explicit Numbers(std::uint64_t seed) : state(seed) {}
    // Adds a fixed odd step, then scrambles a copy; state itself stays a plain counter, and
    // unsigned overflow simply wraps.
    std::uint64_t next()
    {
        state += 0x9E3779B97F4A7C15ULL;
        std::uint64_t mixed = state;
        mixed = (mixed ^ (mixed >> 30U)) * 0xBF58476D1CE4E5B9ULL;
        mixed = (mixed ^ (mixed >> 27U)) * 0x94D049BB133111EBULL;
        return mixed ^ (mixed >> 31U);
    }
    // A number from 0 to `bound` - 1.
    std::uint64_t below(std::uint64_t bound) { return next() % bound; }

private:
    std::uint64_t state;
};

// The history of `length` operations numbered `number` in base 3, its first
// operation the most significant digit.
History numbered(std::int32_t capacity, std::size_t length, std::size_t number)
{
    History history;
    history.capacity = capacity;
    history.operations.resize(length);
    std::int32_t offered = 0;
    std::size_t weight = 1;
    // Ends at 3^(length - 1), the weight of the first digit; lengths 0 and 1 leave it at 1.
    for (std::size_t step = 1; step < length; ++step) {
        weight *= kindCount;
    }
    for (Operation& operation : history.operations) {
        // Number 5 at length 3 meets the weights 9, 3 and 1: 5/9 gives 0, 5/3 gives 1 and 5/1
        // leaves 2, so put 1, get, print.
        operation.kind = kinds[(number / weight) % kindCount];
        if (operation.kind == Operation::Kind::Put) {
            operation.value = ++offered;
        }
        weight = weight > 1 ? weight / kindCount : 1;
    }
    return history;
}

} // namespace

std::vector<History> everyHistory(std::int32_t largest, std::size_t length)
{
    return everyHistory(1, largest, length);
}

std::vector<History> everyHistory(std::int32_t smallest, std::int32_t largest, std::size_t length)
{
    // Becomes 3^length, the histories per capacity; length 0 gives one empty history for each.
    std::size_t each = 1;
    for (std::size_t step = 0; step < length; ++step) {
        each *= kindCount;
    }
    std::vector<History> histories;
    // When largest is below smallest the max reserves nothing, where a negative count would turn
    // into a huge unsigned one.
    histories.reserve(each * static_cast<std::size_t>(std::max(largest - smallest + 1, 0)));
    for (std::int32_t capacity = smallest; capacity <= largest; ++capacity) {
        for (std::size_t number = 0; number < each; ++number) {
            histories.push_back(numbered(capacity, length, number));
        }
    }
    return histories;
}

std::vector<History> randomHistories(std::uint64_t seed, std::size_t count, std::size_t length, std::int32_t largest)
{
    // One generator serves the histories in turn, so adding, dropping or reordering a draw changes
    // everything after it for a given seed. largest must be at least 1, as below takes a remainder
    // by it.
    Numbers numbers(seed);
    std::vector<History> histories(count);
    for (History& history : histories) {
        history.capacity = static_cast<std::int32_t>(numbers.below(static_cast<std::uint64_t>(largest))) + 1;
        // Each history leans towards filling or towards draining for a
        // stretch, so that it spends time both full and empty; a print now
        // and then.
        std::uint64_t putsInTen = 5;
        history.operations.resize(length);
        for (Operation& operation : history.operations) {
            if (numbers.below(50) == 0) {
                putsInTen = 2 + numbers.below(7);
            }
            // With putsInTen at 5, draw 0 prints, 1 to 4 and 10 to 14 put, and the other ten get.
            const std::uint64_t draw = numbers.below(20);
            if (draw == 0) {
                operation.kind = Operation::Kind::Print;
            } else if (draw % 10 < putsInTen) {
                operation.kind = Operation::Kind::Put;
                operation.value = static_cast<std::int32_t>(static_cast<std::uint32_t>(numbers.next()));
            } else {
                operation.kind = Operation::Kind::Get;
            }
        }
    }
    return histories;
}

History startOf(const History& history, std::size_t length)
{
    History start;
    start.capacity = history.capacity;
    // A length past the end gives the whole history.
    start.operations.assign(history.operations.begin(),
                            history.operations.begin() +
                                static_cast<std::ptrdiff_t>(std::min(length, history.operations.size())));
    return start;
}

std::string operationsText(const History& history, const char* between, const char* inPut)
{
    std::string text;
    for (const Operation& operation : history.operations) {
        if (!text.empty()) {
            text += between;
        }
        text += operationWord(operation.kind);
        if (operation.kind == Operation::Kind::Put) {
            text += inPut;
            text += std::to_string(operation.value);
        }
    }
    return text;
}

std::string historyLine(const History& history)
{
    std::string line = std::to_string(history.capacity);
    if (!history.operations.empty()) {
        line += ' ';
        line += operationsText(history, " ", " ");
    }
    return line;
}

} // namespace ringqueue
