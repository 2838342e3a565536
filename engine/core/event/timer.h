/// Timers turn frame time into ticks, and stopwatches measure it. The event manager makes and drives both.
#pragma once

#include <cstdint>

#include "engine/core/event/event.h"

namespace ormo {

/// Hands CLASS_TIMER events, with its identity as their device, straight to its receiver. Times are seconds.
class ITimer : public virtual IObject {
public:
    /// The frame time received while enabled. Never reset.
    virtual double GetElapsed() const = 0;
    /// Ticks per second; 0 ticks once per update.
    virtual void SetRate(double rate) = 0;
    virtual double GetRate() const = 0;
    /// After this long it disables itself and sends TIMER_DONE, but stays installed; 0 means never.
    virtual void SetDuration(double seconds) = 0;
    virtual double GetDuration() const = 0;
    virtual void SetEnabled(bool enabled) = 0;
    [[nodiscard]] virtual bool IsEnabled() const = 0;
    /// Holds a reference to the receiver, which may be null.
    virtual void SetReceiver(IEventReceiver* receiver) = 0;
    virtual OrmoPtr<IEventReceiver> GetReceiver() const = 0;
    virtual void Update(double seconds) = 0;
    [[nodiscard]] virtual bool IsDone() const = 0;

    /// On: one tick for each whole period, its value the period; a stall of ten periods or more is forgiven.
    /// Off, as at first: at most one tick per update, its value all the time since the last.
    virtual void SetCatchUp(bool catchUp) = 0;
    [[nodiscard]] virtual bool GetCatchUp() const = 0;
};

class CTimer : public virtual ITimer {
public:
    double GetElapsed() const override { return m_dElapsed; }
    void SetRate(double rate) override { m_dRate = rate; }
    double GetRate() const override { return m_dRate; }
    void SetDuration(double seconds) override { m_dDuration = seconds; }
    double GetDuration() const override { return m_dDuration; }
    void SetEnabled(bool enabled) override { m_bEnabled = enabled; }
    [[nodiscard]] bool IsEnabled() const override { return m_bEnabled; }
    void SetReceiver(IEventReceiver* receiver) override { m_pReceiver = receiver; }
    OrmoPtr<IEventReceiver> GetReceiver() const override { return m_pReceiver; }
    void Update(double seconds) override;
    [[nodiscard]] bool IsDone() const override { return m_dDuration > 0 && m_dDuration <= m_dElapsed; }
    void SetCatchUp(bool catchUp) override { m_bCatchUp = catchUp; }
    [[nodiscard]] bool GetCatchUp() const override { return m_bCatchUp; }

private:
    void SendDueTicks();

    double m_dElapsed = 0;
    double m_dRate = 0;
    double m_dDuration = 0;
    bool m_bEnabled = false;
    OrmoPtr<IEventReceiver> m_pReceiver;
    double m_dAccumulated = 0;  // frame time not yet turned into ticks
    bool m_bCatchUp = false;
};

/// Hands one of a timer's events to its receiver, if it has one.
void SendTimerEvent(const ITimer& timer, TimerEventType type, double value = 1);

enum StopwatchMode : int32_t {
    kStopwatchFrameTime,  ///< Counts the event manager's frame time, once added to it.
    kStopwatchRealTime,   ///< Reads the time source.
};

/// Stopped at first.
class IStopwatch : public virtual IObject {
public:
    virtual StopwatchMode GetMode() const = 0;
    /// Seconds.
    virtual double GetElapsed() = 0;
    /// Halts or goes on, keeping the elapsed time.
    virtual void Pause(bool paused) = 0;
    [[nodiscard]] virtual bool IsStopped() const = 0;
    /// From zero; nothing while running.
    virtual void Start() = 0;
    /// Back to zero; nothing unless running.
    virtual void Stop() = 0;
    virtual void Advance(double seconds) = 0;
};

class CStopwatch : public virtual IStopwatch {
public:
    explicit CStopwatch(StopwatchMode mode) : m_eMode(mode) {}

    StopwatchMode GetMode() const override { return m_eMode; }
    double GetElapsed() override;
    void Pause(bool paused) override;
    [[nodiscard]] bool IsStopped() const override { return !m_bRunning; }
    void Start() override;
    void Stop() override;
    void Advance(double seconds) override;

private:
    void CollectRealTime();

    bool m_bRunning = false;
    StopwatchMode m_eMode;
    double m_dElapsed = 0;
    uint32_t m_uStartMs = 0;  // the reading up to which real time has been collected
};

}  // namespace ormo
