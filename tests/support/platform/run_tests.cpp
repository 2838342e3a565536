#include "tests/support/platform/run_tests.h"

#include <gmock/gmock.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <utility>

#include "platform/kit/kit.h"
#include "tests/support/platform/scratch_home.h"

namespace test {
namespace {

namespace fs = std::filesystem;

/// Gives each test its own folders, and stops the platform's systems after it.
class CSandbox : public testing::EmptyTestEventListener {
public:
    explicit CSandbox(std::function<void()> afterEach) : m_afterEach(std::move(afterEach)) {}

private:
    void OnTestStart(const testing::TestInfo&) override { m_home = std::make_unique<CScratchHome>("zelbrink-test"); }

    void OnTestEnd(const testing::TestInfo&) override {
        if (m_afterEach) m_afterEach();
        kit::Stop();
        m_home.reset();
    }

    std::function<void()> m_afterEach;
    std::unique_ptr<CScratchHome> m_home;
};

}  // namespace

int RunTests(int argc, char** argv, TestHooks hooks) {
    testing::InitGoogleMock(&argc, argv);
    if (hooks.begin) hooks.begin();
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    // Compiled shaders are shared between tests; everything else follows the test's own home.
    setenv("MESA_SHADER_CACHE_DIR", (fs::temp_directory_path() / "zelbrink-test-shaders").c_str(), 1);
    for (const char* name : {"XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_DOCUMENTS_DIR"}) unsetenv(name);
    testing::UnitTest::GetInstance()->listeners().Append(new CSandbox(std::move(hooks.afterEach)));
    return RUN_ALL_TESTS();
}

}  // namespace test
