// The session's steps. An operation runs on the live queue and keeps its
// row; Undo rebuilds the queue from the row before (RingTrace's rebuilding
// constructor) instead of running the history again. A change that sets
// steps aside (an operation at an earlier step, New queue) writes over one
// row only, which it keeps: the Undo right after puts that row back and
// finds the others where they were.

#include "history.h"

#include <algorithm>
#include <cassert>

namespace ringqueue {

History::History() noexcept
{
    startAfresh(demonstrationCapacity);
}

std::size_t History::digits() const noexcept
{
    return std::max(newest().valueWidth, widthOf(sessionCapacity - 1));
}

bool History::undoable() const noexcept
{
    return count > 0 || (aside.held && aside.undoAt == count);
}

void History::begin(std::int32_t capacity) noexcept
{
    assert(capacity >= smallestCapacity && capacity <= largestCapacity);
    aside.held = false;
    startAfresh(capacity);
}

void History::replace(std::int32_t capacity) noexcept
{
    setAsideAfter(0, 0);
    startAfresh(capacity);
}

Operated History::operate(const Operation& operation, std::size_t from) noexcept
{
    const std::size_t after = std::min(from, count);
    if (after >= historyLimit) {
        return {};
    }
    Operated operated{true, 0};
    if (after < count) {
        // The queue is the one that step shows.
        setAsideAfter(after, after + 1);
        operated.dropped = count - after;
        count = after;
        rebuild();
    } else {
        aside.held = false;
    }
    append(operation);
    return operated;
}

void History::append(const Operation& operation) noexcept
{
    assert(count < historyLimit);
    const std::size_t widest = newest().valueWidth;
    Step& added = rows[count + 1];
    added.operation = operation;
    added.row = live->apply(operation);
    added.valueWidth = operation.kind == Operation::Kind::Put ? std::max(widest, widthOf(operation.value)) : widest;
    ++count;
}

Undone History::undo() noexcept
{
    if (aside.held && aside.undoAt == count) {
        aside.held = false;
        sessionCapacity = aside.capacity;
        rows[aside.undoAt] = aside.overwritten;
        count = aside.steps;
        rebuild();
        return {Undone::Kind::BroughtBack, aside.restored};
    }
    if (count == 0) {
        return {};
    }
    --count;
    rebuild();
    return {Undone::Kind::StepBack, 0};
}

void History::setAsideAfter(std::size_t kept, std::size_t undoAt) noexcept
{
    aside.held = true;
    aside.capacity = sessionCapacity;
    aside.steps = count;
    aside.undoAt = undoAt;
    aside.restored = count - kept;
    aside.overwritten = rows[undoAt];
}

void History::startAfresh(std::int32_t capacity) noexcept
{
    sessionCapacity = capacity;
    live.emplace(capacity);
    count = 0;
    rows[0] = {{}, live->fresh(), 1};
}

void History::rebuild() noexcept
{
    live.emplace(newest().row);
}

} // namespace ringqueue
