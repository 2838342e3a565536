// The menus in the whole game, worked by keys and clicks.

#include <gtest/gtest.h>

#include <set>

#include "engine/core/event/event_manager.h"
#include "engine/core/object/ref_block.h"
#include "engine/render/core/icamera.h"
#include "game/audio/music_manager.h"
#include "game/menu/menu_manager.h"
#include "game/menu/options/display_options.h"
#include "game/menu/options/gameplay_options.h"
#include "game/menu/options/menu_options.h"
#include "game/menu/options/sound_options.h"
#include "game/menu/sbmenu/spinner.h"
#include "game/save/hall_of_fame.h"
#include "game/save/save_load.h"
#include "game/save/storage/idata_saver.h"
#include "game/save/unlockables_mgr.h"
#include "game/skater/player_skater.h"
#include "tests/support/allocation_counter.h"
#include "tests/support/running_game.h"

namespace menus {
namespace {

class MenuFlow : public testing::Test {
protected:
    void SetUp() override {
        Manager().GetGraphics().SetRenderSuppressed(true);  // drawing is most of the time that these tests would take
        ASSERT_TRUE(Reaches(kScreenMainMenu));
    }

    static CMenuManager& Manager() { return *App().GetMenuManager(); }
    static OrmoPtr<CMenuBase> Top() { return Manager().GetTopMenu(); }

    bool Reaches(int32_t id) {
        const bool reached = m_game->PlayUntil(
            [id] { return Manager().GetTopMenuId() == id && Top() && Top()->IsIdle() && !Manager().IsNavigating(); },
            5);
        m_game->Play(2 * kFrameTimeStep);
        return reached;
    }

    /// With the mouse.
    void Click(std::string_view name) {
        // A scene finds the pointer through the camera that last drew it.
        Manager().GetGraphics().RenderAlone(Top()->GetSceneHandle());
        const CVector3 place = Top()->GetElementPosition(name);
        const float scale = Top()->GetCamera()->GetViewport().width / 640.0f;
        CEventManager& events = *App().GetEventManager();
        events.PostEvent({CLASS_MOUSE, IEVENT_AXIS_POS_X, (place.x + 320) * scale});
        events.PostEvent({CLASS_MOUSE, IEVENT_AXIS_POS_Y, (place.z + 240) * scale});
        m_game->Play(2 * kFrameTimeStep);
        events.PostEvent({CLASS_MOUSE, IEVENT_BUTTON_DOWN, 1});
        events.PostEvent({CLASS_MOUSE, IEVENT_BUTTON_UP, 0});
        m_game->DrawFrame();
    }

    void AddTours(std::initializer_list<std::string_view> names) {
        MenuOptions().SetCurrentLevel(0);
        for (const std::string_view name : names) ASSERT_TRUE(SaveLoad().NewTour(name) && SaveLoad().SaveTour());
        Top()->OnReady();
    }

