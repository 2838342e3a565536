/// Receivers and sources for tests of anything that sends or takes events.
#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "engine/core/event/event_manager.h"

namespace test {

/// Keeps every event it gets, and then runs `react`.
class CEventProbe : public virtual ormo::IEventReceiver {
public:
    CEventProbe() { s_living.push_back(this); }
    ~CEventProbe() override { std::erase(s_living, this); }

    /// For the end of a test: a kept event often holds the very object that holds the probe.
    static void ForgetAllEvents() {
        std::vector<std::vector<ormo::Event>> forgotten;
        for (CEventProbe* probe : s_living) forgotten.push_back(std::exchange(probe->events, {}));
    }

    int32_t OnEvent(const ormo::Event& event) override {
        events.push_back(event);
        if (react) react(event);
        return answer;
    }

    /// The types of the events since the last call.
    std::vector<uint32_t> TakeTypes() {
        std::vector<uint32_t> types;
        for (const ormo::Event& event : std::exchange(events, {})) types.push_back(event.eventType);
        return types;
    }

    std::vector<ormo::Event> events;
    std::function<void(const ormo::Event&)> react;
    int32_t answer = ormo::kEventPassed;

private:
    static inline std::vector<CEventProbe*> s_living;
};

/// An input device that is a source of the event manager while it lives.
class CFakeDevice : public virtual ormo::IEventSource {
public:
    explicit CFakeDevice(uint32_t eventClass) : m_eventClass(eventClass) { m_manager->AddEventSource(this); }
    ~CFakeDevice() override { m_manager->RemoveEventSource(this); }

    /// The button goes down at the next poll.
    void Press(uint32_t button) { m_pressed.push_back(button); }

    uint32_t Poll() override {
        const std::vector<uint32_t> pressed = std::exchange(m_pressed, {});
        for (const uint32_t button : pressed) {
            m_manager->PostEvent({m_eventClass, ormo::IEVENT_BUTTON_DOWN, 1, GetIdentity(), button}, true);
        }
        return static_cast<uint32_t>(pressed.size());
    }
    uint32_t GetSourceId() const override { return 0; }
    uint32_t GetEventClass() const override { return m_eventClass; }
    std::string_view GetName() const override { return "Fake device"; }
    void SetEnabled(bool enabled) override { m_enabled = enabled; }
    bool IsEnabled() const override { return m_enabled; }
    void SetDeviceID(uint32_t id) override { m_deviceId = id; }
    uint32_t GetDeviceID() const override { return m_deviceId; }

private:
    const ormo::OrmoPtr<ormo::IEventManager> m_manager = ormo::GetSystemPtr<ormo::CEventManager>();
    const uint32_t m_eventClass;
    std::vector<uint32_t> m_pressed;
    bool m_enabled = true;
    uint32_t m_deviceId = 0;
};

}  // namespace test
