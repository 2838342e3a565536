/*
 * Turns the frame time given to a timer into tick events, and measures time with stopwatches that
 * either sum frame time or read the clock on demand. An update sends its ticks before it tests for
 * the end, so a timer's last update still ticks before TIMER_DONE.
 */
#include "engine/core/event/timer.h"

#include <utility>

#include "engine/core/event/time_source.h"

namespace ormo {

void SendTimerEvent(const ITimer& timer, TimerEventType type, double value) {
    if (const auto receiver = timer.GetReceiver()) {
        receiver->OnEvent({CLASS_TIMER, type, static_cast<float>(value), timer.GetIdentity()});
    }
}

void CTimer::Update(double seconds) {
    if (!m_bEnabled) return;
    if (m_dRate > 0) {
        m_dAccumulated += seconds;
        SendDueTicks();
    } else {
        m_dAccumulated = 0;
        SendTimerEvent(*this, TIMER_TICK, seconds);
    }
    m_dElapsed += seconds;
    if (IsDone()) {
        // Cuts off the overshoot: with a duration of 1, updates of 0.4 reach 1.2 at the third,
        // kept as 1.
        m_dElapsed = m_dDuration;
        m_bEnabled = false;
        SendTimerEvent(*this, TIMER_DONE);
    }
}

// Time is taken off before its tick goes out, because the receiver may run the main loop and so update this timer
// again.
void CTimer::SendDueTicks() {
    constexpr double kStallPeriods = 10;
    // Rounded to float as the event's value is, so a tick reports exactly the period taken off.
    const double period = static_cast<float>(1 / m_dRate);
    if (!m_bCatchUp) {
        if (m_dAccumulated >= period) SendTimerEvent(*this, TIMER_TICK, std::exchange(m_dAccumulated, 0));
    } else if (m_dAccumulated >= kStallPeriods * period) {
        m_dAccumulated = period;
        SendTimerEvent(*this, TIMER_TICK, period);
    } else {
        while (m_dAccumulated >= period) {
            // At 10 ticks per second, 0.35 saved seconds give three ticks and leave about 0.05 for
            // later updates.
            m_dAccumulated -= period;
            SendTimerEvent(*this, TIMER_TICK, period);
        }
    }
}

double CStopwatch::GetElapsed() {
    CollectRealTime();
    return m_dElapsed;
}

void CStopwatch::Pause(bool paused) {
    if (paused) {
        // Must come before the flag changes, since a stopped stopwatch collects nothing.
        CollectRealTime();
    } else if (!m_bRunning && m_eMode == kStopwatchRealTime) {
        m_uStartMs = GetTimeMs();
    }
    m_bRunning = !paused;
}

void CStopwatch::Start() {
    if (m_bRunning) return;
    m_dElapsed = 0;
    Pause(false);
}

void CStopwatch::Stop() {
    if (!m_bRunning) return;
    m_bRunning = false;
    m_dElapsed = 0;
}

void CStopwatch::Advance(double seconds) {
    if (m_bRunning && m_eMode == kStopwatchFrameTime) m_dElapsed += seconds;
}

void CStopwatch::CollectRealTime() {
    if (!m_bRunning || m_eMode != kStopwatchRealTime) return;
    const uint32_t now = GetTimeMs();
    // The new reading becomes the next start, so no stretch counts twice: from 1000, readings of
    // 1500 and 1800 add 0.5 and 0.3.
    m_dElapsed += GetTimeSeconds(std::exchange(m_uStartMs, now), now);
}

}  // namespace ormo
