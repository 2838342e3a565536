#include <gmock/gmock.h>

#include <cstdlib>
#include <filesystem>

#include "engine/core/system/registry.h"
#include "platform/kit/kit.h"
#include "tests/support/event_probe.h"

namespace {

namespace fs = std::filesystem;

/// Gives each test its own folders and a fresh set of engine systems.
class CSandbox : public testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo&) override {
        std::string pattern = fs::temp_directory_path() / "zelbrink-test-XXXXXX";
        if (!mkdtemp(pattern.data())) std::abort();
        m_root = pattern;
        setenv("HOME", MakeFolder("home").c_str(), 1);
        setenv("XDG_RUNTIME_DIR", MakeFolder("run").c_str(), 1);
        fs::current_path(MakeFolder("work"));
    }

    void OnTestEnd(const testing::TestInfo&) override {
        test::CEventProbe::ForgetAllEvents();
        ormo::ShutdownEngine();
        kit::Stop();
        fs::current_path(m_root.parent_path());
        std::error_code ignored;
        fs::remove_all(m_root, ignored);
    }

    fs::path MakeFolder(const char* name) const {
        fs::create_directory(m_root / name);
        return m_root / name;
    }

    fs::path m_root;
};

}  // namespace

int main(int argc, char** argv) {
    testing::InitGoogleMock(&argc, argv);
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    // Compiled shaders are shared between tests; everything else follows the test's own home.
    setenv("MESA_SHADER_CACHE_DIR", (fs::temp_directory_path() / "zelbrink-test-shaders").c_str(), 1);
    for (const char* name : {"XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_DOCUMENTS_DIR"}) unsetenv(name);
    testing::UnitTest::GetInstance()->listeners().Append(new CSandbox);
    return RUN_ALL_TESTS();
}