    OrmoPtr<test::CRunningGame> m_game = CreateObject<test::CRunningGame>("/NOINTRO");
};

TEST_F(MenuFlow, ANewTourIsNamedSavedAndCannotBeNamedTwice) {
    m_game->Tap({kKeyEscape});
    EXPECT_FALSE(Top()->IsElementActive("ContinueGameButton"));
    m_game->Tap({kKeyEnter});
    ASSERT_TRUE(Reaches(kPopupName));
    m_game->Tap({' ', 'A', ' ', '<', 'X', kKeyBackspace, kKeyEnter});
    ASSERT_TRUE(Reaches(kScreenTourHome));
    EXPECT_TRUE(SaveLoad().GetDataSaver()->ExistsSync("A <", kStoreTour));

    m_game->Tap({kKeyEscape});
    ASSERT_TRUE(Reaches(kScreenMainMenu));
    EXPECT_TRUE(Top()->IsElementActive("ContinueGameButton"));
    Click("NewGameButton");
    ASSERT_TRUE(Reaches(kPopupName));
    m_game->Tap({'A', ' ', '<', kKeyEnter});
    ASSERT_TRUE(Reaches(kPopupMessageBox));
    m_game->Tap({kKeyEnter});
    ASSERT_TRUE(Reaches(kPopupName));
    m_game->Tap({kKeyEscape});
    ASSERT_TRUE(Reaches(kScreenMainMenu));
    EXPECT_EQ(SaveLoad().CountTours(), 1);
    EXPECT_TRUE(Top()->IsElementActive("NewGameButton"));
}

TEST_F(MenuFlow, DeletingAsksFirstAndClosesTheSlotsUp) {
    AddTours({"A", "B", "C"});
    Click("DeleteButton");
    ASSERT_TRUE(Reaches(kScreenTourContinue));
    m_game->Tap({kKeyDown, kKeyEnter});
    ASSERT_TRUE(Reaches(kNoMenu));
    m_game->Tap({' '});
    ASSERT_TRUE(Reaches(kScreenTourContinue));
    EXPECT_EQ(SaveLoad().CountTours(), 3) << "the preselected answer is no";

    m_game->Tap({kKeyEnter});
    ASSERT_TRUE(Reaches(kNoMenu));
    Click("button1of2");
    ASSERT_TRUE(Reaches(kScreenTourContinue));
    EXPECT_EQ(Top()->GetElementCaption("TEAM_NAME2"), "C");
    EXPECT_FALSE(SaveLoad().GetTourSummary(2).IsInUse());
    EXPECT_FALSE(SaveLoad().GetDataSaver()->ExistsSync("B", kStoreTour));
}

TEST_F(MenuFlow, TheTutorialLoadsPausesAndIsLeftOnlyAfterAYes) {
    Click("TutorialButton");
    ASSERT_TRUE(Reaches(kScreenInGame));
    m_game->Tap({kKeyEscape});
    ASSERT_TRUE(Reaches(kPopupPauseTutorial));
    const int32_t standing = App().GetPlayerSkater()->GetStateId();

    Click("_BTN_EXIT_MAIN");
    ASSERT_TRUE(Reaches(kPopupMessageBox));
    m_game->Tap({kKeyRight, kKeyRight, kKeyEnter});
    ASSERT_TRUE(Reaches(kPopupPauseTutorial));
    m_game->Tap({kKeyUp, kKeyEscape});
    ASSERT_TRUE(Reaches(kScreenInGame));
    EXPECT_FALSE(App().GetFlags().paused);
    EXPECT_EQ(App().GetPlayerSkater()->GetStateId(), standing);
    m_game->Press(kKeyUp);
    EXPECT_TRUE(m_game->PlayUntil([&] { return App().GetPlayerSkater()->GetStateId() != standing; }, 1));

    m_game->Tap({kKeyEscape});
    ASSERT_TRUE(Reaches(kPopupPauseTutorial));
    Click("_BTN_EXIT_MAIN");
    ASSERT_TRUE(Reaches(kPopupMessageBox));
    Click("BTN_OK");
    ASSERT_TRUE(Reaches(kScreenMainMenu));
    EXPECT_EQ(App().GetStateId(), kAppStateMenu);
    EXPECT_FALSE(SaveLoad().HasAnyTour());
}

/// The same, with a tour loaded and its hub showing.
class TourPages : public MenuFlow {
protected:
    void SetUp() override {
        MenuFlow::SetUp();
        DisplayOptions().SetFullscreenFXOn(false);
        DisplayOptions().SetShadowsOn(false);
        AddTours({"A"});
        ASSERT_TRUE(Open(kScreenTourHome));
    }

