// queue-check's harness, compiled together with a learner's CircularQueue
// (its header comes first, by the compiler's -include). It runs every
// history of the file named by its first argument on a fresh queue and
// writes what each step did on standard output, each step closed by a
// marker line that starts with the byte 0x1E, so that whatever the queue
// itself writes (its print's report) is the text before the marker:
//
//   H index      a history starts (before the queue is made)
//   C            the queue was made
//   P 0|1        a put refused or done
//   G 0|1 value  a get refused or done, and the value it gave
//   R            a print
//   D            the queue was destroyed
//   L blocks bytes  memory the queue did not give back
//   X what       an exception left the queue; the harness stops
//   O            the queue wrote more than the limit; the harness stops
//   Z            every history ran
//
// A history is a line: the capacity, then the operations as queue-trace
// takes them (put N, get, print). The second argument is the most that one
// history may write through std::cout, in bytes. With a third argument
// "each", every marker is flushed at once, so that a crash shows the step
// it happened in.
#include <array>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <iostream>
#include <new>
#include <streambuf>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace queue_check_harness {

// The memory the program holds through operator new, to tell a block the
// queue never gave back, and to refuse a request beyond the limit.
long liveBlocks = 0;
long liveBytes = 0;
constexpr long memoryLimit = 64L * 1024 * 1024;

void* take(std::size_t size) noexcept
{
    if (static_cast<long>(size) > memoryLimit - liveBytes) {
        return nullptr;
    }
    // The size is kept in front of the block, so that delete knows it.
    void* block = std::malloc(size + sizeof(std::max_align_t));
    if (block == nullptr) {
        return nullptr;
    }
    *static_cast<std::size_t*>(block) = size;
    ++liveBlocks;
    liveBytes += static_cast<long>(size);
    return static_cast<char*>(block) + sizeof(std::max_align_t);
}

void give(void* pointer) noexcept
{
    if (pointer == nullptr) {
        return;
    }
    void* block = static_cast<char*>(pointer) - sizeof(std::max_align_t);
    --liveBlocks;
    liveBytes -= static_cast<long>(*static_cast<std::size_t*>(block));
    std::free(block);
}

} // namespace queue_check_harness

void* operator new(std::size_t size)
{
    void* block = queue_check_harness::take(size);
    if (block == nullptr) {
        throw std::bad_alloc();
    }
    return block;
}
void* operator new[](std::size_t size)
{
    return operator new(size);
}
void* operator new(std::size_t size, const std::nothrow_t& /*tag*/) noexcept
{
    return queue_check_harness::take(size);
}
void* operator new[](std::size_t size, const std::nothrow_t& /*tag*/) noexcept
{
    return queue_check_harness::take(size);
}
void operator delete(void* pointer) noexcept
{
    queue_check_harness::give(pointer);
}
void operator delete[](void* pointer) noexcept
{
    queue_check_harness::give(pointer);
}
void operator delete(void* pointer, std::size_t /*size*/) noexcept
{
    queue_check_harness::give(pointer);
}
void operator delete[](void* pointer, std::size_t /*size*/) noexcept
{
    queue_check_harness::give(pointer);
}
void operator delete(void* pointer, const std::nothrow_t& /*tag*/) noexcept
{
    queue_check_harness::give(pointer);
}
void operator delete[](void* pointer, const std::nothrow_t& /*tag*/) noexcept
{
    queue_check_harness::give(pointer);
}

