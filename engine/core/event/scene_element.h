/// The base of everything that runs in time: a timeline, the running and paused flags, and listeners that hear of
/// their changes as CLASS_SCENE events. Subclasses give advancing and rendering their meaning.
#pragma once

#include <cstdint>

#include "engine/core/container/safe_list.h"
#include "engine/core/event/event.h"

namespace ormo {

/// The loop count that never ends; any other is the number of runs.
constexpr uint32_t kLoopForever = 0;

class ISceneElement : public virtual IEventReceiver {
public:
    virtual void SetRate(float rate) = 0;
    virtual float GetRate() const = 0;
    virtual void SetTime(float seconds) = 0;
    virtual float GetTime() const = 0;
    virtual float GetDuration() const = 0;
    virtual void SetLoopCount(uint32_t count) = 0;
    virtual uint32_t GetLoopCount() const = 0;
    /// Acts only while running.
    virtual void SetPaused(bool paused) = 0;
    [[nodiscard]] virtual bool IsPaused() const = 0;

    /// Holds a reference to the listener, and each listener once.
    virtual void AddListener(IEventReceiver* listener) = 0;
    virtual void RemoveListener(IEventReceiver* listener) = 0;

    /// Starts at time 0; nothing when already running.
    virtual void Run() = 0;
    virtual void Stop() = 0;
    virtual void Advance(float seconds) = 0;
    /// Every listener gets the event at once, whatever the earlier ones answer.
    virtual void SendToListeners(const Event& event) = 0;
    [[nodiscard]] virtual bool IsRunning() const = 0;
};

class CSceneElement : public virtual ISceneElement {
public:
    int32_t OnEvent(const Event& event) override;
    void SetRate(float rate) override;
    float GetRate() const override;
    void SetTime(float seconds) override;
    float GetTime() const override;
    float GetDuration() const override;
    void SetLoopCount(uint32_t count) override;
    uint32_t GetLoopCount() const override;
    void SetPaused(bool paused) override;
    [[nodiscard]] bool IsPaused() const override;
    void AddListener(IEventReceiver* listener) override;
    void RemoveListener(IEventReceiver* listener) override;
    void Run() override;
    void Stop() override;
    /// Adds the time as it is: the rate and the duration are the subclass's business.
    void Advance(float seconds) override;
    void SendToListeners(const Event& event) override;
    [[nodiscard]] bool IsRunning() const override;

protected:
    CSceneElement();
    ~CSceneElement() override;

    void SendSceneEvent(SceneEventType type, float value = 0);

    CSafeList<OrmoPtr<IEventReceiver>> m_listeners;
    bool m_bRunning = false;
    bool m_bPaused = false;
    float m_fTime = 0;
    float m_fRate = 1;
    uint32_t m_uLoopCount = 1;
};

}  // namespace ormo
