/*
 * Measures a sound's position as a start offset plus the time on a stopwatch of the event manager.
 * Start decides whether there is a stopwatch; without one, pausing and moving do nothing. After
 * End both are ignored until the next Start.
 */
#include "engine/audio/sound_run_clock.h"

#include <utility>

#include "engine/core/event/event_manager.h"

namespace ormo {

CSoundRunClock::~CSoundRunClock() {
    Release();
}

void CSoundRunClock::Start(double seconds) {
    m_dStart = seconds;
    m_bPaused = false;
    m_bEnded = false;
    if (!m_pStopwatch) {
        const auto events = GetSystemPtr<CEventManager>();
        // Asked while there is no stopwatch; one that exists is used again by later starts.
        if (!events || events->GetMode() == kEventModeNormal) return;
        m_pStopwatch = events->CreateStopwatch(kStopwatchFrameTime);
        m_pEvents = events;
        events->AddStopwatch(m_pStopwatch);
    }
    m_pStopwatch->Stop();
    m_pStopwatch->Start();
}

void CSoundRunClock::End() {
    m_bEnded = true;
    if (m_pStopwatch) m_pStopwatch->Stop();
}

void CSoundRunClock::SetPaused(bool paused) {
    if (!m_pStopwatch || m_bEnded) return;
    m_bPaused = paused;
    m_pStopwatch->Pause(paused);
}

void CSoundRunClock::MoveTo(double seconds) {
    if (!m_pStopwatch || m_bEnded) return;
    m_dStart = seconds;
    // GetPosition adds the elapsed time to m_dStart, so that time must begin anew here. The
    // restart also sets the stopwatch running, hence the pause is put back afterwards.
    m_pStopwatch->Stop();
    m_pStopwatch->Start();
    m_pStopwatch->Pause(m_bPaused);
}

double CSoundRunClock::GetPosition(double speed) const {
    // Started at 2 seconds, after 3 elapsed at speed 1.5, this gives 2 + 3 * 1.5 = 6.5.
    return m_pStopwatch ? m_dStart + m_pStopwatch->GetElapsed() * speed : m_dStart;
}

void CSoundRunClock::Release() {
    const auto stopwatch = std::exchange(m_pStopwatch, nullptr);
    // The event manager may be gone before the sound, so it is held weakly and locked here.
    if (const auto events = m_pEvents.Lock(); events && stopwatch) events->RemoveStopwatch(stopwatch);
}

}  // namespace ormo
