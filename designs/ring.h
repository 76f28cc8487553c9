#pragma once

#include "queue_events.h"
#include "ring_array.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <string_view>

namespace ringqueue {

// Every design of the ring in this folder is a class of its own with
// CircularQueue's interface: creation with a capacity, put, get, print,
// state() (the design's own fields), holds(slot) and slots(). Beside each
// class stand three functions that say what it did, as queue_events.h says
// it of the queue: newestSlot (the slot the last put wrote), fieldsOf (its
// fields by name, for the trace) and reportOf (the report print words).
// RingOf makes any of them a Ring, the one interface of them all, for a
// program that picks its design while it runs.

// One field of a design's bookkeeping, as the trace shows it after the
// slots: its name in the code and its value; a flag shows as true or false.
struct RingField {
    std::string_view name;
    std::int32_t value = 0;
    bool isFlag = false;
};

// The fields of a design, in the order its code declares them.
struct RingFields {
    static constexpr std::size_t most = 3;
    std::array<RingField, most> fields{};
    std::size_t count = 0;
};

// What one put or one get did, as PutEvent and GetEvent say it of the
// queue: the value offered or taken out (0 when a get is refused), whether
// the ring took it, and the slot written or taken from (-1 when refused).
struct RingEvent {
    std::int32_t value = 0;
    bool accepted = false;
    std::int32_t slot = -1;
};

// Any design of the ring, through one interface.
class Ring {
public:
    Ring() = default;
    Ring(const Ring&) = delete;
    Ring& operator=(const Ring&) = delete;
    Ring(Ring&&) = delete;
    Ring& operator=(Ring&&) = delete;
    virtual ~Ring() = default;

    virtual RingEvent put(std::int32_t value) noexcept = 0;
    virtual RingEvent get() noexcept = 0;
    // The design's own print: its report on the console.
    virtual void print() const = 0;
    [[nodiscard]] virtual ReportEvent report() const noexcept = 0;
    [[nodiscard]] virtual RingFields fields() const noexcept = 0;
    // The slots of its array, 0 without storage.
    [[nodiscard]] virtual std::int32_t capacity() const noexcept = 0;
    [[nodiscard]] virtual const std::int32_t* slots() const noexcept = 0;
    [[nodiscard]] virtual bool holds(std::int32_t slot) const noexcept = 0;
};

// The Ring of a design, `Queue`: its put and get, and the events they make. A get
// takes from the slot `first` names before it, in every design here.
template <typename Queue>
class RingOf final : public Ring {
public:
    template <typename... Arguments>
    explicit RingOf(Arguments... arguments) noexcept : design(arguments...)
    {
    }

    RingEvent put(std::int32_t value) noexcept override
    {
        RingEvent event;
        event.value = value;
        event.accepted = design.put(value);
        event.slot = event.accepted ? newestSlot(design) : -1;
        return event;
    }
    RingEvent get() noexcept override
    {
        RingEvent event;
        const std::int32_t oldest = design.state().first;
        event.accepted = design.get(event.value);
        event.slot = event.accepted ? oldest : -1;
        return event;
    }
    void print() const override { design.print(); }
    [[nodiscard]] ReportEvent report() const noexcept override { return reportOf(design); }
    [[nodiscard]] RingFields fields() const noexcept override { return fieldsOf(design); }
    [[nodiscard]] std::int32_t capacity() const noexcept override { return std::max(design.state().capacity, 0); }
    [[nodiscard]] const std::int32_t* slots() const noexcept override { return design.slots(); }
    [[nodiscard]] bool holds(std::int32_t slot) const noexcept override { return design.holds(slot); }

private:
    Queue design;
};

// A new Ring of `Queue`, made with `arguments`; null when there is no
// memory for it (the allocator's answer, without an exception).
template <typename Queue, typename... Arguments>
std::unique_ptr<Ring> makeRing(Arguments... arguments) noexcept
{
    return std::unique_ptr<Ring>(new (std::nothrow) RingOf<Queue>(arguments...));
}

// The report of a design whose array is `slots` (null without storage) of
// `capacity` slots, holding `count` elements with room for `room` more.
ReportEvent designReport(const std::int32_t* slots, std::int32_t capacity, std::int32_t count,
                         std::int32_t room) noexcept;

// Writes `report` on the console in Czech, as CircularQueue's print does.
void printReport(const ReportEvent& report);

// Whether `slot` lies fewer than `count` steps forward from `first`,
// counting round a ring of `capacity` slots: whether it holds one of the
// elements of a ring that keeps them from `first` on.
bool withinRun(std::int32_t slot, std::int32_t first, std::int32_t count, std::int32_t capacity) noexcept;

} // namespace ringqueue
