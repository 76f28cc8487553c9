#pragma once

#include "circular_queue.h"
#include "line_sink.h"
#include "messages.h"
#include "operation.h"
#include "queue_events.h"
#include "trace_row.h"

#include <cstddef>
#include <cstdint>

namespace ringqueue {

// A ring that reports itself after every operation as a TraceRow: this
// project's queue (RingTrace) or another design (DesignTrace), for
// TraceWriter.
class TracedRing {
public:
    TracedRing() = default;
    TracedRing(const TracedRing&) = delete;
    TracedRing& operator=(const TracedRing&) = delete;
    TracedRing(TracedRing&&) = delete;
    TracedRing& operator=(TracedRing&&) = delete;
    virtual ~TracedRing() = default;

    // The row of the ring as it is now, labelled as the fresh ring.
    [[nodiscard]] virtual TraceRow fresh() const noexcept = 0;
    // Runs one operation and returns its row.
    virtual TraceRow apply(const Operation& operation) noexcept = 0;
    // The ring's own report, as a print below its row shows it.
    virtual void writeReport(LineSink& out) const = 0;
    // The fields its rows end in, as they are now.
    [[nodiscard]] virtual RingFields fields() const noexcept = 0;
};

// A CircularQueue that reports itself after every operation as a TraceRow.
class RingTrace final : public TracedRing {
public:
    // A fresh queue of `capacity` slots. A capacity outside 1 to
    // largestCapacity gives a queue without storage, as a capacity below 1
    // does for the queue itself, so that no row ever holds more slots than
    // it has room for.
    explicit RingTrace(std::int32_t capacity) noexcept;

    // The queue that `row` shows, rebuilt by at most four puts and gets a
    // slot, however long the history that led to it: the same slots, each
    // held, removed or never written as in the row, and the same first,
    // last and count. For stepping back without running a history again.
    explicit RingTrace(const TraceRow& row) noexcept;

    // The row of the queue as it is now, labelled as the fresh queue.
    [[nodiscard]] TraceRow fresh() const noexcept override;

    // Runs one operation and returns its row. For a print the row shows the
    // queue; the report itself is reportOf(queue()).
    TraceRow apply(const Operation& operation) noexcept override;

    // The queue's report, indented, as writeReport(queue(), out) writes it.
    void writeReport(LineSink& out) const override;

    // first, last and count.
    [[nodiscard]] RingFields fields() const noexcept override;

    [[nodiscard]] const CircularQueue& queue() const noexcept { return ring; }

private:
    [[nodiscard]] TraceRow row(TraceRow::Kind kind) const noexcept;
    // A put that keeps neverWrittenFrom up to date; its row is not made, so
    // that rebuilding a queue costs a few operations a slot and no more.
    PutEvent putValue(std::int32_t value) noexcept;
    void putSlots(const TraceRow& row, std::int32_t count) noexcept;
    void getTimes(std::int32_t count) noexcept;

    CircularQueue ring;
    // Puts fill the array from slot 0 upwards and wrap only once the final
    // slot is written, so the slots ever written are always 0 up to, but not
    // including, this one.
    std::int32_t neverWrittenFrom = 0;
};

// Writes the trace of `shown`, a ring of `capacity` slots, as
// queue-trace's text to `out`: the header and the fresh row at start(), then
// a row for every operation, and below print's row the ring's report
// indented by four blanks. A put wider than the cells so far widens them and
// repeats the header.
class TraceWriter {
public:
    // `digits` is the width of the widest value the cells must hold from the
    // start; the width of the highest slot index is always included.
    TraceWriter(TracedRing& shown, std::int32_t capacity, std::size_t digits, LineSink& destination) noexcept;

    void start();
    void apply(const Operation& operation);

private:
    TracedRing& ring;
    std::size_t cellDigits; // the width of the widest number a cell shows
    LineSink& out;
};

// A print's report as queue-trace writes it below the print's row: the
// queue's report in Czech, each line indented by four blanks.
void writeReport(const CircularQueue& queue, LineSink& out);

// Any ring's report, written as a print's report below its row.
void writeReport(const ReportEvent& report, LineSink& out);

// The whole text that `queue-trace CAPACITY OP...` writes for `operations`:
// the cells are as wide as the widest value of the whole command, so the
// header is written once.
void writeCommandTrace(std::int32_t capacity, const Operation* operations, std::size_t count, LineSink& out);

// The same for the ring `shown` of `capacity` slots (queue-trace --design).
void writeCommandTrace(TracedRing& shown, std::int32_t capacity, const Operation* operations, std::size_t count,
                       LineSink& out);

} // namespace ringqueue
