// Sphere sweeps and ground probes along one ride over rolling ground: in a world of 100,000 triangles against the same
// in one of 1,000, and against Bullet on the same triangles, sparse (a metre apart) and dense (ten centimetres). Sphere
// sweeps scattered at random slants over bumpy dense ground, where the triangles are smaller than the sphere, against
// Bullet. Rays scattered at random slants over bumpy ground, 100,000 triangles sparse and dense and 1,000 sparse,
// through the collision manager, against the kit's own query of the same rays (what the manager adds to it, and what
// reading the kit's answers and the engine's exact test of them add to it alone) and against Bullet.
#include <benchmark/benchmark.h>
#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <random>
#include <span>
#include <stdexcept>
#include <vector>

#include "bench/yardstick.h"
#include "engine/collision/collision_mgr.h"
#include "engine/collision/volume/collide_each.h"
#include "engine/render/world/ibsp.h"
#include "engine/render/world/iworld.h"
#include "platform/kit/query/queries.h"
#include "tests/support/engine/test_mesh.h"

namespace ormo {
namespace {

constexpr float kRadius = 8;
constexpr float kProbeRise = 50;      // cm above the track where a probe starts
constexpr float kProbeLength = 1000;  // cm: as far as the skater looks for the ground
constexpr int kSteps = 2000;

float Ground(float x, float z) {
    return 20 * std::sin(x / 300) * std::cos(z / 400);
}

/// Rolling ground with bumps of some 30 cm on it.
float BumpyGround(float x, float z) {
    return Ground(x, z) + 5 * std::sin(x / 23) * std::sin(z / 29);
}

/// The same triangles as a Bullet world of one static mesh.
class CBulletWorld {
public:
    explicit CBulletWorld(const kit::CGeometry& geometry) {
        for (const kit::Triangle& triangle : geometry.GetTriangles()) {
            const auto corner = [&](int i) {
                const kit::Vec3& point = geometry.GetPositions()[triangle.vertices[i]];
                return btVector3(point.x, point.y, point.z);
            };
            m_mesh.addTriangle(corner(0), corner(1), corner(2));
        }
        // The shape builds its tree when it is made, so only over a full mesh.
        m_shape = std::make_unique<btBvhTriangleMeshShape>(&m_mesh, true);
        m_object.setCollisionShape(m_shape.get());
        m_world.addCollisionObject(&m_object);
        m_world.updateAabbs();
    }

    bool Sweep(const CVector3& from, const CVector3& to) {
        btCollisionWorld::ClosestConvexResultCallback result(Bt(from), Bt(to));
        m_world.convexSweepTest(&m_sphere, Placed(from), Placed(to), result);
        return result.hasHit();
    }

    bool Probe(const CVector3& from, const CVector3& to) {
        btCollisionWorld::ClosestRayResultCallback result(Bt(from), Bt(to));
        m_world.rayTest(Bt(from), Bt(to), result);
        return result.hasHit();
    }

private:
    static btVector3 Bt(const CVector3& point) { return {point.x, point.y, point.z}; }
    static btTransform Placed(const CVector3& point) { return btTransform(btQuaternion::getIdentity(), Bt(point)); }

    btTriangleMesh m_mesh{true, false};
    std::unique_ptr<btBvhTriangleMeshShape> m_shape;
    btSphereShape m_sphere{kRadius};
    btCollisionObject m_object;
    btDefaultCollisionConfiguration m_configuration;
    btCollisionDispatcher m_dispatcher{&m_configuration};
    btDbvtBroadphase m_broadphase;
    btCollisionWorld m_world{&m_dispatcher, &m_broadphase, &m_configuration};
};

class CRide {
public:
    CRide(int cells, float cellSize, float (*ground)(float, float) = Ground) {
        const CTestMesh mesh = std::move(CTestMesh().Terrain(cells, cellSize, ground));
        m_level = mesh.MakeWorld();
        m_world = m_level->GetBsp()->GetWorld();
        m_manager->SetWorld(m_level);
        if (!m_manager->BuildWorldCollisionData()) throw std::logic_error("the ground gives no collision data");
        m_bullet = std::make_unique<CBulletWorld>(*mesh.MakeGeometry());
        for (int step = 0; step <= kSteps; ++step) {
            // A spiral within the smallest world, at about a skater's pace.
            const float distance = 1000 - 0.4f * step;
            const float x = distance * std::cos(step * 0.025f);
            const float z = distance * std::sin(step * 0.025f);
            m_track.emplace_back(x, ground(x, z) + kRadius, z);
        }
        ScatterRays(ground);
    }

