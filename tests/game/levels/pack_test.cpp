// A level with nothing on the disk but the data's pack.
#include <gtest/gtest.h>

#include <filesystem>

#include "game/base/options/levels.h"
#include "game/menu/menu_manager.h"
#include "game/physics/grind/grind_manager.h"
#include "tests/support/game/bare_app.h"
#include "tests/support/game/running_game.h"
#include "tests/support/platform/sandbox.h"

namespace test {
namespace {

using namespace zb_skateboarding;

/// Empty, so that the game takes its data from the pack.
void LeaveOnlyThePack() {
    // Call it before the game is created, as the game loads its data from what it finds then.
    PackAssets();
    std::filesystem::create_directory("assets");
}

TEST(PackedLevel, BuildsEveryGrindEdgeThatItsFileNames) {
    LeaveOnlyThePack();
    const auto game = CreateObject<CRunningGame>("/NOMENUS /NOINTRO /LEVEL=0");
    // Read from the assets beside the binaries and not through the game, so the expected count
    // does not depend on the pack.
    const std::string levelFile = ReadFile(BinFolder() / "assets" / kLevels[0].folder / "neighborhood.xml");
    std::ptrdiff_t named = 0;
    // The space after the tag's name keeps a longer name that begins the same way from being
    // counted.
    for (size_t at = levelFile.find("<spline "); at != std::string::npos; at = levelFile.find("<spline ", at + 1))
        ++named;
    // Without this, a file with no such tag would match a level with no edges, and the test would
    // pass on 0 == 0.
    ASSERT_GT(named, 0);
    ASSERT_TRUE(App().GetLevelInPlay().grindManager);
    EXPECT_EQ(std::ssize(App().GetLevelInPlay().grindManager->GetEdges()), named);
}

TEST(PackedLevel, IsNamedAndDescribedWhereItIsChosen) {
    LeaveOnlyThePack();
    const auto game = CreateObject<CRunningGame>("/NOINTRO");
    menus::CMenuManager& menus = *App().GetMenuManager();
    // `id` is captured by value because the returned predicate outlives this call. It also waits
    // for a top menu that is not null, so the captions can be read straight after it succeeds.
    const auto showing = [&](int32_t id) {
        return [&menus, id] { return menus.GetTopMenuId() == id && !menus.IsNavigating() && menus.GetTopMenu(); };
    };
    ASSERT_TRUE(game->PlayUntil(showing(menus::kScreenMainMenu)));
    EXPECT_TRUE(menus.GoToMenu(menus::kScreenSelectLevel));
    ASSERT_TRUE(game->PlayUntil(showing(menus::kScreenSelectLevel)));
    EXPECT_EQ(menus.GetTopMenu()->GetElementCaption("WordsLevelName"), "Neighborhood");
    EXPECT_FALSE(menus.GetTopMenu()->GetElementCaption("WordsLevelDesc").empty());
}

}  // namespace
}  // namespace test
