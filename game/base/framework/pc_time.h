/// The framework's clock and stopwatch. They run in real time, whatever the game's clock does.
#pragma once

#include <cstdint>
#include <optional>

namespace sbcore {

struct Date {
    uint8_t month;  ///< 1 to 12.
    uint8_t day;
    uint8_t year;  ///< Since 1900.
};

class CTime {
public:
    virtual ~CTime() = default;

    /// Never runs backwards.
    virtual uint64_t GetTicks() const = 0;
    /// Ticks per second.
    virtual uint64_t GetFrequency() const = 0;
    /// Seconds since 1970.
    virtual int64_t GetTimeOfDay() const = 0;
    /// Local.
    virtual Date GetDate() const = 0;
};

class CPCTime : public CTime {
public:
    uint64_t GetTicks() const override;
    uint64_t GetFrequency() const override;
    int64_t GetTimeOfDay() const override;
    Date GetDate() const override;
};

const CPCTime& GetPCTime();

class CSBStopwatch {
public:
    void Start() { m_startTicks = GetPCTime().GetTicks(); }
    [[nodiscard]] bool IsRunning() const { return m_startTicks.has_value(); }
    /// 0 while it is not running.
    float GetElapsedMs() const;
    /// Answers the elapsed milliseconds.
    float Stop();
    void Clear() { m_startTicks.reset(); }

private:
    std::optional<uint64_t> m_startTicks;
};

}  // namespace sbcore
