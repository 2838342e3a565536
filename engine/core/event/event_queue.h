/// Events in the order of their timestamps, and of their arrival among equals.
/// Pushing and popping take logarithmic time and allocate only while the queue outgrows its storage.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/event/event.h"

namespace ormo {

struct QueuedEvent {
    Event event;
    bool live = false;  ///< Device input.
    uint64_t arrival = 0;
};

class CEventQueue {
public:
    void Push(Event event, bool live);
    /// The earliest event, unless its timestamp lies after `nowMs`.
    std::optional<QueuedEvent> PopDue(uint32_t nowMs);
    void Clear();

private:
    std::vector<QueuedEvent> m_heap;
    uint64_t m_uArrivals = 0;
};

}  // namespace ormo
