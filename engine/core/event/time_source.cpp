/*
 * Passes each reading through the installed recorder, if there is one. The real clock is read
 * either way, and the recorder decides what the caller gets.
 */
#include "engine/core/event/time_source.h"

#include "platform/os/clock.h"
#include "platform/os/contract.h"

namespace ormo {
namespace {

constinit ITimeRecorder* g_recorder = nullptr;

}  // namespace

void SetTimeRecorder(ITimeRecorder* recorder) {
    g_recorder = recorder;
}

uint32_t GetTimeMsEx(bool record) {
    ORMO_CHECK_MAIN_THREAD();
    const uint32_t realMs = platform::GetMilliseconds();
    return g_recorder ? g_recorder->OnReading(realMs, record) : realMs;
}

uint32_t GetTimeMs() {
    return GetTimeMsEx(true);
}

}  // namespace ormo
