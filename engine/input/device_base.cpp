#include "engine/input/device_base.h"

#include "engine/core/event/event_manager.h"
#include "platform/os/contract.h"

namespace ormo {

bool CInputDevice::AttachTo(IEventManager* eventManager) {
    m_eventManager = eventManager;
    return eventManager != nullptr;
}

bool CInputDevice::IsPlayingBack() const {
    return m_eventManager->GetMode() == kEventModePlayback;
}

Event CInputDevice::MakeEvent(InputEventType type, uint32_t element, float value) const {
    Event event;
    event.eventClass = m_eClass;
    event.eventType = type;
    event.value = value;
    event.deviceID = GetIdentity();
    event.elementID = element;
    return event;
}

Event CInputDevice::MakeButtonEvent(uint32_t button, bool down) const {
    return MakeEvent(down ? IEVENT_BUTTON_DOWN : IEVENT_BUTTON_UP, button, down ? 1.0f : 0.0f);
}

void CInputDevice::Post(const Event& event) const {
    m_eventManager->PostEvent(event, /*live=*/true);
}

CBufferedInputDevice::CBufferedInputDevice(EventClass eventClass, uint32_t flags)
    : CInputDevice(eventClass), m_uiFlags(flags) {
    m_buffer.reserve(kBufferSize);
}

void CBufferedInputDevice::QueueEvent(const Event& event) {
    if (!IsEnabled() || IsPlayingBack()) return;
    const std::lock_guard lock(m_mutex);
    if (m_buffer.size() < kBufferSize) m_buffer.push_back(event);
}

uint32_t CBufferedInputDevice::Poll() {
    ORMO_CHECK_MSG(IsAttached(), "%.*s is not attached", static_cast<int>(GetName().size()), GetName().data());
    if (IsPlayingBack()) return 0;
    const std::lock_guard lock(m_mutex);
    for (const Event& event : m_buffer) Post(event);
    const auto count = uint32_t(m_buffer.size());
    m_buffer.clear();
    return count;
}

}  // namespace ormo