    bool Open(int32_t id) { return Manager().GoToMenu(id) && Reaches(id); }
    void Capture(std::string_view name) {
        Manager().GetGraphics().SetRenderSuppressed(false);
        m_game->Capture(name);
        Manager().GetGraphics().SetRenderSuppressed(true);
    }
    static std::string Caption(std::string_view name) { return Top()->GetElementCaption(name); }
};

TEST_F(TourPages, ShowTheProgressAndStartAfreshOnEachVisit) {
    SaveLoad().GetCurrentTour()->SetLockState("NEI_R_1", kLockCompleted);
    SaveLoad().GetCurrentTour()->SetLockState("NEI_B_1", kLockCompleted);
    Unlockables().SetItemState("tinlid", kLockSelectable);
    HallOfFame().SubmitTime("SKA_R_4", 125.5f);

    ASSERT_TRUE(Open(kScreenChallenges));
    Capture("challenges");
    m_game->Tap({kKeyLeft});
    Click("ChallengeScrollDown");
    EXPECT_EQ(Caption("CHALLENGE_1"), MenuOptions().FindChallengeInfo("SKA_B_1")->text) << "it has no pro challenges";
    EXPECT_FALSE(Top()->FindElement("CHALLENGE_2")->IsVisible());

    std::set<std::string> firstSights;
    for (int visit = 0; visit < 2; ++visit) {
        ASSERT_TRUE(Open(kScreenTrickBook));
        firstSights.insert(Caption("TRICKTEXT_1") + Caption("WORDS_SIGNATURE_TRICKS_COMPLETED"));
        Click("TrickScrollDown");
        Capture("trick_book");
        Click("SkaterNameLeft");
        Click("SkaterNameLeft");
        EXPECT_EQ(Caption("SkaterSpinner"), "HESKO") << "the locked skaters are passed over";
        ASSERT_TRUE(Open(kScreenSponsors));
    }
    EXPECT_EQ(firstSights.size(), 1u);
    Capture("sponsors");
    EXPECT_EQ(Caption("Total_Sponsors_Signed:_#'s"), "1 OF 15");

    ASSERT_TRUE(Open(kScreenHallOfFame));
    Click("ScrollLeftHOF");
    Capture("hall_of_fame");
    EXPECT_EQ(Caption("Amount_Text_001"), "2m 5.50s");
    EXPECT_EQ(Caption("Amount_Text_002"), "");
}

TEST_F(TourPages, ASkaterOrLevelIsTakenOnlyWhenOpenAndAccepted) {
    const int32_t first = MenuOptions().GetSkater(0);
    Capture("hub");
    ASSERT_TRUE(Open(kScreenSelectPlayer));
    Capture("select_skater");
    m_game->Tap({kKeyRight, ' ', kKeyEnter});
    ASSERT_TRUE(Reaches(kScreenSelectPlayer)) << "the next one is locked";
    Capture("select_skater_locked");
    m_game->Tap({kKeyEscape});
    ASSERT_TRUE(Reaches(kScreenTourHome));
    EXPECT_EQ(MenuOptions().GetSkater(0), first);
    ASSERT_TRUE(Open(kScreenSelectPlayer));
    m_game->Tap({kKeyLeft, kKeyEnter});
    ASSERT_TRUE(Reaches(kScreenTourHome));
    EXPECT_EQ(MenuOptions().GetSkater(0), first - 1);

    Unlockables().SetItemState("boardwalk", kLockSelectable);
    ASSERT_TRUE(Open(kScreenSelectLevel));
    m_game->Tap({kKeyUp, kKeyEnter});
    ASSERT_TRUE(Reaches(kScreenSelectLevel));
    Click("LEVEL_2");
    Capture("select_level");
    m_game->Tap({kKeyEnter});
    ASSERT_TRUE(Reaches(kScreenTourHome));
    EXPECT_EQ(MenuOptions().GetCurrentLevel(), 1);
}

TEST_F(TourPages, TheSecondPlayersChoiceLeavesTheFirstsAloneAndLeadsToTheGame) {
    const int32_t first = MenuOptions().GetSkater(0);
    MenuOptions().SetGameMode(kGameModeHeadToHead);
    ASSERT_TRUE(Open(kScreenSelectPlayerTwo));
    for (int32_t step = 0; step < kPlayableCharacters.last; ++step) m_game->Tap({kKeyRight});
    m_game->Tap({kKeyEnter});
    ASSERT_TRUE(Reaches(kScreenSelectLevel));
    EXPECT_EQ(MenuOptions().GetSkater(0), first);
    EXPECT_EQ(MenuOptions().GetSkater(1), first - 1);
    m_game->Tap({kKeyEnter});
    ASSERT_TRUE(Reaches(kScreenH2HOptions));
    Capture("head_to_head");
    m_game->Tap({kKeyEnter});
    ASSERT_TRUE(Reaches(kScreenInGame));
    EXPECT_EQ(SaveLoad().CountTours(), 1);
}

TEST_F(TourPages, OptionsActAtOnceAndControlsOnAccept) {
    DisplayOptions().SetPreset(kPresetLow);
    ASSERT_TRUE(Open(kScreenDisplayOptions));
    m_game->Tap({kKeyDown, kKeyRight});
    Capture("display");
    EXPECT_TRUE(DisplayOptions().GetShadowsOn());
    EXPECT_EQ(Caption("PresetsSpinner"), "CUSTOM");

    const uint32_t volume = SoundOptions().GetVolume(kMusic);
    ASSERT_TRUE(Open(kScreenSoundOptions));
    m_game->Tap({kKeyLeft});
    Capture("sound");
    EXPECT_EQ(SoundOptions().GetVolume(kMusic), volume - 1);

    MenuOptions().SetControlSet(kControlSetNumpad);
    ASSERT_TRUE(Open(kScreenControls));
    m_game->Tap({kKeyRight});
    Capture("controls");
    m_game->Tap({kKeyEnter});
    ASSERT_TRUE(Reaches(kScreenSettings));
    EXPECT_EQ(MenuOptions().GetControlSet(), kControlSetCompact) << "there is no game pad";
}

TEST_F(TourPages, OnlyAnUnlockedBonusVideoPlaysAndEscapeEndsIt) {
    Unlockables().SetItemState("bonusvideo1", kLockSelectable);
    ASSERT_TRUE(Open(kScreenGoodies));
    EXPECT_EQ(Caption("NUMBERS_total_goodies_unlocked"), "1 of 42");
    for (int step = 0; step < 11; ++step) Top()->OnMenuAction(kActionDown, 0);
    Capture("goodies");
    for (const bool unlocked : {false, true}) {
        m_game->Tap({kKeyEnter});
        ASSERT_TRUE(Reaches(kPopupMessageBox));
        Capture("goodie");
        Click(unlocked ? "GENERIC_BTN_PLAYNOW" : "GENERIC_BTN_OK");
        ASSERT_TRUE(Reaches(kScreenGoodies));
        EXPECT_EQ(Top()->IsElementActive("select_button1"), !unlocked);
        Top()->OnMenuAction(kActionUp, 0);
    }
    m_game->Tap({kKeyEscape});
    ASSERT_TRUE(Reaches(kScreenGoodies));
    EXPECT_TRUE(Top()->IsElementActive("select_button1"));
}

TEST_F(TourPages, OpenFromThePauseAndLeadOnToTheNextLevelAndTheEnding) {
    Manager().GoToMenu(kScreenLoading);
    ASSERT_TRUE(Reaches(kScreenInGame));
    Manager().PauseGame(true);
    for (const auto& [button, popup] :
         {std::pair("ViewTourBookButton", kPopupChallenges), std::pair("ViewTricksButton", kPopupTrickBook)}) {
        ASSERT_TRUE(Reaches(kPopupPause));
        Click(button);
        ASSERT_TRUE(Reaches(popup));
        Capture(button);
        popup == kPopupChallenges ? Click("InGameBack") : m_game->Tap({kKeyDown, kKeyEnter});
    }
    ASSERT_TRUE(Reaches(kPopupPause));
    Click("ContinueButton");
    ASSERT_TRUE(Reaches(kScreenInGame));

    Unlockables().Unlock("boardwalk", kLockSelectable, UNLOCKABLE_LEVEL);
    ASSERT_TRUE(Reaches(kPopupContinue));
    Capture("next_level");
    Click("btn_next_level");
    ASSERT_TRUE(m_game->PlayUntil([] { return App().GetStateId() == kAppStateMenu; }));
    ASSERT_TRUE(Reaches(kScreenInGame));
    EXPECT_EQ(MenuOptions().GetCurrentLevel(), 1);

    Manager().QuitToCredits();
    ASSERT_TRUE(Reaches(kScreenCredits));
    m_game->Tap({kKeyEscape});
    ASSERT_TRUE(Reaches(kScreenTourHome));
    EXPECT_FALSE(App().GetFlags().creditsPending);
}

TEST_F(MenuFlow, TwentyTripsIntoALevelAndBackDoubleNoKeyAndKeepNoMemory) {
    constexpr int kRounds = 20;
    // A trip makes some 450 counted objects and 6 MB of `new`: a leak of a sliver of one a trip shows.
    constexpr size_t kObjectSlack = 4;
    constexpr int64_t kNewBytesSlack = 64 << 10;
    // The events that this test heard keep their payloads.
    const auto countObjects = [&] {
        std::set<const IObject*> heard;
        for (const Event& event : m_game->GetEvents()) heard.insert({event.object1.Get(), event.object2.Get()});
        heard.erase(nullptr);
        return CRefBlockPool::Get().GetUsedCount() - heard.size();
    };
    // A song ends on the sound card's clock, and the next one would come at a different point of each trip.
    App().GetSwitches().sound = false;
    App().GetMusicManager()->StopTrack();
    size_t objects = 0;
    int64_t newBytes = 0;
    for (int round = 1; round <= kRounds; ++round) {
        SCOPED_TRACE(round);
        // The second trip still fills caches that the first didn't need.
        if (round == 3) std::tie(objects, newBytes) = std::pair(countObjects(), test::GetNewBytesInUse());

        // Every step is one key, so a key that fired twice would end up elsewhere.
        m_game->Tap({kKeyDown, kKeyEnter});
        ASSERT_TRUE(Reaches(kScreenInGame)) << "Down passes over the unavailable buttons to the tutorial";
        const size_t ollies = m_game->CountEvents(CLASS_SKATER, SKATER_EVENT_OLLIE);
        m_game->Tap({' '});
        m_game->Play(1);
        EXPECT_EQ(m_game->CountEvents(CLASS_SKATER, SKATER_EVENT_OLLIE), ollies + 1);

        m_game->Tap({kKeyEscape});
        ASSERT_TRUE(Reaches(kPopupPauseTutorial));
        m_game->Tap({kKeyDown, kKeyDown, kKeyDown, kKeyEnter});
        ASSERT_TRUE(Reaches(kPopupMessageBox));
        m_game->Tap({kKeyLeft, kKeyEnter});
        ASSERT_TRUE(Reaches(kScreenMainMenu));
    }
    EXPECT_LE(countObjects(), objects + kObjectSlack);
    EXPECT_LT(test::GetNewBytesInUse(), newBytes + kNewBytesSlack);
}

TEST_F(MenuFlow, NavigationSurvivesUnknownIdsWithAndWithoutTransitions) {
    constexpr int32_t kUnknownId = 23;
    for (const bool transitions : {false, true}) {
        DisplayOptions().SetFullscreenFXOn(transitions);
        Manager().GoToMenu(kScreenTourContinue);
        Manager().GoToMenu(kScreenSettings);
        ASSERT_TRUE(Reaches(kScreenSettings));
        Manager().GoToMenu(kUnknownId);
        ASSERT_TRUE(Reaches(kScreenSettings));
        Manager().OpenPopup(kUnknownId, nullptr);
        Manager().ClosePopup();
        ASSERT_TRUE(Reaches(kScreenSettings));
        m_game->Tap({kKeyEscape});
        ASSERT_TRUE(Reaches(kScreenMainMenu));
    }
}

TEST_F(MenuFlow, ASpinnerWrapsAndSkipsWhatIsDisabled) {
    constexpr std::string_view kTexts[] = {"a", "b", "c"};
    CCaptionSpinner spinner(*Top(), "QuitButton", kTexts);
    spinner.Previous();
    EXPECT_EQ(Top()->GetElementCaption("QuitButton"), "c");
    spinner.SetEnabled(0, false);
    spinner.Next();
    EXPECT_EQ(spinner.GetValue(), 1u);
    spinner.SetEnabled(1, false);
    spinner.SetEnabled(2, false);
    spinner.Next();
    EXPECT_EQ(spinner.GetValue(), 1u);
    spinner.SetValue(3);
    EXPECT_EQ(spinner.GetValue(), 0u);
    spinner.SetValue(8);
    EXPECT_EQ(spinner.GetValue(), 2u);
}

}  // namespace
}  // namespace menus
