// What the benchmarks of the kit's drawing share: a device on an offscreen window, and two ways of drawing timed in
// turns, once each in every iteration, so that whatever else the machine is doing falls on both alike.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <utility>

#include "platform/kit/device.h"
#include "platform/kit/gl/gl_device.h"
#include "platform/window/window.h"

namespace bench {

/// The window that the kit's device draws into, made current; null, with the benchmark skipped, where none can be
/// made. The device goes with the benchmark's SetDevice(nullptr) at its end, before the window.
inline std::unique_ptr<platform::CWindow> OpenOffscreenDevice(benchmark::State& state, int width, int height) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    std::string error;
    auto window = platform::CWindow::Create("bench", "bench", {width, height}, error);
    kit::SetDevice(window ? kit::gl::CreateDevice(*window, error) : nullptr);
    if (!kit::GetDevice()) {
        state.SkipWithError(error.c_str());
        return nullptr;
    }
    return window;
}

/// Times `first` and `second` in turns, in that order in every iteration, each returning its own time; reports the mean
/// of each under its name and hands back their totals.
template <class First, class Second>
std::pair<double, double> TimeInTurns(benchmark::State& state, const char* firstName, const First& first,
                                      const char* secondName, const Second& second) {
    double firstTime = 0, secondTime = 0;
    for (auto _ : state) {
        firstTime += first();
        secondTime += second();
    }
    state.counters[firstName] = {firstTime, benchmark::Counter::kAvgIterations};
    state.counters[secondName] = {secondTime, benchmark::Counter::kAvgIterations};
    return {firstTime, secondTime};
}

}  // namespace bench
