/// While one exists the engine's clock stands still, and moves only by `Advance` and by sleeping, which takes no time.
#pragma once

#include <atomic>
#include <cstdint>

#include "platform/os/clock.h"

namespace test {

class CManualClock final : public platform::IClock {
public:
    explicit CManualClock(uint64_t startMs = 1000) : m_milliseconds(startMs) { platform::SetClock(this); }
    ~CManualClock() override { platform::SetClock(nullptr); }

    void Advance(uint32_t milliseconds) { m_milliseconds += milliseconds; }

    uint64_t GetNanoseconds() override { return m_milliseconds * 1'000'000; }
    void Sleep(uint32_t milliseconds) override { Advance(milliseconds); }

private:
    std::atomic<uint64_t> m_milliseconds;
};

}  // namespace test
