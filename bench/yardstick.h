// What the benchmark's comparisons share. Our code and its yardsticks take turns on the same work, once each in every
// iteration, so that whatever else the machine is doing falls on all of them alike; the best time of each is kept.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <initializer_list>
#include <limits>
#include <string>
#include <utility>
#include <vector>

namespace bench {

template <class Work>
double Seconds(const Work& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    benchmark::ClobberMemory();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

/// A library's way of doing the same work, under the short name that its counter takes.
using Yardstick = std::pair<const char*, std::function<void()>>;

/// Reports our best time over each yardstick's as `vs_<name>`, and over the best of them as `ratio`. The benchmark's
/// own time is ours; `seconds` gives it per unit of the counter `per` (when named), in nanoseconds.
template <class Ours>
void Compare(benchmark::State& state, const Ours& ours, std::initializer_list<Yardstick> yardsticks,
             const char* per = nullptr, double units = 1) {
    constexpr double kNever = std::numeric_limits<double>::max();
    double ourBest = kNever;
    std::vector<double> best(yardsticks.size(), kNever);
    for (auto _ : state) {
        const double seconds = Seconds(ours);
        state.SetIterationTime(seconds);
        ourBest = std::min(ourBest, seconds);
        auto slot = best.begin();
        for (const auto& [name, work] : yardsticks) {
            *slot = std::min(*slot, Seconds(work));
            ++slot;
        }
    }
    auto slot = best.begin();
    for (const auto& [name, work] : yardsticks) state.counters[std::string("vs_") + name] = ourBest / *slot++;
    state.counters["ratio"] = ourBest / *std::ranges::min_element(best);
    if (per) state.counters[std::string("ns_per_") + per] = ourBest / units * 1e9;
}

}  // namespace bench
