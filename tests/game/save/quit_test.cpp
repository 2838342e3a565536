/*
 * Starts whole games one after another in a single process and checks what each leaves behind, in
 * memory and in the save folder. A game lives as long as its CRunningGame object, so the inner
 * blocks end one game before the next starts or the disk is read. Progress is written on the way
 * out, after RequestQuit, and so the checks on files come after the block. The tests share the
 * process-wide SaveLoad object and one save folder, which two of them empty before they begin.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/io/text.h"
#include "game/base/options/display_options.h"
#include "game/base/options/levels.h"
#include "game/save/hall_of_fame.h"
#include "game/save/storage/user_data_folder.h"
#include "tests/support/game/running_game.h"
#include "tests/support/game/saving_app.h"
#include "tests/support/platform/sandbox.h"

namespace zb_skateboarding {
namespace {

constexpr int32_t kFirstSlot = 0;

std::string LevelSwitches(int32_t level) {
    return Format("/NOMENUS /NOINTRO /LEVEL=%d /TOURINDEX=%d", level, kFirstSlot);
}

// The first game adds a record and turns particles off; the second, in the same process, must find
// no record and particles on again.
TEST(GameShutdown, LeavesNothingForTheNextGameInTheProcess) {
    {
        test::CRunningGame game(LevelSwitches(0));
        ASSERT_EQ(App().GetStateId(), kAppStateGame);
        HallOfFame().SubmitRecord(kHOFComboScore, 1234);
        DisplayOptions().SetParticlesOn(false);
    }
    test::CRunningGame game(LevelSwitches(0));
    ASSERT_EQ(App().GetStateId(), kAppStateGame);
    EXPECT_EQ(HallOfFame().GetRecordCount(kHOFComboScore), 0u);
    EXPECT_TRUE(DisplayOptions().GetParticlesOn());
    EXPECT_EQ(SaveLoad().CountTours(), 1);
}

TEST(QuitFromALevel, SavesTheTourAsLeavingTheSpotDoesButNotTheTutorial) {
    constexpr uint32_t kSkillPoints = 7;
    for (const int32_t level : {0, kTutorialLevel}) {
        SCOPED_TRACE(level);
        // Without this, the file saved in the pass for level 0 would still be there in the
        // tutorial pass.
        std::filesystem::remove_all(test::SaveFolder());
        {
            test::CRunningGame game(LevelSwitches(level));
            ASSERT_EQ(App().GetStateId(), kAppStateGame);
            SaveLoad().GetCurrentTour()->SetSkillPoints(kSkillPoints);
            App().RequestQuit();
        }
        const bool isTutorial = level == kTutorialLevel;
        // With two bools, EXPECT_NE asks that exactly one is true: the file exists for level 0 and
        // is absent for the tutorial.
        EXPECT_NE(std::filesystem::exists(test::SaveFolder() / "Default Tour.skt"), isTutorial);
        if (isTutorial) continue;
        test::CRunningGame game(LevelSwitches(level));
        ASSERT_TRUE(SaveLoad().GetTourSummary(kFirstSlot).IsInUse());
        EXPECT_EQ(SaveLoad().GetCurrentTour()->GetSkillPoints(), kSkillPoints);
    }
}

TEST(StartInALevel, OnADamagedTourPlaysANewOneAndLeavesTheFileAsItWas) {
    std::filesystem::remove_all(test::SaveFolder());
    {
        test::CRunningGame game(LevelSwitches(0));
        App().RequestQuit();
    }
    // With a good checksum, whatever the text.
    const std::string broken = "<tour_info><infospot name='x'/>";
    CDataSaverPCHardDisk saver(kCompanyFolder, kProductFolder);
    SaveLoad().SetDataSaver(&saver);
    SaveLoad().RegisterStores();
    ASSERT_TRUE(saver.SaveSync("Default Tour", std::vector<uint8_t>(broken.begin(), broken.end()), kStoreTour));
    // Replaces the whole object, so that the next game does not start with the pointer to this
    // test's own saver.
    SaveLoad() = {};
    const std::filesystem::path file = test::SaveFolder() / "Default Tour.skt";
    const std::string damaged = test::ReadFile(file);
    testing::internal::CaptureStderr();
    {
        test::CRunningGame game(LevelSwitches(0));
        ASSERT_EQ(App().GetStateId(), kAppStateGame);
        // A tour without a slot is not saved, which is what keeps the quit below from overwriting
        // the damaged file.
        EXPECT_EQ(SaveLoad().GetCurrentSlot(), kNoTourSlot);
        App().RequestQuit();
    }
    const std::string reported = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(Contains(reported, "\"Default Tour.skt\" is damaged")) << reported;
    EXPECT_TRUE(Contains(reported, "a new one is played and not saved")) << reported;
    EXPECT_EQ(test::ReadFile(file), damaged);
}

}  // namespace
}  // namespace zb_skateboarding