    /// Every sweep dips into the ground.
    void Sweep() {
        CMatrix frame;
        for (int step = 0; step < kSteps; ++step) {
            frame.SetPos(m_track[step] + kAxisY);
            m_sphere->SetFrame(&frame);
            frame.SetPos(m_track[step + 1] - kAxisY);
            benchmark::DoNotOptimize(m_manager->CollideWithWorld(m_sphere).Get());
        }
    }

    void SweepInBullet() {
        for (int step = 0; step < kSteps; ++step) {
            benchmark::DoNotOptimize(m_bullet->Sweep(m_track[step] + kAxisY, m_track[step + 1] - kAxisY));
        }
    }

    /// Straight down from above the track, as the skater looks for the ground.
    void Probe() {
        for (int step = 0; step < kSteps; ++step) {
            m_probe->SetStart(m_track[step] + kAxisY * kProbeRise);
            m_probe->SetEnd(m_track[step] + kAxisY * (kProbeRise - kProbeLength));
            benchmark::DoNotOptimize(m_manager->CollideWithWorld(m_probe).Get());
        }
    }

    void ProbeInBullet() {
        for (int step = 0; step < kSteps; ++step) {
            benchmark::DoNotOptimize(m_bullet->Probe(m_track[step] + kAxisY * kProbeRise,
                                                     m_track[step] + kAxisY * (kProbeRise - kProbeLength)));
        }
    }

    /// The scattered rays from `first` on, `count` of them, through the manager, as the game casts them.
    void Cast(size_t first, size_t count) {
        for (const auto& [from, to] : std::span(m_rays).subspan(first, count)) {
            m_probe->SetStart(from);
            m_probe->SetEnd(to);
            benchmark::DoNotOptimize(m_manager->CollideWithWorld(m_probe).Get());
        }
    }

    /// The same rays as the kit's own query, whose answers the manager hands on.
    void CastInKit(size_t first, size_t count) {
        for (const auto& [from, to] : std::span(m_rays).subspan(first, count)) {
            FindInKit(from, to);
            benchmark::DoNotOptimize(m_kitHits.data());
        }
    }

    /// The kit's query with the least distance of its answers read: the least that anything using them pays.
    void CastInKitReadingNearest(size_t first, size_t count) {
        for (const auto& [from, to] : std::span(m_rays).subspan(first, count)) {
            FindInKit(from, to);
            float nearest = 2;
            for (const kit::TriangleHit& hit : m_kitHits) nearest = std::min(nearest, hit.distance);
            benchmark::DoNotOptimize(nearest);
        }
    }

    /// The kit's query with the engine's exact test of each answer and the earliest contact kept: what the manager
    /// does with the answers, without its calls, its record and the surface that it notes.
    void CastInKitTestingEach(size_t first, size_t count) {
        for (const auto& [from, to] : std::span(m_rays).subspan(first, count)) {
            FindInKit(from, to);
            const CTSegment path{from, to};
            SweepResult earliest;
            for (const kit::TriangleHit& hit : m_kitHits) {
                KeepEarliest(earliest, SweepPointTriangle(path, FoundTriangles::Corners(hit)));
            }
            benchmark::DoNotOptimize(earliest);
        }
    }

    void CastInBullet() {
        for (const auto& [from, to] : m_rays) benchmark::DoNotOptimize(m_bullet->Probe(from, to));
    }

    /// The sphere along each of the scattered sweeps.
    void SweepScattered() {
        CMatrix frame;
        for (const auto& [from, to] : m_sweeps) {
            frame.SetPos(from);
            m_sphere->SetFrame(&frame);
            frame.SetPos(to);
            benchmark::DoNotOptimize(m_manager->CollideWithWorld(m_sphere).Get());
        }
    }

    void SweepScatteredInBullet() {
        for (const auto& [from, to] : m_sweeps) benchmark::DoNotOptimize(m_bullet->Sweep(from, to));
    }

private:
    static kit::Vec3 ToKit(const CVector3& point) { return {point.x, point.y, point.z}; }

