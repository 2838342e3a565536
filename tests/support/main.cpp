#include <gmock/gmock.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "engine/core/system/registry.h"
#include "engine/startup/engine_kinds.h"
#include "platform/kit/kit.h"
#include "tests/support/event_probe.h"
#include "tests/support/scratch_home.h"

namespace {

namespace fs = std::filesystem;

/// Gives each test its own folders and a fresh set of engine systems.
class CSandbox : public testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo&) override {
        m_home = std::make_unique<test::CScratchHome>("zelbrink-test");
    }

    void OnTestEnd(const testing::TestInfo&) override {
        test::CEventProbe::ForgetAllEvents();
        ormo::ShutdownEngine();
        kit::Stop();
        m_home.reset();
    }

    std::unique_ptr<test::CScratchHome> m_home;
};

}  // namespace

int main(int argc, char** argv) {
    testing::InitGoogleMock(&argc, argv);
    ormo::RegisterEngineKinds();
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    // Compiled shaders are shared between tests; everything else follows the test's own home.
    setenv("MESA_SHADER_CACHE_DIR", (fs::temp_directory_path() / "zelbrink-test-shaders").c_str(), 1);
    for (const char* name : {"XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_DOCUMENTS_DIR"}) unsetenv(name);
    testing::UnitTest::GetInstance()->listeners().Append(new CSandbox);
    return RUN_ALL_TESTS();
}
