/*
 * Keeps at most one receiver registered: Register cancels the earlier one first.
 */
#include "engine/core/event/event_subscription.h"

#include "engine/core/event/event_manager.h"

namespace ormo {

void CEventSubscription::Register(EventClassList classes, OrmoPtr<IEventReceiver> receiver, int32_t priority) {
    Cancel();
    m_manager = GetSystemPtr<CEventManager>();
    if (!m_manager || !receiver) return;
    m_receiver = std::move(receiver);
    // The receiver is held only once a manager is there, so Cancel can use the manager without
    // testing it.
    m_manager->RegisterReceiverWithPriority(classes, m_receiver, priority);
}

void CEventSubscription::Cancel() {
    if (m_receiver) m_manager->UnregisterReceiver(m_receiver);
    m_receiver.Reset();
    m_manager.Reset();
}

}  // namespace ormo
