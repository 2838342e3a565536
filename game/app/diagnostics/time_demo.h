/// The time demo: 105 frames at a fixed time step, with the cameras circling, whose real times go to "timedemo.txt".
#pragma once

#include <vector>

namespace zb_skateboarding {

class CTimeDemo {
public:
    static constexpr float kTimeStep = 1.0f / 12;
    /// Ticks per second, so that the frames follow as fast as the machine allows.
    static constexpr double kTimerRate = 600;
    static constexpr int kLastFrame = 105;
    static constexpr const char* kReportName = "timedemo.txt";

    /// A report left by an earlier demo goes as this one starts, so that one ended early leaves none.
    static void RemoveEarlierReport();

    /// Call it as each frame starts. False once the report has been written; a report that can't be is a fatal error.
    [[nodiscard]] bool BeginFrame();
    /// The frames begun so far.
    int GetFrame() const { return m_frame; }

private:
    void WriteReport() const;

    int m_frame = 0;
    std::vector<double> m_samples;
};

}  // namespace zb_skateboarding
