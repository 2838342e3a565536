/// Keeps a part of the windowing library running. Main thread only.
#pragma once

#include <cstdint>
#include <string>

namespace platform {

/// Parts are counted, so any number of these can overlap.
class CSubsystem {
public:
    enum Part { kVideo, kGamepads };

    explicit CSubsystem(Part part);
    CSubsystem(const CSubsystem&) = delete;
    CSubsystem& operator=(const CSubsystem&) = delete;
    ~CSubsystem();

    [[nodiscard]] bool IsRunning() const { return m_flags != 0; }
    /// Why the video part is not running, for the user: empty while it runs. A window only in memory is taken only
    /// where SDL_VIDEODRIVER asks for one, never as the fallback for a display that doesn't answer.
    const std::string& GetError() const { return m_error; }

private:
    uint32_t m_flags = 0;
    std::string m_error;
};

/// True when windows exist only in memory, where nobody can see or focus them.
[[nodiscard]] bool IsHeadless();

}  // namespace platform
