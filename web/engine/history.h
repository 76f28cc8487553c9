#pragma once

#include "demonstration_script.h"
#include "operation.h"
#include "ring_trace.h"
#include "session_limits.h"
#include "trace_row.h"

#include <array>
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <optional>

namespace ringqueue {

// One row of the session and what led to it.
struct Step {
    Operation operation; // unused for row 0, the fresh queue
    TraceRow row;
    std::size_t valueWidth = 1; // the widest value put up to this row
};

// What an operation did to the history.
struct Operated {
    bool done = false;       // false: the history was at its limit, and nothing changed
    std::size_t dropped = 0; // the later steps set aside, when it continued from an earlier step
};

// What an Undo did.
struct Undone {
    enum class Kind {
        Nothing,     // there was nothing to undo
        StepBack,    // the newest step is gone
        BroughtBack, // the steps that the change before set aside are back
    };
    Kind kind = Kind::Nothing;
    std::size_t restored = 0; // for BroughtBack, how many steps came back
};

// The page's session: a capacity, row 0 (the fresh queue) and one row per
// operation, the live queue after the newest, and what the last change set
// aside for the Undo right after it. No call allocates: every row's place
// is set aside with the history, so that no operation can fail for want of
// memory, and steps set aside stay where they were until something
// overwrites them, so that bringing them back costs the same at any length.
class History {
public:
    // A fresh queue of the demonstration's capacity.
    History() noexcept;

    [[nodiscard]] std::int32_t capacity() const noexcept { return sessionCapacity; }

    // The operations so far: rows 0 to steps() exist.
    [[nodiscard]] std::size_t steps() const noexcept { return count; }

    // Row `index` and what led to it. REQUIRES: index <= steps().
    [[nodiscard]] const Step& step(std::size_t index) const noexcept
    {
        assert(index <= count);
        return rows[index];
    }

    [[nodiscard]] const Step& newest() const noexcept { return rows[count]; }

    // The width of the trace's cells after the newest step: the widest value
    // put, and the widest slot index, as queue-trace makes them for the same
    // command.
    [[nodiscard]] std::size_t digits() const noexcept;

    // Whether Undo has something to undo.
    [[nodiscard]] bool undoable() const noexcept;

    // A new session of `capacity` slots, holding the fresh queue only; what
    // was set aside is forgotten. REQUIRES: capacity from 1 to
    // largestCapacity.
    void begin(std::int32_t capacity) noexcept;

    // New queue: a new session, as begin(), but the one it replaces is set
    // aside for the Undo right after.
    void replace(std::int32_t capacity) noexcept;

    // One operation after step `from`; a step past the newest is the newest.
    // From an earlier step, the steps after it are set aside for the Undo
    // right after, and the operation runs on the queue that step shows. At
    // the limit nothing changes.
    Operated operate(const Operation& operation, std::size_t from) noexcept;

    // One more operation after the newest, for a scenario being opened;
    // nothing is set aside. REQUIRES: steps() < historyLimit.
    void append(const Operation& operation) noexcept;

    // Right after a change that set steps aside, brings them back: the
    // session as it was before that change. Otherwise the newest step goes,
    // and the queue is rebuilt from the row before it.
    Undone undo() noexcept;

private:
    // Steps set aside by the change that made the session have `undoAt`
    // steps: the session had `capacity` and `steps`, and the change wrote
    // over row `undoAt` only, which `overwritten` keeps; the rows after it
    // are still in their places.
    struct SetAside {
        bool held = false;
        std::int32_t capacity = 0;
        std::size_t steps = 0;
        std::size_t undoAt = 0;
        std::size_t restored = 0; // the steps an Undo brings back
        Step overwritten;
    };

    // Sets aside the session as it is, for the change that leaves it with
    // `undoAt` steps and writes row `undoAt`; `kept` of its steps stay.
    void setAsideAfter(std::size_t kept, std::size_t undoAt) noexcept;
    // A new session, without a word about what is set aside.
    void startAfresh(std::int32_t capacity) noexcept;
    // The live queue rebuilt from the newest row.
    void rebuild() noexcept;

    std::int32_t sessionCapacity = demonstrationCapacity;
    // Row 0, the fresh queue, then one per operation: `count` of them.
    std::array<Step, historyLimit + 1> rows;
    std::size_t count = 0;
    std::optional<RingTrace> live;
    SetAside aside;
};

} // namespace ringqueue