    void FindInKit(const CVector3& from, const CVector3& to) {
        m_kitHits.clear();
        kit::FindTriangles(*m_world, kit::Line{ToKit(from), ToKit(to)}, m_kitHits);
    }

    /// Where segments start over the ground, how long they are, and how steeply they slant down (radians), in any
    /// heading.
    struct Scatter {
        unsigned seed;
        float lift;  ///< Added to every start's height, over the ground.
        float riseMax, lengthMin, lengthMax, slantMin, slantMax;
    };

    /// Rays from 0 to 50 cm over the ground, 20 to 100 cm long, slanting down at 10 to 80 degrees; and sweeps from
    /// touching the ground to 30 cm over it, 10 to 40 cm long, level or slanting down to 60 degrees.
    void ScatterRays(float (*ground)(float, float)) {
        m_rays = ScatterSegments(ground, {.seed = 7,
                                          .lift = 0,
                                          .riseMax = 50,
                                          .lengthMin = 20,
                                          .lengthMax = 100,
                                          .slantMin = 0.17f,
                                          .slantMax = 1.4f});
        m_sweeps = ScatterSegments(ground, {.seed = 11,
                                            .lift = kRadius,
                                            .riseMax = 30,
                                            .lengthMin = 10,
                                            .lengthMax = 40,
                                            .slantMin = 0,
                                            .slantMax = 1.05f});
    }

    static std::vector<std::pair<CVector3, CVector3>> ScatterSegments(float (*ground)(float, float),
                                                                      const Scatter& scatter) {
        std::mt19937 random(scatter.seed);
        std::uniform_real_distribution<float> across(-900, 900), rise(0, scatter.riseMax),
            length(scatter.lengthMin, scatter.lengthMax), slant(scatter.slantMin, scatter.slantMax),
            heading(0, 6.2832f);
        std::vector<std::pair<CVector3, CVector3>> segments;
        for (int segment = 0; segment < kSteps; ++segment) {
            const float x = across(random), z = across(random);
            const CVector3 from(x, ground(x, z) + scatter.lift + rise(random), z);
            const float down = slant(random), turn = heading(random), reach = length(random);
            const CVector3 direction(std::cos(down) * std::cos(turn), -std::sin(down), std::cos(down) * std::sin(turn));
            segments.emplace_back(from, from + direction * reach);
        }
        return segments;
    }

    OrmoPtr<ICollisionMgr> m_manager = CreateObject<CCollisionMgr>();
    OrmoPtr<ICollSphere> m_sphere = m_manager->CreateSphereVolume({}, kRadius);
    OrmoPtr<ICollLine> m_probe = m_manager->CreateLineVolume({}, kAxisX);
    OrmoPtr<IWorld> m_level;
    const kit::CWorld* m_world = nullptr;
    std::unique_ptr<CBulletWorld> m_bullet;
    std::vector<CVector3> m_track;
    std::vector<std::pair<CVector3, CVector3>> m_rays;
    std::vector<std::pair<CVector3, CVector3>> m_sweeps;
    std::vector<kit::TriangleHit> m_kitHits;
};

// 224 cells a side make 100,352 triangles; 22 make 968.
constexpr int kLargeCells = 224;
constexpr int kSmallCells = 22;
constexpr float kSparseCell = 100;  // cm
constexpr float kDenseCell = 10;    // cm

void SphereSweepInALargeWorld(benchmark::State& state) {
    CRide large(kLargeCells, kSparseCell);
    CRide small(kSmallCells, kSparseCell);
    bench::Compare(
        state, [&] { large.Sweep(); }, {{"small_world", [&] { small.Sweep(); }}}, "sweep", kSteps);
}

void SphereSweep(benchmark::State& state, float cellSize) {
    CRide ride(kLargeCells, cellSize);
    bench::Compare(
        state, [&] { ride.Sweep(); }, {{"bullet", [&] { ride.SweepInBullet(); }}}, "sweep", kSteps);
}

void ScatteredSweeps(benchmark::State& state, float cellSize) {
    CRide ride(kLargeCells, cellSize, BumpyGround);
    bench::Compare(
        state, [&] { ride.SweepScattered(); }, {{"bullet", [&] { ride.SweepScatteredInBullet(); }}}, "sweep", kSteps);
}

void GroundProbe(benchmark::State& state, float cellSize) {
    CRide ride(kLargeCells, cellSize);
    bench::Compare(
        state, [&] { ride.Probe(); }, {{"bullet", [&] { ride.ProbeInBullet(); }}}, "probe", kSteps);
}

/// What one way of casting the rays adds to the kit's own query of them. The rays go in runs of a few, each through
/// both back to back, so that whatever else the machine is doing falls on both alike. Whichever goes second finds the
/// other's tree nodes in the cache, so they take turns at going first, and two runs in turn make one measurement. The
/// figure is the median of the ratios of those, so that a pair of runs that the machine broke into counts for no more
/// than any other, taken at the kit's best time, so that it doesn't grow when the machine is slow all along.
class CAgainstKit {
public:
    using Way = void (CRide::*)(size_t first, size_t count);

