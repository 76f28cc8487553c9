#pragma once

#include "design_table.h"
#include "line_sink.h"
#include "operation.h"
#include "ring.h"
#include "ring_trace.h"
#include "trace_row.h"

#include <array>
#include <cstdint>
#include <memory>

namespace ringqueue {

// A design of the ring (designs/) that reports itself after every operation
// as a TraceRow: the same slots and operations as RingTrace's rows, but no
// rule, and its own fields, fields(), in place of first, last and count
// (which its rows leave at -1, -1 and 0).
class DesignTrace final : public TracedRing {
public:
    // A fresh ring of `design` with `capacity` slots. A capacity outside 1
    // to largestCapacity gives a ring without storage, as for RingTrace.
    DesignTrace(const Design& design, std::int32_t capacity) noexcept;

    [[nodiscard]] TraceRow fresh() const noexcept override;
    TraceRow apply(const Operation& operation) noexcept override;
    void writeReport(LineSink& out) const override;
    // The design's own fields; none if there is no ring.
    [[nodiscard]] RingFields fields() const noexcept override;

    // The ring itself, or null if there was no memory for it (then every
    // row shows a ring without storage).
    [[nodiscard]] const Ring* ring() const noexcept { return shown.get(); }

private:
    [[nodiscard]] TraceRow row(TraceRow::Kind kind) const noexcept;
    [[nodiscard]] TraceRow row(TraceRow::Kind kind, const RingEvent& event) const noexcept;

    std::unique_ptr<Ring> shown;
    // The slots some put has written: a design may write them in any order.
    std::array<bool, largestCapacity> written{};
};

} // namespace ringqueue
