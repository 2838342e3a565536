/// Everything that happens travels as an Event: queued on the event manager, or handed straight to a receiver.
#pragma once

#include <cstdint>
#include <string_view>

#include "engine/core/container/sequence.h"
#include "engine/core/event/event_types.h"
#include "engine/core/object/object.h"

namespace ormo {

/// Copied by value; a copy shares the two objects.
struct Event {
    uint32_t eventClass = CLASS_UNKNOWN;
    uint32_t eventType = 0;
    float value = 0;
    uint32_t deviceID = 0;   ///< The identity of the producer.
    uint32_t elementID = 0;  ///< Key, button or axis number.
    uint32_t timestamp = 0;  ///< Milliseconds since the main loop started, set on posting.
    OrmoPtr<IObject> object1;
    OrmoPtr<IObject> object2;
    uint32_t word1 = 0;
    uint32_t word2 = 0;

    [[nodiscard]] bool Is(uint32_t classId, uint32_t typeId) const {
        return eventClass == classId && eventType == typeId;
    }
};

using CEventSeq = CStructSeqImpl<Event>;

/// A receiver's answers.
constexpr int32_t kEventPassed = 0;
constexpr int32_t kEventConsumed = 1;  ///< The event manager offers the event to nobody else.

class IEventReceiver : public virtual IObject {
public:
    virtual int32_t OnEvent(const Event& event) = 0;
};

/// Lets an object listen without being kept alive by what it listens to: register the proxy in its place.
/// Once the target is gone the proxy passes every event on.
template <class T>
class CEventReceiverProxy : public virtual IEventReceiver {
public:
    using Handler = int32_t (T::*)(const Event&);

    explicit CEventReceiverProxy(T* target, Handler handler = &T::OnEvent) : m_target(target), m_handler(handler) {}

    int32_t OnEvent(const Event& event) override {
        const OrmoPtr<T> target = m_target.Lock();
        return target ? (target.Get()->*m_handler)(event) : kEventPassed;
    }

private:
    OrmoWeakPtr<T> m_target;
    Handler m_handler;
};

/// A producer of events, which the event manager polls before each read of its queue.
class IEventSource : public virtual IObject {
public:
    virtual uint32_t GetSourceId() const = 0;
    virtual uint32_t GetEventClass() const = 0;
    virtual std::string_view GetName() const = 0;
    virtual void SetEnabled(bool enabled) = 0;
    [[nodiscard]] virtual bool IsEnabled() const = 0;
    virtual void SetDeviceID(uint32_t id) = 0;
    virtual uint32_t GetDeviceID() const = 0;
    /// Posts what was gathered since the last poll and answers how many events that was.
    virtual uint32_t Poll() = 0;
};

}  // namespace ormo
