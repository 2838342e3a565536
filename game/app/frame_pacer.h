/// The optional frame-rate cap, and the measuring of the frame rate.
#pragma once

#include <cstdint>
#include <string>

namespace ormo {
class IStopwatch;
}

namespace zb_skateboarding {

class CFramePacer {
public:
    /// At this rate, and at 0, nothing waits: the frame timer alone paces the game.
    static constexpr float kFullRate = 60;

    float GetTargetRate() const { return m_targetRate; }
    /// Kept within 0 and kFullRate.
    void SetTargetRate(float framesPerSecond);
    /// Whether `EndFrame` waits for the cap.
    [[nodiscard]] bool Caps() const { return m_targetRate >= 1 && m_targetRate <= kFullRate - 1; }

    /// Waits for the cap and counts the frame. True once a second, when the text has changed.
    [[nodiscard]] bool EndFrame(ormo::IStopwatch& stopwatch);
    const std::string& GetFrameRateText() const { return m_text; }

private:
    float m_targetRate = kFullRate;
    double m_previousFrameEnd = 0;
    double m_measuringStart = 0;
    uint32_t m_framesMeasured = 0;
    std::string m_text;
};

}  // namespace zb_skateboarding
