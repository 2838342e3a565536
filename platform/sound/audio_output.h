/// Asks for sound at the pace at which it is heard, on another thread, for as long as it lives.
/// Without an audio device it says so on stderr and keeps that pace in silence, so sounds still take their time and
/// end.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <thread>

#include "platform/sound/sound_source.h"

namespace platform {

class CAudioOutput {
public:
    using Fill = std::function<void(std::span<StereoFrame>)>;

    CAudioOutput(int framesPerSecond, Fill fill);
    CAudioOutput(const CAudioOutput&) = delete;
    CAudioOutput& operator=(const CAudioOutput&) = delete;
    ~CAudioOutput();

private:
    [[nodiscard]] bool OpenDevice(int framesPerSecond);
    void KeepTime(const std::stop_token& stop, int framesPerSecond) const;

    Fill m_fill;
    bool m_hasSubsystem = false;
    uint32_t m_device = 0;
    std::jthread m_timeKeeper;
};

}  // namespace platform
