// What the benchmarks of the kit's drawing share: a device on an offscreen window, and two ways of drawing timed in
// turns, once each in every iteration, so that whatever else the machine is doing falls on both alike.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "platform/kit/device.h"
#include "platform/kit/gl/gl_device.h"
#include "platform/window/window.h"

namespace bench {

/// The kit's device on an offscreen window, for as long as this lives. Made first in a benchmark, it goes last, after
/// what was drawn with it, and the device goes before its window, on every way out.
class COffscreenDevice {
public:
    /// Skips the benchmark where no device can be made.
    COffscreenDevice(benchmark::State& state, int width, int height) {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        std::string error;
        m_window = platform::CWindow::Create("bench", "bench", {width, height}, error);
        kit::SetDevice(m_window ? kit::gl::CreateDevice(*m_window, error) : nullptr);
        if (!kit::GetDevice()) state.SkipWithError(error.c_str());
    }
    ~COffscreenDevice() { kit::SetDevice(nullptr); }
    COffscreenDevice(const COffscreenDevice&) = delete;
    COffscreenDevice& operator=(const COffscreenDevice&) = delete;

    explicit operator bool() const { return kit::GetDevice() != nullptr; }

private:
    std::unique_ptr<platform::CWindow> m_window;
};

/// One way of drawing, under the name that its counter takes; `time()` draws once and returns what that took.
template <class Time>
struct Way {
    const char* name;
    Time time;
};
template <class Time>
Way(const char*, Time) -> Way<Time>;

/// Which total the counter `ratio` puts over the other.
enum class Ratio { kFirstOverSecond, kSecondOverFirst };

/// Times `first` and `second` in turns, in that order in every iteration, and reports the mean of each under its name
/// and their totals' ratio.
template <class First, class Second>
void TimeInTurns(benchmark::State& state, const Way<First>& first, const Way<Second>& second, Ratio ratio) {
    double firstTime = 0, secondTime = 0;
    for (auto _ : state) {
        firstTime += first.time();
        secondTime += second.time();
    }
    state.counters[first.name] = {firstTime, benchmark::Counter::kAvgIterations};
    state.counters[second.name] = {secondTime, benchmark::Counter::kAvgIterations};
    state.counters["ratio"] = ratio == Ratio::kFirstOverSecond ? firstTime / secondTime : secondTime / firstTime;
}

}  // namespace bench
