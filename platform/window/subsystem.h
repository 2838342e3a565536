/// Keeps a part of the windowing library running. Main thread only.
#pragma once

#include <cstdint>

namespace platform {

/// Parts are counted, so any number of these can overlap.
class CSubsystem {
public:
    enum Part { kVideo, kGamepads };

    explicit CSubsystem(Part part);
    CSubsystem(const CSubsystem&) = delete;
    CSubsystem& operator=(const CSubsystem&) = delete;
    ~CSubsystem();

    bool IsRunning() const { return m_flags != 0; }

private:
    uint32_t m_flags = 0;
};

/// True when windows exist only in memory, where nobody can see or focus them.
bool IsHeadless();

}  // namespace platform
