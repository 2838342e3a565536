#include "engine/core/event/event_queue.h"

#include <algorithm>
#include <tuple>

namespace ormo {
namespace {

constexpr auto kLeavesLater = [](const QueuedEvent& a, const QueuedEvent& b) {
    return std::tie(a.event.timestamp, a.arrival) > std::tie(b.event.timestamp, b.arrival);
};

}  // namespace

void CEventQueue::Push(Event event, bool live) {
    m_heap.push_back({std::move(event), live, m_uArrivals++});
    std::ranges::push_heap(m_heap, kLeavesLater);
}

std::optional<QueuedEvent> CEventQueue::PopDue(uint32_t nowMs) {
    if (m_heap.empty() || m_heap.front().event.timestamp > nowMs) return std::nullopt;
    std::ranges::pop_heap(m_heap, kLeavesLater);
    QueuedEvent earliest = std::move(m_heap.back());
    m_heap.pop_back();
    return earliest;
}

void CEventQueue::Clear() {
    // The events die outside the queue, since their objects may post more as they go.
    std::vector<QueuedEvent> dropped;
    dropped.swap(m_heap);
}

}  // namespace ormo
