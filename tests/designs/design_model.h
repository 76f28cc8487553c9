#pragma once

#include "console_capture.h"
#include "design_table.h"
#include "design_trace.h"
#include "ring.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// What differed between a design and its model, readable; no value when they
// agree.
using Mismatch = std::optional<std::string>;

// A design of the ring as its textbook account states it, kept apart from
// the design's code: the elements in queue order, each with the slot it was
// put in, the values in every slot and the accepted puts and gets so far.
// Each design's model says where its next put goes (if it takes one), its
// fields and the room its report gives; the rest is the same for all.
class DesignModel {
public:
    explicit DesignModel(std::int32_t slotCount);
    DesignModel(const DesignModel&) = delete;
    DesignModel& operator=(const DesignModel&) = delete;
    DesignModel(DesignModel&&) = delete;
    DesignModel& operator=(DesignModel&&) = delete;
    virtual ~DesignModel() = default;

    // The slot the next put writes, or none when the design refuses it.
    [[nodiscard]] virtual std::optional<std::int32_t> putSlot() const = 0;
    [[nodiscard]] virtual ringqueue::RingFields fields() const = 0;
    // How many more puts the report says there is room for.
    [[nodiscard]] virtual std::int32_t room() const = 0;

    struct Element {
        std::int32_t value;
        std::int32_t slot;
    };
    std::int32_t capacity;
    std::deque<Element> elements;
    std::vector<std::int32_t> slots;
    std::vector<bool> written;
    std::int32_t puts = 0; // accepted
    std::int32_t gets = 0; // accepted
    std::int32_t lastSlot = -1;
};

// The model of the design named `name`, or null for a name without one.
std::unique_ptr<DesignModel> modelOf(std::string_view name, std::int32_t capacity);

// Drives a design, through the DesignTrace that shows it, and its model side
// by side, and compares them after every operation: each put's and get's
// result, value and slot, the design's fields, every slot of the row (its
// value and whether it is held, removed or never written), and for a print
// the report, as the design's print writes it on the console and as its
// event says it.
class DesignModelCheck {
public:
    enum class Operation { Put, Get, Print };

    DesignModelCheck(const ringqueue::Design& design, std::int32_t capacity);

    // Applies one operation to both and returns the first difference. A put
    // offers a value that no earlier put of this check offered.
    Mismatch apply(Operation operation);

    // The operations applied so far, readable, for failure messages.
    [[nodiscard]] const std::string& history() const { return steps; }

private:
    Mismatch applyPut();
    Mismatch applyGet();
    Mismatch applyPrint();
    [[nodiscard]] Mismatch compareRow(const ringqueue::TraceRow& row) const;
    [[nodiscard]] std::string expectedReport() const;

    // Everything the design writes to the console, taken after each step.
    ConsoleCapture console;
    ringqueue::DesignTrace trace;
    std::unique_ptr<DesignModel> model;
    std::int32_t nextValue = 1;
    std::string steps;
};
