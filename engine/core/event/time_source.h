/// The engine's one clock, in milliseconds, for the main thread. A run record logs its readings and a playback hands
/// them out again, so whatever affects play must take its time from here, and take it equally often in both.
#pragma once

#include <cstdint>

namespace ormo {

/// What stands between the engine and the real clock while a run is recorded or played back.
class ITimeRecorder {
public:
    /// The reading to hand out when the real clock reads `realMs`.
    virtual uint32_t OnReading(uint32_t realMs, bool record) = 0;

protected:
    ~ITimeRecorder() = default;
};

/// Borrowed; null returns to the real clock.
void SetTimeRecorder(ITimeRecorder* recorder);

/// A reading. Without `record` it is left out of a run record: for readings that a playback won't take.
uint32_t GetTimeMsEx(bool record);
uint32_t GetTimeMs();

/// The seconds from one reading to a later one; right across the clock's wrap, too.
constexpr float GetTimeSeconds(uint32_t fromMs, uint32_t toMs) {
    return static_cast<float>(toMs - fromMs) * 0.001f;
}

}  // namespace ormo
