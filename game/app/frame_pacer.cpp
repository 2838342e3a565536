/*
 * Holds a frame back until its share of time has passed, then averages the frame rate over spans
 * of just over a second. Both compare stopwatch readings across calls, so `EndFrame` needs the
 * same stopwatch each time.
 */
#include "game/app/frame_pacer.h"

#include <algorithm>

#include "engine/core/event/timer.h"
#include "engine/core/io/text.h"
#include "platform/os/clock.h"

namespace zb_skateboarding {
namespace {

// At a cap of 50, the wait ends once 19 ms of the 20 have passed, since one more sleep could
// overshoot.
constexpr double kSlackSeconds = 0.001;

}  // namespace

void CFramePacer::SetTargetRate(float framesPerSecond) {
    m_targetRate = std::clamp(framesPerSecond, 0.0f, kFullRate);
}

bool CFramePacer::EndFrame(ormo::IStopwatch& stopwatch) {
    double now = stopwatch.GetElapsed();
    if (Caps()) {
        // Whole milliseconds rather than a spin, since a recorded run stores every reading of the clock.
        for (; 1 / m_targetRate > now - m_previousFrameEnd + kSlackSeconds; now = stopwatch.GetElapsed())
            platform::Sleep(1);
    }
    m_previousFrameEnd = now;

    ++m_framesMeasured;
    if (now - m_measuringStart <= 1) return false;
    const double rate = m_framesMeasured / (now - m_measuringStart);
    m_text = ormo::Format("%.2ffps (%.2fms)", rate, 1000 / rate);
    m_measuringStart = now;
    m_framesMeasured = 0;
    return true;
}

}  // namespace zb_skateboarding
