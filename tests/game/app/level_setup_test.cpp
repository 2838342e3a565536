// What the level's set-up makes, and the reports of the memory that it and its teardown take.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <iostream>

#include "engine/core/io/text.h"
#include "engine/core/memory/allocator.h"
#include "engine/render/world/iworld.h"
#include "game/app/diagnostics/memory_phases.h"
#include "game/base/data/data_loader.h"
#include "game/base/options/display_options.h"
#include "platform/kit/light.h"
#include "platform/kit/world.h"
#include "tests/support/game/running_game.h"
#include "tests/support/platform/sandbox.h"

namespace zb_skateboarding {
namespace {

namespace fs = std::filesystem;

/// The memory mode lasts as long as the process, so the phases are reported in a process of their own.
[[noreturn]] void ReportPhasesAndExit() {
    // The reports are looked for by bare file name below, so the folder has to be set before the
    // first of them is written.
    fs::current_path(std::getenv("HOME"));
    constexpr uint32_t kMegabyte = 1 << 20;
    const OrmoMemConfig config = {
        .mode = kMemoryModeSystemArena, .systemArenaSize = kMegabyte, .heapSize = kMegabyte, .flags = kMemoryLogCalls};
    // Code 2 sets a refused memory mode apart from code 1, which means that the files were not as
    // expected.
    if (!OrmoMemLazyInit(&config)) std::_Exit(2);

    CMemoryPhases phases;
    // The second argument asks for the report along with the end, as the phase kPhaseOther below
    // shows by having a file without a separate call. For a phase that never began no file may
    // appear.
    phases.EndMemoryPhase(kPhaseWorld, true);  // never begun
    // Three rounds must leave HUD reports 01 to 03 and no 04: the number counts the reports of
    // that phase, so the first one of kPhaseOther is 01 again.
    for (int level = 0; level < 3; ++level) {
        phases.BeginMemoryPhase(kPhaseHud);
        OrmoFree(OrmoMalloc(64, kMemoryGeneral));
        phases.EndMemoryPhase(kPhaseHud);
        phases.WriteMemoryPhaseReport(kPhaseHud);
    }
    phases.BeginMemoryPhase(kPhaseOther);
    OrmoFree(OrmoMalloc(64, kMemoryGeneral));
    phases.EndMemoryPhase(kPhaseOther, true);

    bool expected = true;
    // Reports a wrong file and carries on, so that a single run names every file that is missing
    // or too many.
    const auto check = [&](const char* file, bool written) {
        if (fs::exists(file) == written) return;
        std::cerr << file << (written ? " is missing" : " was written") << "\n";
        expected = false;
    };
    for (const char* file : {"zzzWinMemory_HUD.csv_01.csv", "zzzWinMemory_HUD.csv_02.csv",
                             "zzzWinMemory_HUD.csv_03.csv", "zzzWinMemory_Other.csv_01.csv"})
        check(file, true);
    for (const char* file : {"zzzWinMemory_HUD.csv_04.csv", "zzzWinMemory_World.csv_01.csv"}) check(file, false);
    std::_Exit(expected ? 0 : 1);
}

TEST(MemoryPhases, EachReportOfAPhaseCarriesItsNameAndItsNumberAndAPhaseNeverBegunHasNone) {
    // The threadsafe style starts the test binary afresh for the child, so the memory mode is set
    // in a process where no other test has run.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(ReportPhasesAndExit(), testing::ExitedWithCode(0), "");
}

TEST(LevelSetUp, TheFillAndBounceLightsShineOnlyAboveLowDetail) {
    const OrmoPtr<test::CRunningGame> game = CreateObject<test::CRunningGame>();
    const auto countDirectionalLights = [] {
        // The world is looked up again at each count, since the level is torn down and loaded
        // between counts.
        const kit::CWorld& world = **App().GetLevel().world->GetKitWorldSlot();
        return std::ranges::count(world.GetLights(), kit::LightType::kDirectional, &kit::CLight::GetType);
    };
    // The first row has to be low detail, as its count becomes the base for the others. The last
    // returns to low detail to show that the three extra lights go away again.
    const struct {
        uint32_t detail;
        int added;  ///< Beyond those of low detail.
    } kCases[] = {{kDetailLow, 0}, {kDetailMedium, 3}, {kDetailHigh, 3}, {kDetailLow, 0}};
    long lowDetailLights = -1;
    for (const auto& [detail, added] : kCases) {
        SCOPED_TRACE(detail);
        DisplayOptions().SetDetail(detail);
        // The lights are made when a level is set up, so a new detail shows in the count only
        // after the level has been loaded again.
        App().TeardownLevel();
        ASSERT_TRUE(App().LoadLevel());
        if (lowDetailLights < 0) lowDetailLights = countDirectionalLights();
        EXPECT_EQ(countDirectionalLights(), lowDetailLights + added);
    }
    EXPECT_GE(lowDetailLights, 1) << "the main light shines at every detail";
}

TEST(LevelSetUp, ALevelThatPutsTheSkaterBeyondReachIsANamedError) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const OrmoPtr<test::CRunningGame> game = CreateObject<test::CRunningGame>();
    // Writes a level file that holds one variable under the element world_object, over the one
    // from the case before.
    const auto level = [](const char* variable, const char* type, const char* value, const char* unit) {
        test::WriteFile("far.xml", Format("<level><world_object><variable name='%s' type='%s' value='%s' unit='%s'/>"
                                          "</world_object></level>",
                                          variable, type, value, unit));
    };
    // 361 degrees is just past a full turn, whereas the -360 at the end of the test is still
    // accepted. The other rows give a height in another unit and a vector with a single component
    // out of reach.
    const struct {
        const char* variable;
        const char* type;
        const char* value;
        const char* unit;
    } kCases[] = {
        {"m_fInitRotAngle", "scalar", "1e30", "degrees"},
        {"m_fInitRotAngle", "scalar", "361", "degrees"},
        {"m_fResetHeight", "scalar", "-2", "kilometers"},
        {"m_vInitPos", "vector3", "x=0,y=1e30,z=0", "centimeters"},
    };
    for (const auto& [variable, type, value, unit] : kCases) {
        SCOPED_TRACE(variable);
        level(variable, type, value, unit);
        EXPECT_EXIT((void)App().GetDataLoader()->LoadLevelVariablesFile("far.xml", "world_object"),
                    testing::ExitedWithCode(1),
                    Format("far.xml error: element \"variable\" named \"%s\": .* lies outside", variable));
    }
    level("m_fInitRotAngle", "scalar", "-360", "degrees");
    EXPECT_TRUE(App().GetDataLoader()->LoadLevelVariablesFile("far.xml", "world_object"));
    // The file gives degrees and the tunable holds radians, so -360 arrives as about -6.283.
    EXPECT_NEAR(App().GetLevel().tunables.m_fInitRotAngle, -2 * kPi, 1e-5);
}

}  // namespace
}  // namespace zb_skateboarding
