#include "game/app/diagnostics/time_demo.h"

#include <string>
#include <tuple>

#include "engine/core/io/byte_reader.h"
#include "engine/core/io/text.h"
#include "game/app/skateboarding_app.h"
#include "game/base/diagnostics/fatal_error.h"
#include "game/skater/camera/game_camera.h"
#include "platform/os/file_system.h"

namespace zb_skateboarding {
namespace {

constexpr int kFirstMeasuredFrame = 5;
constexpr size_t kReportedIntervals = 98;

}  // namespace

void CTimeDemo::RemoveEarlierReport() {
    // Where none was, or something else stands in its place, writing the report says what is wrong.
    std::ignore = platform::RemoveFileNamed(kReportName);
}

bool CTimeDemo::BeginFrame() {
    if (++m_frame == kLastFrame) {
        WriteReport();
        return false;
    }
    if (m_frame == kFirstMeasuredFrame) {
        for (CCamera* camera : App().GetLevelInPlay().cameras) {
            if (camera) camera->ChangeState(kCameraRevolve);
        }
    }
    if (m_frame >= kFirstMeasuredFrame) m_samples.push_back(App().GetGameTime());
    return true;
}

void CTimeDemo::WriteReport() const {
    std::string report = Format("%lf\n", (m_samples[kReportedIntervals] - m_samples[0]) / kReportedIntervals);
    for (size_t i = 0; i < kReportedIntervals; ++i) report += Format("%lf\n", m_samples[i + 1] - m_samples[i]);
    // A script that finds no report must not be told that the demo ran.
    if (std::string why; !platform::ReplaceFile(kReportName, AsBytes(report), &why))
        FatalError("Cannot write %s: %s.", kReportName, why.c_str());
}

}  // namespace zb_skateboarding
