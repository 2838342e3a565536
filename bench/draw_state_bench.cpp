// What a change of texture between draws costs the thread that sends them: the same small meshes drawn through the
// kit, in turns with one texture for all and with two textures taking turns. The counter "ratio" is the second's time
// over the first's; "changed_us" and "kept_us" are each draw's share. Only the sending is timed, not the drawing that
// the renderer's threads do once it is sent, so this is the part of a frame that sorting draws by their looks saves.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <memory>
#include <vector>

#include "bench/offscreen_device.h"
#include "platform/kit/atomic.h"
#include "platform/kit/camera.h"
#include "platform/kit/geometry.h"
#include "platform/kit/image.h"
#include "platform/kit/raster.h"

namespace kit {
namespace {

constexpr int kWidth = 800, kHeight = 600;  // pixels
constexpr int kMeshes = 200;
constexpr int kColumns = 20;
constexpr float kSpacing = 1.0f;    // units between the meshes' centres, at a depth of 20 units
constexpr float kHalfSize = 0.25f;  // units

std::shared_ptr<CTexture> MakeTexture(uint8_t seed) {
    constexpr int kTextureSize = 16;
    const auto image = CImage::Create(kTextureSize, kTextureSize, 24);
    for (size_t index = 0; index < image->GetPixels().size(); ++index)
        image->GetPixels()[index] = uint8_t(index * seed);
    return std::make_shared<CTexture>(CRaster::FromImage(*image));
}

/// A textured square that faces the camera.
std::shared_ptr<CGeometry> MakeSquare(std::shared_ptr<CTexture> texture) {
    constexpr Vec2 kCorners[] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    auto square = CGeometry::Create(4, 2, kGeometryTextured);
    for (int corner = 0; corner < 4; ++corner) {
        const Vec2 uv = kCorners[corner];
        square->GetPositions()[corner] = Vec3(2 * uv.x - 1, 1 - 2 * uv.y, 0) * kHalfSize;
        square->GetTexCoords()[corner] = uv;
    }
    square->GetTriangles()[0] = {{0, 1, 2}};
    square->GetTriangles()[1] = {{0, 2, 3}};
    square->AddMaterial(std::make_shared<CMaterial>(CMaterial{.texture = std::move(texture)}));
    return square;
}

/// Two kinds of square in turns, in a grid across the view. Each kind has a mesh of its own, so that only the
/// textures differ between the two ways.
std::vector<std::unique_ptr<CAtomic>> MakeGrid(const std::array<std::shared_ptr<CGeometry>, 2>& kinds) {
    std::vector<std::unique_ptr<CAtomic>> grid;
    for (int index = 0; index < kMeshes; ++index) {
        auto& atomic = grid.emplace_back(std::make_unique<CAtomic>(kinds[index % 2], std::make_shared<CFrame>()));
        const Vec2 place = (Vec2(index % kColumns, index / kColumns) - Vec2(kColumns, kMeshes / kColumns) * 0.5f);
        atomic->GetFrame()->Translate(Vec3(place * kSpacing, -20), Combine::kReplace);
    }
    return grid;
}

/// In microseconds a draw, of sending the grid's draws; the drawing that follows is finished, untimed.
double TimeSending(CCamera& camera, const std::vector<std::unique_ptr<CAtomic>>& grid) {
    camera.Clear(kBlack, kClearColor | kClearDepth);
    camera.BeginUpdate();
    const auto start = std::chrono::steady_clock::now();
    for (const auto& atomic : grid) atomic->Render();
    const auto end = std::chrono::steady_clock::now();
    camera.EndUpdate();
    GetDevice()->Finish();
    return std::chrono::duration<double, std::micro>(end - start).count() / kMeshes;
}

void DrawsThatChangeTextureAgainstDrawsThatKeepIt(benchmark::State& state) {
    const bench::COffscreenDevice device(state, kWidth, kHeight);
    if (!device) return;

    CCamera camera;
    camera.raster = CRaster::Create({kWidth, kHeight, RasterType::kCamera});
    camera.depthRaster = CRaster::Create({kWidth, kHeight, RasterType::kDepth});
    camera.lens = {.nearClip = 1, .farClip = 100};
    camera.SetFrame(std::make_shared<CFrame>());
    camera.GetFrame()->Rotate({0, 1, 0}, 180, Combine::kReplace);
    const auto first = MakeTexture(3), second = MakeTexture(5);
    const auto kept = MakeGrid({MakeSquare(first), MakeSquare(first)});
    const auto changed = MakeGrid({MakeSquare(first), MakeSquare(second)});
    // The first frames upload the meshes and textures and build the program. Every square shows in both.
    const auto litPixels = [&](const std::vector<std::unique_ptr<CAtomic>>& grid) {
        TimeSending(camera, grid);
        const auto picture = camera.raster->ToImage();
        return std::ranges::count_if(picture->GetPixels(), [](uint8_t byte) { return byte != 0; });
    };
    const auto keptPixels = litPixels(kept);
    if (keptPixels < kMeshes || litPixels(changed) < kMeshes) return state.SkipWithError("Squares are missing.");

    // The kept draws go first in each turn; the other way round, the changing ones take about twice as long.
    bench::TimeInTurns(state, bench::Way{"kept_us", [&] { return TimeSending(camera, kept); }},
                       bench::Way{"changed_us", [&] { return TimeSending(camera, changed); }},
                       bench::Ratio::kSecondOverFirst);
}

BENCHMARK(DrawsThatChangeTextureAgainstDrawsThatKeepIt)->Iterations(100)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kit
