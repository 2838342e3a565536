// Run records, as a playback reads them before it starts.
#include "engine/core/event/event_manager.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Start();
    const std::string path = fuzz::WriteFile("input.edp", fuzz::Bytes(data, size));
    const auto events = ormo::GetSystemPtr<ormo::CEventManager>();
    if (events->SetMode(ormo::kEventModePlayback, path)) {
        // Back from playback to the mode we started in; only the reading of the record is fuzzed.
        (void)events->SetMode(ormo::kEventModeNormal);
    }
    return 0;
}
