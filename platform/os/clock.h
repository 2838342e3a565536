/// The monotonic clock, sleeping, and calendar time.
/// Tests replace the monotonic clock with `SetClock`; the calendar is always the real one.
#pragma once

#include <cstdint>

namespace platform {

/// A source of monotonic time that can also be waited on.
class IClock {
public:
    virtual ~IClock() = default;
    virtual uint64_t GetNanoseconds() = 0;
    virtual void Sleep(uint32_t milliseconds) = 0;
};

/// Routes the three functions below to `clock` (borrowed), or back to the system's clock for null.
void SetClock(IClock* clock);

/// Nanoseconds since an arbitrary moment.
uint64_t GetNanoseconds();

/// Milliseconds since an arbitrary moment. Wraps after 49 days and never reads 0, which marks the end of a run record.
uint32_t GetMilliseconds();

void Sleep(uint32_t milliseconds);

struct CalendarTime {
    int year = 0;   ///< In full, such as 2005.
    int month = 0;  ///< 1 to 12.
    int day = 0;    ///< 1 to 31.
    int hour = 0;
    int minute = 0;
    int second = 0;
};

/// Seconds since the start of 1970, UTC.
int64_t GetEpochSeconds();
CalendarTime ToLocalTime(int64_t epochSeconds);
CalendarTime ToUniversalTime(int64_t epochSeconds);
CalendarTime GetLocalTime();

}  // namespace platform
