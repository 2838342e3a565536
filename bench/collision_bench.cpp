// Sphere sweeps along one ride over rolling ground, in a world of 100,000 triangles and in one of 1,000.
// Reports `ratio`: the time in the large world over that in the small, the two taking turns.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>

#include "engine/collision/collision_mgr.h"
#include "tests/support/test_mesh.h"

namespace ormo {
namespace {

constexpr float kCellSize = 100;
constexpr float kRadius = 8;
constexpr int kSweeps = 2000;

float Ground(float x, float z) {
    return 20 * std::sin(x / 300) * std::cos(z / 400);
}

class CRide {
public:
    explicit CRide(int cells) {
        m_manager->SetWorld(CTestMesh().Terrain(cells, kCellSize, Ground).MakeWorld());
        m_manager->BuildWorldCollisionData();
        for (int step = 0; step <= kSweeps; ++step) {
            // A spiral within the small world, at about a skater's pace.
            const float distance = 1000 - 0.4f * step;
            const float x = distance * std::cos(step * 0.025f);
            const float z = distance * std::sin(step * 0.025f);
            m_track.emplace_back(x, Ground(x, z) + kRadius, z);
        }
    }

    /// Every sweep dips into the ground.
    double MeasureSeconds() {
        const auto start = std::chrono::steady_clock::now();
        CMatrix frame;
        for (int step = 0; step < kSweeps; ++step) {
            frame.SetPos(m_track[step] + kAxisY);
            m_sphere->SetFrame(&frame);
            frame.SetPos(m_track[step + 1] - kAxisY);
            benchmark::DoNotOptimize(m_manager->CollideWithWorld(m_sphere).Get());
        }
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }

private:
    OrmoPtr<ICollisionMgr> m_manager = CreateObject<CCollisionMgr>();
    OrmoPtr<ICollSphere> m_sphere = m_manager->CreateSphereVolume({}, kRadius);
    std::vector<CVector3> m_track;
};

void SphereSweepInALargeWorld(benchmark::State& state) {
    CRide large(224);
    CRide small(22);
    double largeBest = 1;
    double smallBest = 1;
    for (auto _ : state) {
        const double seconds = large.MeasureSeconds();
        state.SetIterationTime(seconds);
        largeBest = std::min(largeBest, seconds);
        smallBest = std::min(smallBest, small.MeasureSeconds());
    }
    state.counters["ratio"] = largeBest / smallBest;
    state.counters["ns_per_sweep"] = largeBest / kSweeps * 1e9;
}
BENCHMARK(SphereSweepInALargeWorld)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace ormo
