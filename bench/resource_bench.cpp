// Loading a model of 32,000 triangles with a texture of 512 x 512 pixels: from its file, and again while it is alive,
// against the yardstick of only reading the file's bytes.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

#include "engine/core/io/stream_manager.h"
#include "engine/formats/mesh_handlers.h"
#include "engine/resource/resource_manager.h"
#include "platform/os/file_system.h"
#include "tools/datagen/formats/model.h"
#include "tools/datagen/modelling/canvas.h"
#include "tools/datagen/modelling/mesh_builder.h"

namespace ormo {
namespace {

class CModelFile {
public:
    CModelFile() {
        const bool written = platform::ReplaceFile(
            name,
            datagen::EncodeDff({.parts = {{.mesh = datagen::MakeSphere(100, 180).SetMaterial({.texture = "skin"})}},
                                .textures = {{"skin", datagen::CCanvas(512, 512).ToImage()}}}));
        if (!written) throw std::runtime_error("cannot write " + name);
        if (!manager->RegisterHandler(GetSystemPtr<CDffHandler>())) throw std::logic_error("no handler of models");
    }
    // Gone already is as good.
    ~CModelFile() { (void)platform::RemoveFile(name); }

    // In the bench's own home, so that runs side by side each have their own.
    const std::string name = std::filesystem::path(std::getenv("HOME")) / "bench-model.dff";
    const OrmoPtr<CResourceManager> manager = GetSystemPtr<CResourceManager>();
};

void ReadModelBytes(benchmark::State& state) {
    const CModelFile file;
    for (auto _ : state) benchmark::DoNotOptimize(GetSystemPtr<CStreamManager>()->ReadFile(file.name));
}

void LoadModel(benchmark::State& state, bool alive) {
    const CModelFile file;
    const auto kept = alive ? file.manager->Load(file.name) : nullptr;
    for (auto _ : state) {
        if (!file.manager->Load(file.name)) state.SkipWithError("the model does not load");
    }
}

BENCHMARK(ReadModelBytes);
BENCHMARK_CAPTURE(LoadModel, FromFile, false);
BENCHMARK_CAPTURE(LoadModel, WhileAlive, true);

}  // namespace
}  // namespace ormo
