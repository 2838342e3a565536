// A level with nothing on the disk but the data's pack.
#include <gtest/gtest.h>

#include <filesystem>

#include "game/menu/options/levels.h"
#include "game/physics/grind/grind_manager.h"
#include "tests/support/bare_app.h"
#include "tests/support/running_game.h"
#include "tests/support/sandbox.h"

namespace test {
namespace {

using namespace zb_skateboarding;

TEST(PackedLevel, BuildsEveryGrindEdgeThatItsFileNames) {
    PackAssets();
    std::filesystem::create_directory("assets");  // empty, so that the game takes its data from the pack
    const auto game = CreateObject<CRunningGame>("/NOMENUS /NOINTRO /LEVEL=0");
    const std::string levelFile = ReadFile(BinFolder() / "assets" / kLevels[0].folder / "neighborhood.xml");
    std::ptrdiff_t named = 0;
    for (size_t at = levelFile.find("<spline "); at != std::string::npos; at = levelFile.find("<spline ", at + 1))
        ++named;
    ASSERT_GT(named, 0);
    ASSERT_TRUE(App().GetLevel().grindManager);
    EXPECT_EQ(std::ssize(App().GetLevel().grindManager->GetEdges()), named);
}

}  // namespace
}  // namespace test
