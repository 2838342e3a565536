/// An object's registration for classes of events, which ends with this member. It doesn't keep the object alive.
#pragma once

#include "engine/core/event/ievent_manager.h"

namespace ormo {

class CEventSubscription {
public:
    CEventSubscription() = default;
    CEventSubscription(const CEventSubscription&) = delete;
    CEventSubscription& operator=(const CEventSubscription&) = delete;
    ~CEventSubscription() { Cancel(); }

    /// Replaces the earlier registration: `m_subscription.Subscribe({CLASS_MOUSE}, this, &CThing::OnMouse)`.
    template <class T>
    void Subscribe(EventClassList classes, T* target, typename CEventReceiverProxy<T>::Handler handler = &T::OnEvent,
                   int32_t priority = kDefaultReceiverPriority) {
        Register(classes, CreateObject<CEventReceiverProxy<T>>(target, handler), priority);
    }
    void Cancel();

    /// The registered proxy; null without a registration.
    IEventReceiver* GetReceiver() const { return m_receiver; }

private:
    void Register(EventClassList classes, OrmoPtr<IEventReceiver> receiver, int32_t priority);

    OrmoPtr<IEventManager> m_manager;
    OrmoPtr<IEventReceiver> m_receiver;
};

}  // namespace ormo
