// The benchmark's start: before anything runs it gets a home of its own, so that nothing it does (the game saves its
// options and tours) reaches the user's own folders. The folder goes when the benchmarks end.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

#include "engine/startup/engine_kinds.h"
#include "tests/support/platform/scratch_home.h"

namespace {

namespace fs = std::filesystem;

/// The scratch home, with the XDG folders inside it too.
class CBenchHome : public test::CScratchHome {
public:
    CBenchHome() : CScratchHome("zelbrink-bench") {
        const fs::path home = GetHome();
        setenv("XDG_CONFIG_HOME", (home / ".config").c_str(), 1);
        setenv("XDG_CACHE_HOME", (home / ".cache").c_str(), 1);
        setenv("XDG_DATA_HOME", (home / ".local/share").c_str(), 1);
        setenv("XDG_DOCUMENTS_DIR", (home / "Documents").c_str(), 1);
    }
};

}  // namespace

int main(int argc, char** argv) {
    const CBenchHome home;
    ormo::RegisterEngineKinds();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
