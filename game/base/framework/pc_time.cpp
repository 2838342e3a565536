/*
 * Reads the platform's clocks, and measures the stopwatch's spans from their ticks.
 */
#include "game/base/framework/pc_time.h"

#include "platform/os/clock.h"

namespace sbcore {

uint64_t CPCTime::GetTicks() const {
    return platform::GetNanoseconds();
}

uint64_t CPCTime::GetFrequency() const {
    return 1'000'000'000;
}

int64_t CPCTime::GetTimeOfDay() const {
    return platform::GetEpochSeconds();
}

Date CPCTime::GetDate() const {
    const platform::CalendarTime now = platform::ToLocalTime(GetTimeOfDay());
    // 2024 is stored as 124; a byte reaches 2155.
    return {static_cast<uint8_t>(now.month), static_cast<uint8_t>(now.day), static_cast<uint8_t>(now.year - 1900)};
}

const CPCTime& GetPCTime() {
    static const CPCTime time;
    return time;
}

float CSBStopwatch::GetElapsedMs() const {
    if (!m_startTicks) return 0;
    // Subtracting whole ticks first keeps short spans exact: 1,500,000 ticks give 1.5 ms.
    const auto ticks = static_cast<double>(GetPCTime().GetTicks() - *m_startTicks);
    return static_cast<float>(ticks * 1000 / static_cast<double>(GetPCTime().GetFrequency()));
}

float CSBStopwatch::Stop() {
    // Read before Clear, after which the answer would be 0.
    const float elapsed = GetElapsedMs();
    Clear();
    return elapsed;
}

}  // namespace sbcore
