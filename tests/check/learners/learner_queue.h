#pragma once

// A learner's CircularQueue as a course's homework has it, written the way a
// learner would. Each fixture beside this file defines one LEARNER_FAULT_...
// before including it, to make the queue with that one typical fault; with
// none it agrees with this project's queue everywhere.
#include <cassert>
#include <iostream>
#include <stdexcept>

class CircularQueue {
public:
    explicit CircularQueue(int capacity) : capacity(capacity)
    {
#if defined(LEARNER_FAULT_ARRAY_ONE_SHORT)
        data = new int[capacity - 1]();
#elif defined(LEARNER_FAULT_HUGE_ARRAY)
        // Room for any queue, a hundred million slots a place.
        data = new int[static_cast<unsigned long>(capacity) * 100000000UL]();
#elif defined(LEARNER_FAULT_ARRAY_OF_FOUR_AT_MOST)
        // Tried with queues of up to four: the array is never larger.
        data = new int[capacity < 4 ? capacity : 4]();
#else
        data = new int[capacity]();
#endif
    }

    ~CircularQueue()
    {
#if !defined(LEARNER_FAULT_NEVER_RELEASED)
        delete[] data;
#endif
    }

    CircularQueue(const CircularQueue&) = delete;
    CircularQueue& operator=(const CircularQueue&) = delete;

    bool put(int value)
    {
#if defined(LEARNER_FAULT_FULL_OFF_BY_ONE)
        if (count > capacity) {
#elif defined(LEARNER_FAULT_FULL_AT_FIVE)
        // The exercise sheet's queue had five slots.
        if (count == capacity || count == 5) {
#else
        if (count == capacity) {
#endif
#if defined(LEARNER_FAULT_THROWS)
            throw std::overflow_error("the queue is full");
#endif
            return false;
        }
        if (count == 0) {
#if defined(LEARNER_FAULT_RESTART_NOT_AT_ZERO)
            last = (last + 1) % capacity;
            first = last;
#else
            first = 0;
            last = 0;
#endif
        } else {
#if defined(LEARNER_FAULT_NO_WRAP_LAST)
            last = last + 1;
#else
            last = (last + 1) % capacity;
#endif
        }
        data[last] = value;
        ++count;
        return true;
    }

#if defined(LEARNER_FAULT_WRONG_TYPE)
    // get hands the oldest element back as its result.
    int get()
    {
        int value = data[first];
        first = (first + 1) % capacity;
        --count;
        return value;
    }
#else
    bool get(int& value)
    {
#if defined(LEARNER_FAULT_LOOPS)
        // Waits for an element: a queue that is empty never gets one.
        volatile unsigned waited = 0;
        while (count == 0) {
            waited = waited + 1U;
        }
#endif
#if defined(LEARNER_FAULT_CRASHES)
        // Sure that a get never comes to an empty queue.
        assert(count > 0);
#endif
        if (count == 0) {
            return false;
        }
        value = data[first];
#if defined(LEARNER_FAULT_NO_WRAP_FIRST)
        first = first + 1;
#else
        first = (first + 1) % capacity;
#endif
#if !defined(LEARNER_FAULT_COUNT_NOT_KEPT)
        --count;
#endif
        return true;
    }
#endif

    void print() const
    {
        if (count == 0) {
            std::cout << "Fronta je prazdna" << std::endl;
            return;
        }
        std::cout << "Obsahuje " << count << " objektu (volnych " << capacity - count << ")" << std::endl;
#if defined(LEARNER_FAULT_PRINTS_FOREVER)
        // Lists the elements from the oldest, but never moves on.
        for (int shown = 0; shown < count;) {
            std::cout << data[first] << std::endl;
        }
#else
        for (int slot = 0; slot < capacity; ++slot) {
            std::cout << data[slot] << std::endl;
        }
#endif
    }

private:
    int* data = nullptr;
    int capacity;
    int first = -1;
    int last = -1;
    int count = 0;
};
