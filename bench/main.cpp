// The benchmark's start: before anything runs it gets a home of its own, so that nothing it does (the game saves its
// options and tours) reaches the user's own folders. The folder goes when the benchmarks end.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

namespace {

namespace fs = std::filesystem;

/// A fresh folder with `home`, `run` and `work` in it; HOME, the XDG folders and the working folder point into it.
class CBenchHome {
public:
    CBenchHome() {
        std::string pattern = fs::temp_directory_path() / "zelbrink-bench-XXXXXX";
        if (!mkdtemp(pattern.data())) std::abort();
        m_root = pattern;
        const fs::path home = MakeFolder("home");
        setenv("HOME", home.c_str(), 1);
        setenv("XDG_RUNTIME_DIR", MakeFolder("run").c_str(), 1);
        setenv("XDG_CONFIG_HOME", (home / ".config").c_str(), 1);
        setenv("XDG_CACHE_HOME", (home / ".cache").c_str(), 1);
        setenv("XDG_DATA_HOME", (home / ".local/share").c_str(), 1);
        setenv("XDG_DOCUMENTS_DIR", (home / "Documents").c_str(), 1);
        fs::current_path(MakeFolder("work"));
    }
    ~CBenchHome() {
        fs::current_path(m_root.parent_path());
        std::error_code ignored;
        fs::remove_all(m_root, ignored);
    }

private:
    fs::path MakeFolder(const char* name) const {
        fs::create_directory(m_root / name);
        return m_root / name;
    }

    fs::path m_root;
};

}  // namespace

int main(int argc, char** argv) {
    const CBenchHome home;
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
