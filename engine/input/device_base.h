/// What the input devices share. A device is polled, and a game pad enabled, only once its `Attach` has answered true.
#pragma once

#include <mutex>
#include <vector>

#include "engine/input/input_device.h"

namespace ormo {

class IEventManager;

class CInputDevice : public virtual IInputDeviceEventSource {
public:
    uint32_t GetSourceId() const override { return 0; }
    uint32_t GetEventClass() const override { return m_eClass; }
    void SetEnabled(bool enabled) override { m_bEnabled = enabled; }
    [[nodiscard]] bool IsEnabled() const override { return m_bEnabled; }

protected:
    explicit CInputDevice(EventClass eventClass) : m_eClass(eventClass) {}

    [[nodiscard]] bool AttachTo(IEventManager* eventManager);
    [[nodiscard]] bool IsAttached() const { return m_eventManager != nullptr; }
    /// Live input never mixes with played-back input.
    [[nodiscard]] bool IsPlayingBack() const;
    Event MakeEvent(InputEventType type, uint32_t element, float value) const;
    Event MakeButtonEvent(uint32_t button, bool down) const;
    void Post(const Event& event) const;

private:
    OrmoPtr<IEventManager> m_eventManager;
    EventClass m_eClass;
    bool m_bEnabled = false;
};

/// A device that is fed by the window, and keeps its events until it is polled.
class CBufferedInputDevice : public CInputDevice {
public:
    /// Events kept between two polls; later ones are lost.
    static constexpr size_t kBufferSize = 64;

    void SetDeviceID(uint32_t flags) override { m_uiFlags = flags; }
    uint32_t GetDeviceID() const override { return m_uiFlags; }
    uint32_t Poll() override;

protected:
    CBufferedInputDevice(EventClass eventClass, uint32_t flags);

    [[nodiscard]] bool HasFlag(uint32_t flag) const { return (m_uiFlags & flag) != 0; }
    /// Does nothing while the device is disabled.
    void QueueEvent(const Event& event);

private:
    std::mutex m_mutex;
    std::vector<Event> m_buffer;
    uint32_t m_uiFlags;
};

}  // namespace ormo