    CAgainstKit(CRide& ride, Way way) : m_ride(ride), m_way(way) {}

    /// All the rays once; answers the time that the way took.
    double Run() {
        double total = 0;
        for (size_t first = 0; first < kSteps; first += 2 * kRun) {
            const double kitFirst = bench::Seconds([&] { m_ride.CastInKit(first, kRun); });
            const double waySecond = bench::Seconds([&] { (m_ride.*m_way)(first, kRun); });
            const double wayFirst = bench::Seconds([&] { (m_ride.*m_way)(first + kRun, kRun); });
            const double kitSecond = bench::Seconds([&] { m_ride.CastInKit(first + kRun, kRun); });
            m_over.push_back((wayFirst + waySecond) / (kitFirst + kitSecond));
            total += wayFirst + waySecond;
            m_kitNow += kitFirst + kitSecond;
        }
        m_kitBest = std::min(m_kitBest, std::exchange(m_kitNow, 0));
        return total;
    }

    double GetKitBest() const { return m_kitBest; }
    /// Nanoseconds a ray.
    double GetOver() {
        std::ranges::nth_element(m_over, m_over.begin() + m_over.size() / 2);
        return (m_over[m_over.size() / 2] - 1) * m_kitBest / kSteps * 1e9;
    }

private:
    static constexpr size_t kRun = 50;
    static_assert(kSteps % (2 * kRun) == 0);

    CRide& m_ride;
    Way m_way;
    std::vector<double> m_over;
    double m_kitNow = 0;
    double m_kitBest = std::numeric_limits<double>::max();
};

/// `ns_over_kit` is what the manager adds to the kit's query, a ray; `ns_reading_kit` what merely reading the nearest
/// of the kit's answers adds, and `ns_testing_kit` what the engine's exact test of each answer adds, without the
/// manager's calls and record. The other figures are the best times of each over all rays, as in bench::Compare; Bullet
/// comes after the others.
void ScatteredRays(benchmark::State& state, int cells, float cellSize) {
    CRide ride(cells, cellSize, BumpyGround);
    CAgainstKit manager(ride, &CRide::Cast);
    CAgainstKit reading(ride, &CRide::CastInKitReadingNearest);
    CAgainstKit testing(ride, &CRide::CastInKitTestingEach);
    constexpr double kNever = std::numeric_limits<double>::max();
    double ours = kNever, bullet = kNever;
    for (auto _ : state) {
        const double oursNow = manager.Run();
        state.SetIterationTime(oursNow);
        ours = std::min(ours, oursNow);
        reading.Run();
        testing.Run();
        bullet = std::min(bullet, bench::Seconds([&] { ride.CastInBullet(); }));
    }
    state.counters["vs_kit"] = ours / manager.GetKitBest();
    state.counters["vs_bullet"] = ours / bullet;
    state.counters["ns_per_ray"] = ours / kSteps * 1e9;
    state.counters["ns_over_kit"] = manager.GetOver();
    state.counters["ns_reading_kit"] = reading.GetOver();
    state.counters["ns_testing_kit"] = testing.GetOver();
}

BENCHMARK(SphereSweepInALargeWorld)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(SphereSweep, Sparse, kSparseCell)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(SphereSweep, Dense, kDenseCell)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(ScatteredSweeps, Dense, kDenseCell)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(GroundProbe, Sparse, kSparseCell)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(GroundProbe, Dense, kDenseCell)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(ScatteredRays, Sparse, kLargeCells, kSparseCell)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(ScatteredRays, Dense, kLargeCells, kDenseCell)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(ScatteredRays, Small, kSmallCells, kSparseCell)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace ormo