namespace queue_check_harness {

// The interface a learner's queue must have; each missing or mistyped
// member stops the build with a message that names it.
template <class Queue, class = void>
struct HasPut : std::false_type {
};
template <class Queue>
struct HasPut<Queue, std::void_t<decltype(std::declval<Queue&>().put(std::declval<int>()))>>
    : std::is_same<decltype(std::declval<Queue&>().put(std::declval<int>())), bool> {
};

template <class Queue, class = void>
struct HasGet : std::false_type {
};
template <class Queue>
struct HasGet<Queue, std::void_t<decltype(std::declval<Queue&>().get(std::declval<int&>()))>>
    : std::is_same<decltype(std::declval<Queue&>().get(std::declval<int&>())), bool> {
};

// get must write into the caller's variable: one that also takes a
// temporary takes its value, or a const reference, and cannot.
template <class Queue, class = void>
struct GetTakesTemporary : std::false_type {
};
template <class Queue>
struct GetTakesTemporary<Queue, std::void_t<decltype(std::declval<Queue&>().get(std::declval<int>()))>>
    : std::true_type {
};

template <class Queue, class = void>
struct HasPrint : std::false_type {
};
template <class Queue>
struct HasPrint<Queue, std::void_t<decltype(std::declval<Queue&>().print())>> : std::true_type {
};

template <class Queue>
constexpr bool checkInterface()
{
    static_assert(std::is_constructible<Queue, int>::value, "queue-check-interface:constructor");
    static_assert(std::is_destructible<Queue>::value, "queue-check-interface:destructor");
    static_assert(HasPut<Queue>::value, "queue-check-interface:put");
    static_assert(HasGet<Queue>::value && !GetTakesTemporary<Queue>::value, "queue-check-interface:get");
    static_assert(HasPrint<Queue>::value, "queue-check-interface:print");
    return std::is_constructible<Queue, int>::value && std::is_destructible<Queue>::value && HasPut<Queue>::value &&
           HasGet<Queue>::value && !GetTakesTemporary<Queue>::value && HasPrint<Queue>::value;
}

struct Step {
    char kind; // 'p', 'g' or 'r'
    int value;
};

struct History {
    int capacity = 0;
    std::vector<Step> steps;
};

bool flushEach = false;

// std::cout for the queue: into the same buffer as the markers, counted, so
// that a queue that writes without end is stopped, and flushed only with the
// markers (a queue's std::endl would otherwise cost a write each line).
class CountedOutput final : public std::streambuf {
public:
    void allow(long bytes) { room = bytes; }

protected:
    int_type overflow(int_type character) override
    {
        if (character != traits_type::eof()) {
            const char written = traits_type::to_char_type(character);
            xsputn(&written, 1);
        }
        return traits_type::not_eof(character);
    }
    std::streamsize xsputn(const char* text, std::streamsize size) override
    {
        room -= static_cast<long>(size);
        if (room < 0) {
            std::fputs("\n\x1eO\n", stdout);
            std::fflush(stdout);
            std::_Exit(0);
        }
        return static_cast<std::streamsize>(std::fwrite(text, 1, static_cast<std::size_t>(size), stdout));
    }
    int sync() override { return 0; }

private:
    long room = 0;
};

CountedOutput queueOutput;
long outputLimit = 0;

void marker(const char* text)
{
    std::fputs("\x1e", stdout);
    std::fputs(text, stdout);
    std::fputc('\n', stdout);
    if (flushEach) {
        std::fflush(stdout);
    }
}

void markerNumbers(const char* kind, long first, long second, int count)
{
    std::array<char, 64> line{};
    if (count == 1) {
        std::snprintf(line.data(), line.size(), "%s %ld", kind, first);
    } else {
        std::snprintf(line.data(), line.size(), "%s %ld %ld", kind, first, second);
    }
    marker(line.data());
}

// One history from its line: the capacity, then put N, get and print.
bool readHistory(const std::string& line, History& history)
{
    history.steps.clear();
    const char* at = line.c_str();
    char* end = nullptr;
    history.capacity = static_cast<int>(std::strtol(at, &end, 10));
    if (end == at) {
        return false;
    }
    at = end;
    while (*at != '\0') {
        while (*at == ' ') {
            ++at;
        }
        if (*at == '\0') {
            break;
        }
        Step step{'r', 0};
        if (at[0] == 'p' && at[1] == 'u') {
            step.kind = 'p';
            step.value = static_cast<int>(std::strtol(at + 3, &end, 10));
            at = end;
        } else if (at[0] == 'g') {
            step.kind = 'g';
            at += 3;
        } else {
            at += 5;
        }
        history.steps.push_back(step);
    }
    return true;
}

template <class Queue>
void runSteps(Queue& queue, const History& history)
{
    for (const Step& step : history.steps) {
        if (step.kind == 'p') {
            const bool done = queue.put(step.value);
            markerNumbers("P", done ? 1 : 0, 0, 1);
        } else if (step.kind == 'g') {
            int value = 0;
            const bool done = queue.get(value);
            markerNumbers("G", done ? 1 : 0, value, 2);
        } else {
            queue.print();
            marker("R");
        }
    }
}

template <class Queue>
void runHistory(const History& history)
{
    queueOutput.allow(outputLimit);
    const long blocksBefore = liveBlocks;
    const long bytesBefore = liveBytes;
    try {
        Queue queue(history.capacity);
        marker("C");
        runSteps(queue, history);
    } catch (const std::exception& thrown) {
        std::string text = "X ";
        text += thrown.what();
        marker(text.c_str());
        std::fflush(stdout);
        std::_Exit(0);
    } catch (...) {
        marker("X");
        std::fflush(stdout);
        std::_Exit(0);
    }
    marker("D");
    if (liveBlocks != blocksBefore) {
        markerNumbers("L", liveBlocks - blocksBefore, liveBytes - bytesBefore, 2);
    }
    std::fflush(stdout);
}

template <class Queue>
int runAll(const char* path)
{
    if constexpr (checkInterface<Queue>()) {
        std::FILE* file = std::fopen(path, "r");
        if (file == nullptr) {
            return 125;
        }
        std::string line;
        History history;
        long index = 0;
        for (int character = std::fgetc(file); character != EOF; character = std::fgetc(file)) {
            if (character != '\n') {
                line += static_cast<char>(character);
                continue;
            }
            if (readHistory(line, history)) {
                markerNumbers("H", index, 0, 1);
                runHistory<Queue>(history);
                ++index;
            }
            line.clear();
        }
        std::fclose(file);
        marker("Z");
        std::fflush(stdout);
        return 0;
    } else {
        return 125;
    }
}

} // namespace queue_check_harness

int main(int argc, char** argv)
{
    if (argc < 3) {
        return 125;
    }
    queue_check_harness::outputLimit = std::strtol(argv[2], nullptr, 10);
    queue_check_harness::flushEach = argc > 3;
    static std::array<char, 1 << 16> buffer{};
    std::setvbuf(stdout, buffer.data(), _IOFBF, buffer.size());
    // std::cout has its own buffer back before the counted one is destroyed.
    std::streambuf* const own = std::cout.rdbuf(&queue_check_harness::queueOutput);
    const int status = queue_check_harness::runAll<CircularQueue>(argv[1]);
    std::cout.rdbuf(own);
    return status;
}
