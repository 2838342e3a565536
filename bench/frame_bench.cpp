// What a frame's update costs beside the whole frame, with the skater riding through the tutorial park.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>

#include "engine/core/event/event_manager.h"
#include "engine/input/input_device.h"
#include "game/app/game_main.h"
#include "game/app/skateboarding_app.h"
#include "game/app/state/game_state.h"
#include "game/base/util/game_util.h"

namespace zb_skateboarding {
namespace {

// The clock stops only after the events are dispatched, so handling what `work` posted counts
// towards its own time.
template <class Work>
double TimeInMilliseconds(Work work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    App().GetEventManager()->DispatchEvents();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

void UpdateAgainstWholeFrame(benchmark::State& state) {
    // The drivers must be chosen before the game starts; the final 0 keeps a value that the
    // environment already has.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    std::filesystem::current_path(std::filesystem::read_symlink("/proc/self/exe").parent_path());
    StartGame("/WINDOWED /NOMENUS /NOINTRO /SCREENRES=1");
    // Posted once, ahead of the loop, with no matching release here.
    App().GetEventManager()->PostEvent(MakeEngineEvent(CLASS_KEYBOARD, IEVENT_BUTTON_DOWN, kKeyUp, 1));

    double updateTime = 0, frameTime = 0;
    for (auto _ : state) {
        updateTime += TimeInMilliseconds([] { CAppStateGame::Advance(kFrameTimeStep); });
        // The qualified name calls the base class's `Update` itself, passing over any override.
        frameTime += TimeInMilliseconds([] { App().IStateMachine::Update(kFrameTimeStep); });
    }
    // The totals are divided by the iterations: 600 ms over 300 of them shows as 2. The ratio
    // needs no such division, as both totals cover the same iterations.
    state.counters["update_ms"] = {updateTime, benchmark::Counter::kAvgIterations};
    state.counters["frame_ms"] = {frameTime, benchmark::Counter::kAvgIterations};
    state.counters["ratio"] = updateTime / frameTime;
    ShutdownGame();
}

BENCHMARK(UpdateAgainstWholeFrame)->Iterations(300)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zb_skateboarding
