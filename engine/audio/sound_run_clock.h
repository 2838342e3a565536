/// Where a sound is in a run that is recorded or played back. Such a run must repeat, and the audio device's clock
/// doesn't; so there a sound is taken to play at the pace of the event manager's frame time, from the moment that it
/// starts. In normal running the clock stays idle and the device has the say.
#pragma once

#include "engine/core/event/timer.h"

namespace ormo {

class CEventManager;

class CSoundRunClock {
public:
    CSoundRunClock() = default;
    CSoundRunClock(const CSoundRunClock&) = delete;
    CSoundRunClock& operator=(const CSoundRunClock&) = delete;
    ~CSoundRunClock();

    /// From `seconds` into the sound; idle unless a run is recorded or played back.
    void Start(double seconds);
    /// As if the sound had come to its end, until it starts again.
    void End();
    void SetPaused(bool paused);
    /// Goes on from `seconds` into the sound.
    void MoveTo(double seconds);

    [[nodiscard]] bool IsActive() const { return m_pStopwatch != nullptr; }
    [[nodiscard]] bool IsEnded() const { return m_bEnded; }
    [[nodiscard]] bool IsPaused() const { return m_bPaused; }
    /// Seconds into the sound, which plays at `speed` times its own pace.
    double GetPosition(double speed) const;

private:
    void Release();

    OrmoWeakPtr<CEventManager> m_pEvents;
    OrmoPtr<IStopwatch> m_pStopwatch;
    double m_dStart = 0;
    bool m_bPaused = false;
    bool m_bEnded = false;
};

}  // namespace ormo
