/*
 * Reads and waits on the monotonic clock, either the system's or the one that SetClock stored, and
 * splits epoch seconds into calendar parts. GetMilliseconds goes through GetNanoseconds, so a
 * replacement reaches it too.
 */
#include "platform/os/clock.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <ctime>
#include <thread>

namespace platform {
namespace {

constexpr uint64_t kNanosecondsPerMillisecond = 1'000'000;

constinit std::atomic<IClock*> g_replacement = nullptr;

CalendarTime ToCalendar(int64_t epochSeconds, std::tm* (*split)(const std::time_t*, std::tm*)) {
    constexpr int kFirstYear = 1900;
    const std::time_t time = epochSeconds;
    std::tm parts{};
    // A time that can't be split gives all zeros; month 0 tells it from a real date.
    if (!split(&time, &parts)) return {};
    return {parts.tm_year + kFirstYear, parts.tm_mon + 1, parts.tm_mday, parts.tm_hour, parts.tm_min, parts.tm_sec};
}

}  // namespace

void SetClock(IClock* clock) {
    g_replacement = clock;
}

uint64_t GetNanoseconds() {
    // Loaded once, so that another thread's SetClock can't fall between the test and the call.
    if (IClock* clock = g_replacement) return clock->GetNanoseconds();
    const std::chrono::nanoseconds now = std::chrono::steady_clock::now().time_since_epoch();
    return static_cast<uint64_t>(now.count());
}

uint32_t GetMilliseconds() {
    // The cast keeps the low 32 bits: 4294967296 ms becomes 0, then 1.
    return std::max(static_cast<uint32_t>(GetNanoseconds() / kNanosecondsPerMillisecond), 1u);
}

void Sleep(uint32_t milliseconds) {
    if (IClock* clock = g_replacement) {
        clock->Sleep(milliseconds);
        return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

int64_t GetEpochSeconds() {
    return std::time(nullptr);
}

CalendarTime ToLocalTime(int64_t epochSeconds) {
    return ToCalendar(epochSeconds, localtime_r);
}

CalendarTime ToUniversalTime(int64_t epochSeconds) {
    return ToCalendar(epochSeconds, gmtime_r);
}

CalendarTime GetLocalTime() {
    return ToLocalTime(GetEpochSeconds());
}

}  // namespace platform
