// The menus in the whole game, worked by keys and clicks.

#include "tests/game/menu/menu_flow.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <set>
#include <thread>

#include "engine/audio/isound.h"
#include "engine/core/event/event_manager.h"
#include "engine/core/io/text.h"
#include "engine/core/object/ref_block.h"
#include "engine/render/core/icamera.h"
#include "engine/render/model/iclump.h"
#include "engine/resource/iresource_manager.h"
#include "game/audio/music_manager.h"
#include "game/base/data/characters.h"
#include "game/base/input/input_mgr.h"
#include "game/base/options/display_options.h"
#include "game/base/options/gameplay_options.h"
#include "game/base/options/menu_options.h"
#include "game/base/options/sound_options.h"
#include "game/base/tricks/trick_manager.h"
#include "game/challenge/challenge.h"
#include "game/challenge/npc/engaged.h"
#include "game/hud/overlay/scene_manager_2d.h"
#include "game/menu/base/button_menu.h"
#include "game/menu/layers/backgrounds.h"
#include "game/menu/layers/skater_background.h"
#include "game/menu/layers/toolbar.h"
#include "game/menu/menu_manager.h"
#include "game/menu/popups/ds_dialog_system.h"
#include "game/menu/popups/pause_popups.h"
#include "game/menu/sbmenu/spinner.h"
#include "game/menu/screens/customize/customization_menu.h"
#include "game/menu/screens/loading_icon.h"
#include "game/menu/screens/loading_screen.h"
#include "game/menu/screens/progress/menu_movie.h"
#include "game/menu/screens/progress/trick_book.h"
#include "game/physics/skater_physics.h"
#include "game/save/hall_of_fame.h"
#include "game/save/save_load.h"
#include "game/save/storage/idata_saver.h"
#include "game/save/storage/user_data_folder.h"
#include "game/save/unlockables_mgr.h"
#include "game/skater/player_skater.h"
#include "game/world/game_object_mgr.h"
#include "game/world/level_access.h"
#include "platform/kit/camera.h"
#include "platform/kit/light.h"
#include "platform/kit/world.h"
#include "platform/os/file_system.h"
#include "platform/window/subsystem.h"
#include "tests/support/engine/allocation_counter.h"
#include "tests/support/engine/render_fixture.h"
#include "tests/support/game/challenge_player.h"
#include "tests/support/game/running_game.h"
#include "tests/support/game/saving_app.h"
#include "tests/support/platform/broken_contract.h"
#include "tests/support/platform/sandbox.h"

namespace menus {
namespace {

// Runs the whole game and works its menus by keys, clicks and a virtual game pad, then reads back
// the top menu, the options, the saved tours and the application's state. Most tests send input
// through the running game, wait until the expected menu is on top and idle, and check only then,
// since a menu takes several frames to open. Options, tours and the application are shared through
// global accessors, so a step works on what earlier steps left, and their order within a test
// matters.
TEST(Intro, IsSkippedWholeByOnePress) {
    const auto game = CreateObject<test::CRunningGame>("");
    game->Play(0.1f);
    ASSERT_EQ(App().GetStateId(), kAppStateMovie);
    game->Tap({' '});
    // The limit of 0.2 seconds is what makes this a test of one press: with a long one, the
    // remaining cards could simply run out and the menu would be reached all the same.
    EXPECT_TRUE(game->PlayUntil([] { return App().GetStateId() == kAppStateMenu; }, 0.2f))
        << "the other title cards are skipped too";
}

/// Menus whose tables break what their bases ask of them.
struct CRowlessMenu : CMenuStateButtonMenu {
    // The empty table of rows is the breach. The message names the scene's path, which is how the
    // table in the test below tells this menu's complaint from the others.
    CRowlessMenu() : CMenuStateButtonMenu("Rowless", "menus/rowless.osf", 0, {}) {}
};
struct CSlotlessEditor : CMenuStateCustomizationMenu {
    // Static, because the table is handed to the base class's constructor, which runs before any
    // ordinary member of this class would exist. One row against an empty table of slots gives the
    // mismatch that the message reports as 1 and 0.
    static constexpr MenuRow kRows[] = {{"Row", "RowLeft", "RowRight", "RowValue"}};
    CSlotlessEditor() : CMenuStateCustomizationMenu("Slotless", "menus/slotless.osf", kRows, {}) {}
};
struct CButtonlessPause : CMenuPauseGame {
    CButtonlessPause() : CMenuPauseGame("Buttonless", "menus/buttonless.osf", {}, {}) {}
};

TEST_F(MenuFlow, AMenuThatBreaksWhatItsBaseAsksIsCaught) {
    CMenuBase& screen = *Top();
    // Both helpers are built on the main menu that is already on top, and they stay alive until
    // the end of the test, because two groups of breaches below call them by reference.
    CMenuMovie movie(screen);
    CTrickList tricks(screen);
    // Each breach is kept as a callable, so that it happens inside the check in the loop and not
    // while the table is being filled. The text beside it is what the broken contract must say, so
    // a different complaint from the same call does not pass.
    const struct {
        std::function<void()> breach;
        const char* text;
    } kBreaches[] = {
        {[] { CreateObject<CRowlessMenu>(); }, "menu menus/rowless.osf has no rows"},
        {[] { CreateObject<CSlotlessEditor>(); }, "has 1 rows and 0 slots"},
        {[] { CreateObject<CButtonlessPause>(); }, "popup menus/buttonless.osf has no buttons"},
        {[&] { (void)movie.Draw(); }, "while none is showing"},
        {[&] { tricks.StepCategory(2); }, "a step of 2 categories"},
        {[&] { tricks.ScrollTrickList(-3); }, "a scroll by -3 rows"},
    };
    for (const auto& [breach, text] : kBreaches) EXPECT_BROKEN_CONTRACT(breach(), text);
}

TEST_F(MenuFlow, ANewTourIsNamedSavedAndCannotBeNamedTwice) {
    // Escape has nothing to go back to on the main menu: the Return after it still opens the name
    // entry, so the focus has stayed on the new tour's button.
    m_game->Tap({kKeyEscape});
    EXPECT_FALSE(Top()->IsElementActive("ContinueGameButton"));
    m_game->Tap({kKeyEnter});
    ASSERT_TRUE(Reaches(kPopupName));
    // The keys leave "A <": the space before any letter is dropped, the X is taken back by the
    // Backspace, and the space inside the name and the angle bracket are kept. The tour must be
    // stored under exactly that name.
    m_game->Tap({' ', 'A', ' ', '<', 'X', kKeyBackspace, kKeyEnter});
    ASSERT_TRUE(Reaches(kScreenTourHome));
    EXPECT_TRUE(SaveLoad().GetDataSaver()->ExistsSync("A <", kStoreTour));

    m_game->Tap({kKeyEscape});
    ASSERT_TRUE(Reaches(kScreenMainMenu));
    EXPECT_TRUE(Top()->IsElementActive("ContinueGameButton"));
    Click("NewGameButton");
    ASSERT_TRUE(Reaches(kPopupName));
    // The same name again, typed without the detours. It must lead to a message in place of the
    // hub; Return on the message goes back to the name entry, and Escape there gives the new tour
    // up.
    m_game->Tap({'A', ' ', '<', kKeyEnter});
    ASSERT_TRUE(Reaches(kPopupMessageBox));
    m_game->Tap({kKeyEnter});
    ASSERT_TRUE(Reaches(kPopupName));
    m_game->Tap({kKeyEscape});
    ASSERT_TRUE(Reaches(kScreenMainMenu));
    // The refused name and the abandoned entry have made no second tour.
    EXPECT_EQ(SaveLoad().CountTours(), 1);
    EXPECT_TRUE(Top()->IsElementActive("NewGameButton"));
}

TEST_F(MenuFlow, WhatIsTypedWhileTheNameEntryOpensArrivesInTheName) {
    // Return asks for the popup; the letters come at once, while it is being made and faded in.
    m_game->Tap({kKeyEnter, 'F', 'A', 'S', 'T'});
    ASSERT_TRUE(Reaches(kPopupName));
    EXPECT_EQ(Top()->GetElementCaption("POPUP_TEXTENTRY"), "FAST");
    EXPECT_EQ(Top()->FindComponent<IGuiElementComponent>("BTN_OK")->GetState(), kGuiHighlighted)
        << "typing lights OK, and no key typed early moved the light";
    // Return presses the OK that typing has lit, so the letters that arrived early also end up in
    // the name of the stored tour.
    m_game->Tap({kKeyEnter});
    ASSERT_TRUE(Reaches(kScreenTourHome));
    EXPECT_TRUE(SaveLoad().GetDataSaver()->ExistsSync("FAST", kStoreTour));
}

TEST_F(MenuFlow, TheNameEntryLightsOneButtonAtATime) {
    // Collects the names of the lit elements among the root's direct children, passing over those
    // without a GUI component. A list is compared and not a single look, so that a second light
    // left on somewhere shows up as an extra name.
    const auto lit = [] {
        std::vector<std::string> names;
        for (const auto& element : *Top()->FindRoot()->GetChildren()) {
            const auto look = element->GetComponent<IGuiElementComponent>();
            if (look && look->GetState() == kGuiHighlighted) names.push_back(element->GetName());
        }
        return names;
    };
    using Names = std::vector<std::string>;
    Click("NewGameButton");
    ASSERT_TRUE(Reaches(kPopupName));
    m_game->Tap({'A', 'B'});
    EXPECT_EQ(lit(), Names{"BTN_OK"}) << "typing lights OK";
    Click("BTN_BACKSPACE");
    // A click ends with a single drawn frame, so two more update steps are played before the
    // caption and the light are read.
    m_game->Play(2 * kFrameTimeStep);
    EXPECT_EQ(Top()->GetElementCaption("POPUP_TEXTENTRY"), "A");
    EXPECT_EQ(lit(), Names{"BTN_BACKSPACE"}) << "after ERASE";
    PointAt("BTN_2_3");
    EXPECT_EQ(lit(), Names{"BTN_2_3"});
    // The pointer is left resting on the erase button while the key is pressed. The light must go
    // to the key that Right leads to and leave the button under the pointer, or two names would be
    // listed.
    PointAt("BTN_BACKSPACE");
    m_game->Tap({kKeyRight});
    EXPECT_EQ(lit(), Names{"BTN_2_4"}) << "the keys take the light back";
}

TEST_F(MenuFlow, DeletingAsksFirstAndClosesTheSlotsUp) {
    AddTours({"A", "B", "C"});
    Click("DeleteButton");
    ASSERT_TRUE(Reaches(kScreenTourContinue));
    // Down moves from A to B, so the question is about the second of the three tours.
    m_game->Tap({kKeyDown, kKeyEnter});
    // The question is on top under the id kNoMenu, and so it is awaited by that id like any other
    // menu.
    ASSERT_TRUE(Reaches(kNoMenu));
    m_game->Tap({' '});
    ASSERT_TRUE(Reaches(kScreenTourContinue));
    EXPECT_EQ(SaveLoad().CountTours(), 3) << "the preselected answer is no";

    // No Down this time: the list has come back with B still chosen, which the deletion below
    // confirms. A list that reopened on its first row would delete A.
    m_game->Tap({kKeyEnter});
    ASSERT_TRUE(Reaches(kNoMenu));
    Click("button1of2");
    ASSERT_TRUE(Reaches(kScreenTourContinue));
    // A, B, C become A, C. The second row, counted from one, now names C, while slot 2, counted
    // from zero and so the third, is free again. The stored tour must be gone as well as its slot.
    EXPECT_EQ(Top()->GetElementCaption("TEAM_NAME2"), "C");
    EXPECT_FALSE(SaveLoad().GetTourSummary(2).IsInUse());
    EXPECT_FALSE(SaveLoad().GetDataSaver()->ExistsSync("B", kStoreTour));
}

TEST_F(TourPages, EscapeAnswersEveryQuestionAsItsNoOrCancelDoes) {
    // One question, the way to bring it up, the menu that Escape must lead to, and a check that
    // nothing was done as if the player had said yes.
    struct Question {
        const char* what;
        std::function<void()> open;  ///< Leaves the question on top.
        int32_t landing;             ///< Where Escape leads.
        std::function<void()> expectRefused;
    };
    // A failed assertion inside this lambda only returns from the lambda. The loop below therefore
    // opens each question within ASSERT_NO_FATAL_FAILURE, which ends the whole test when a way in
    // has failed.
    const auto enterLevel = [this] {
        ASSERT_TRUE(Open(kScreenTourHome));
        ASSERT_TRUE(EnterLevel());
    };
    // Return on a button of a screen, which leads to `reached`.
    const auto pressOn = [this](int32_t screen, const char* button, int32_t reached) {
        ASSERT_TRUE(Open(screen));
        ASSERT_TRUE(Press(button, reached));
    };
    const Question kQuestions[] = {
        {"quit the game", [&] { pressOn(kScreenMainMenu, "QuitButton", kPopupMessageBox); }, kScreenMainMenu,
         [] { EXPECT_EQ(App().GetStateId(), kAppStateMenu); }},
        {"name a new tour",
         [&] {
             pressOn(kScreenMainMenu, "NewGameButton", kPopupName);
             // With a letter typed there is a usable name in the entry, so the unchanged count of
             // tours shows that Escape dropped it. The one tour counted is the fixture's own.
             m_game->Tap({'B'});
         },
         kScreenMainMenu, [] { EXPECT_EQ(SaveLoad().CountTours(), 1); }},
        {"delete a tour",
         [&] {
             pressOn(kScreenMainMenu, "DeleteButton", kScreenTourContinue);
             // The answer that Return would give is moved to YES: Escape answers NO all the same.
             m_game->Tap({kKeyEnter});
             ASSERT_TRUE(Reaches(kNoMenu));
             m_game->Tap({kKeyLeft});
         },
         kScreenTourContinue,
         [] {
             EXPECT_EQ(SaveLoad().CountTours(), 1);
             EXPECT_TRUE(SaveLoad().GetDataSaver()->ExistsSync("A", kStoreTour));
         }},
        {"leave the spot",
         [&] {
             enterLevel();
             m_game->Tap({kKeyEscape});
             ASSERT_TRUE(Reaches(kPopupPause));
             ASSERT_TRUE(Press("QuitButton", kPopupMessageBox));
         },
         kPopupPause, [] { EXPECT_EQ(App().GetStateId(), kAppStateGame); }},
        {"go on to the next spot",
         [&] {
             enterLevel();
             // Set by hand, this flag makes Escape bring up the question about the next spot where
             // it would otherwise open the pause popup.
             App().GetFlags().levelComplete = true;
             m_game->Tap({kKeyEscape});
             ASSERT_TRUE(Reaches(kPopupContinue));
         },
         kScreenInGame,
         [] {
             EXPECT_FALSE(App().GetFlags().paused) << "back in the game";
             EXPECT_FALSE(App().GetFlags().levelComplete);
             // Still on the level it entered: the next spot was refused, and the two flags above
             // show that the game runs on and will not ask again at the next Escape.
             EXPECT_EQ(MenuOptions().GetCurrentLevel(), 0);
         }},
    };
    for (const Question& question : kQuestions) {
        SCOPED_TRACE(question.what);
        ASSERT_NO_FATAL_FAILURE(question.open());
        m_game->Tap({kKeyEscape});
        EXPECT_TRUE(Reaches(question.landing));
        question.expectRefused();
        // The questions asked in the menus need no tidying, since the next one opens its own
        // screen. Those asked in a level go on to leave it, because the next question has to start
        // from the menus.
        if (App().GetStateId() != kAppStateGame) continue;
        // Refusing to leave the spot ends on the pause popup, and one more Escape resumes play.
        // Refusing the next spot is already back in play, where an Escape would open the pause.
        // LeaveLevel expects to start from a level in play.
        if (App().GetFlags().paused) m_game->Tap({kKeyEscape});
        ASSERT_TRUE(Reaches(kScreenInGame));
        ASSERT_TRUE(LeaveLevel(kPopupPause, kScreenTourHome));
    }
}

TEST_F(MenuFlow, AScreenOpensWithItsFocusLitWhicheverDeviceWasUsed) {
    const auto look = [](std::string_view name) {
        return Top()->FindComponent<IGuiElementComponent>(name)->GetState();
    };
    EXPECT_EQ(look("NewGameButton"), kGuiHighlighted) << "the button that Return would press";
    // Down and back Up ends on the button it began with. A light that was moved but not put out
    // would remain on the tutorial's button, which is what the second check looks for.
    m_game->Tap({kKeyDown, kKeyUp});
    EXPECT_EQ(look("NewGameButton"), kGuiHighlighted);
    EXPECT_EQ(look("TutorialButton"), kGuiNormal);

    Click("OptionsButton");
    ASSERT_TRUE(Reaches(kScreenSettings));
    EXPECT_EQ(look("ControlsButton"), kGuiHighlighted) << "after a click too";
    m_game->Tap({kKeyEscape});
    ASSERT_TRUE(Reaches(kScreenMainMenu));
    EXPECT_EQ(look("OptionsButton"), kGuiHighlighted) << "the button that led away";
    EXPECT_EQ(look("NewGameButton"), kGuiNormal);
}

TEST_F(MenuFlow, AClickActsOnWhatLiesWhereItLandsWhateverWasLitBefore) {
    // No frame runs between the move and the press, so the menu can't rely on a light set by an
    // earlier update: it has to find the button from the place of the pointer at the press.
    ClickAsItMoves("OptionsButton");
    ASSERT_TRUE(Reaches(kScreenSettings)) << "the move and the click in one go";
    m_game->Tap({kKeyEscape});
    ASSERT_TRUE(Reaches(kScreenMainMenu));
    // Lights another button first. A click that went to whatever was lit would now open the hall
    // of fame instead of the settings.
    PointAt("HallOfFameButton");
    ClickAsItMoves("OptionsButton");
    EXPECT_TRUE(Reaches(kScreenSettings)) << "not the button that the pointer lit before";
}

TEST_F(MenuFlow, AScreenSeenForTheFirstTimeKnowsWhereThePointerIs) {
    AddTours({"A"});
    Click("ContinueGameButton");
    ASSERT_TRUE(Reaches(kScreenTourContinue));
    // Only the vertical place is reported here. The horizontal one is still that of the click on
    // the main menu, made before this screen was showing, so the click finds the tour only if the
    // screen knows where the pointer already was.
    PointAt("TEAM_NAME1_BUTTON", /*horizontally=*/false);
    PressMouse();
    EXPECT_TRUE(Reaches(kScreenTourHome));
}

TEST_F(MenuFlow, ADamagedTourAsksWhileFramesGoOnAndCanBeTriedAgainOrGivenUp) {
    AddTours({"A"});
    const auto file = test::SaveFolder() / "A.skt";
    const std::string good = test::ReadFile(file);
    std::string damaged = good;
    // Turns over a single bit in the middle of the file. The size stays as it was and the byte is
    // certain to differ, whatever it held.
    damaged[damaged.size() / 2] ^= 0x10;

    // While the saver waits, the frames that the game would run are run here, and the player answers now and then.
    std::vector<std::function<void()>> answers;
    int framesAsked = 0;
    // Called while the saver is waiting for an answer, when the test's own code is held up inside
    // the load. The frames drawn here keep the question on the screen, and the answers given here
    // are the only way on.
    SaveLoad().GetDataSaver()->SetIdleCallback([&] {
        Manager().SetWaitingForSaver(true);
        m_game->DrawFrame();
        Manager().SetWaitingForSaver(false);
        // An answer comes at every twentieth frame, counted from one: the first at frame 20 and
        // the second at frame 40. Without answers left, the frames just go on.
        if (++framesAsked % 20 || answers.empty()) return;
        // Taken as a copy, because erasing it from the list destroys the original. It leaves the
        // list before it runs, so that if its own frames should lead back here, the next answer is
        // at the front.
        const auto answer = answers.front();
        answers.erase(answers.begin());
        answer();
    });
    const auto press = [&](std::initializer_list<uint32_t> list) {
        // The keys are copied into a vector that the returned function owns. An initializer list
        // only refers to an array that is gone once the call to press has ended, long before the
        // answer is given.
        return [this, keys = std::vector<uint32_t>(list)] {
            for (const uint32_t key : keys) {
                // Each key is held over one drawn frame, so that the press and the release don't
                // fall into the same frame.
                m_game->Press(key);
                m_game->DrawFrame();
                m_game->Release(key);
            }
        };
    };
    Click("ContinueGameButton");
    ASSERT_TRUE(Reaches(kScreenTourContinue));

    // The file is damaged only when the list of tours is already showing, so it is the loading of
    // the chosen tour that comes upon it.
    test::WriteFile(file, damaged);
    // Return at frame 20 tries again and meets the same damaged file; Left and Return at frame 40
    // give up. That makes the count of frames exactly 40 with no answer left over, where a
    // question that closed by itself would end sooner.
    answers = {press({kKeyEnter}), press({kKeyLeft, kKeyEnter})};
    Click("TEAM_NAME1_BUTTON");
    ASSERT_TRUE(Reaches(kScreenTourContinue)) << "given up after one more try";
    EXPECT_EQ(framesAsked, 40);
    EXPECT_TRUE(answers.empty());

    framesAsked = 0;
    // This time the file is mended at frame 20, while the question is up, and Return at frame 40
    // tries again with success. The count is at least 40, as the second try may wait for a few
    // frames more.
    answers = {[&] { test::WriteFile(file, good); }, press({kKeyEnter})};
    m_game->Tap({kKeyEnter});
    ASSERT_TRUE(Reaches(kScreenTourHome));
    EXPECT_GE(framesAsked, 40);
}

TEST_F(MenuFlow, TheTutorialLoadsPausesAndIsLeftOnlyAfterAYes) {
    Click("TutorialButton");
    ASSERT_TRUE(Reaches(kScreenInGame));
    m_game->Tap({kKeyEscape});
    ASSERT_TRUE(Reaches(kPopupPauseTutorial));
    // What the skater was doing when the game was paused, against which the two checks below
    // compare him.
    const int32_t standing = App().Get<CPlayerSkater>().GetStateId();

    Click("_BTN_EXIT_MAIN");
    ASSERT_TRUE(Reaches(kPopupMessageBox));
    // This answer is no, so the pause popup comes back and the tutorial goes on.
    m_game->Tap({kKeyRight, kKeyRight, kKeyEnter});
    ASSERT_TRUE(Reaches(kPopupPauseTutorial));
    // Up is pressed inside the popup and Escape then resumes. The key belonged to the menu, so the
    // skater must still be in the state he was paused in.
    m_game->Tap({kKeyUp, kKeyEscape});
    ASSERT_TRUE(Reaches(kScreenInGame));
    EXPECT_FALSE(App().GetFlags().paused);
    EXPECT_EQ(App().Get<CPlayerSkater>().GetStateId(), standing);
    // The counterpart to the check above: in play the same key does change the skater's state
    // within a second. Without this, the unchanged state after the pause would prove little.
    m_game->Press(kKeyUp);
    EXPECT_TRUE(m_game->PlayUntil([&] { return App().Get<CPlayerSkater>().GetStateId() != standing; }, 1));

    m_game->Tap({kKeyEscape});
    ASSERT_TRUE(Reaches(kPopupPauseTutorial));
    Click("_BTN_EXIT_MAIN");
    ASSERT_TRUE(Reaches(kPopupMessageBox));
    Click("BTN_OK");
    ASSERT_TRUE(Reaches(kScreenMainMenu));
    EXPECT_EQ(App().GetStateId(), kAppStateMenu);
    // The tutorial is played without a tour, and leaving it has not made one.
    EXPECT_FALSE(SaveLoad().HasAnyTour());
    // Back on the tutorial's button, though the click on OK left the pointer on another.
    m_game->Play(0.5f);
    EXPECT_EQ(Top()->GetFocusName(), "TutorialButton") << "not the button under the still pointer";
}

/// Each element of the top menu: its name, whether it shows and takes input, its caption and its place.
std::string DescribeTop() {
    // The fixture's accessor of this name can't be reached from a free function, so the same
    // question is put to the menu manager here.
    const auto Top = [] { return App().GetMenuManager()->GetTopMenu(); };
    std::string text;
    const OrmoPtr<IGameObject> root = Top()->FindRoot();
    // A menu without a scene yields an empty text, which would differ from any description of a
    // menu with elements.
    if (!root) return text;
    for (const auto& element : *root->GetChildren()) {
        const std::string name(element->GetName());
        const CVector3 place = Top()->GetElementPosition(name);
        // One line for each element, to be compared as a whole text. The places are printed with
        // %g, which keeps six significant digits, so a difference from rounding in the last bits
        // of a float does not count as a change.
        text += Format("%s %d%d '%s' %g,%g\n", name.c_str(), element->IsVisible(), element->IsActive(),
                       Top()->GetElementCaption(name).c_str(), place.x, place.z);
    }
    return text;
}

TEST_F(TourPages, EveryScreenAndPopupShowsTheSameOnItsSecondVisit) {
    constexpr MenuId kScreens[] = {
        kScreenMainMenu,      kScreenTourContinue,    kScreenTourHome,        kScreenTourSummary,
        kScreenChallenges,    kScreenTrickBook,       kScreenSponsors,        kScreenGoodies,
        kScreenHallOfFame,    kScreenSettings,        kScreenControls,        kScreenDisplayOptions,
        kScreenSoundOptions,  kScreenSelectPlayer,    kScreenSelectLevel,     kScreenH2HOptions,
        kScreenCredits,       kScreenCustomizeSkater, kScreenCustomizeInfo,   kScreenCustomizeLooks,
        kScreenCustomizeGear, kScreenCustomizeBoard,  kScreenCustomizeSkills,
    };
    for (const MenuId screen : kScreens) {
        SCOPED_TRACE(screen);
        // Leaving a screen needs another one to go to. The settings serve for the others, and the
        // hub stands in when the settings themselves are being visited.
        const MenuId elsewhere = screen == kScreenSettings ? kScreenTourHome : kScreenSettings;
        ASSERT_TRUE(Open(screen));
        const std::string first = DescribeTop();
        ASSERT_TRUE(Open(elsewhere));
        ASSERT_TRUE(Open(screen));
        EXPECT_EQ(DescribeTop(), first);
        // Goes away once more, so that the second visit's state is not what the next screen opens
        // over.
        ASSERT_TRUE(Open(elsewhere));
    }

    ASSERT_TRUE(Open(kScreenTourHome));
    for (const MenuId popup : {kPopupMessageBox, kPopupName}) {
        SCOPED_TRACE(popup);
        std::string sights[2];
        for (std::string& sight : sights) {
            Manager().OpenPopup(popup, Top().Get());
            ASSERT_TRUE(Reaches(popup));
            sight = DescribeTop();
            // Return on the name's first key would type it.
            m_game->Tap({popup == kPopupName ? kKeyEscape : kKeyEnter});
            ASSERT_TRUE(Reaches(kScreenTourHome));
        }
        EXPECT_EQ(sights[0], sights[1]);
    }

    ASSERT_TRUE(EnterLevel());
    // An empty button name stands for the pause popup itself, which is already showing when the
    // game is paused; the other two popups are opened from it.
    for (const auto& [button, popup] : {std::pair("", kPopupPause), std::pair("ViewTourBookButton", kPopupChallenges),
                                        std::pair("ViewTricksButton", kPopupTrickBook)}) {
        SCOPED_TRACE(popup);
        std::string sights[2];
        for (std::string& sight : sights) {
            Manager().PauseGame(true);
            ASSERT_TRUE(Reaches(kPopupPause));
            if (*button) Click(button);
            ASSERT_TRUE(Reaches(popup));
            sight = DescribeTop();
            // Comparing addresses tells the two passes apart: the first visit is left by the
            // popup's back button, the second by Escape. With no button there is no further popup
            // to leave, and neither is used.
            if (*button && &sight == sights) Click("InGameBack");
            if (*button && &sight != sights) m_game->Tap({kKeyEscape});
            ASSERT_TRUE(Reaches(kPopupPause)) << "back and Escape return to the pause popup";
            Click("ContinueButton");
            ASSERT_TRUE(Reaches(kScreenInGame));
        }
        EXPECT_EQ(sights[0], sights[1]);
    }
}

TEST_F(TourPages, ShowTheProgressAndStartAfreshOnEachVisit) {
    // Gives the pages something to show: two completed challenges, an unlocked item and a time for
    // the hall of fame.
    SaveLoad().GetCurrentTour()->SetLockState("NEI_R_1", kLockCompleted);
    SaveLoad().GetCurrentTour()->SetLockState("NEI_B_1", kLockCompleted);
    Unlockables().SetItemState("tinlid", kLockSelectable);
    HallOfFame().SubmitTime("SKA_R_4", 125.5f);

    ASSERT_TRUE(Open(kScreenChallenges));
    Capture("challenges");
    // A description that wraps takes a smaller font, and the row's next description its own font and colour again.
    const auto firstRow = [] { return Top()->FindComponent<IGuiElementComponent>("CHALLENGE_1"); };
    m_game->Tap({kKeyRight});
    Capture("challenges_pro");
    EXPECT_EQ(firstRow()->GetCaptionFont(), "Block_14");
    m_game->Tap({kKeyLeft});
    EXPECT_EQ(firstRow()->GetCaptionFont(), "BlockBE_18_green_blkoutline");
    EXPECT_EQ(firstRow()->GetColor(), kit::kWhite);
    m_game->Tap({kKeyUp, kKeyRight});
    EXPECT_EQ(Caption("CHALLENGE_1"), MenuOptions().FindChallengeInfo("SKA_B_1")->text) << "it has no pro challenges";
    EXPECT_FALSE(Top()->FindElement("CHALLENGE_2")->IsVisible());

    // Gathers what the trick book shows as it opens. Two equal sights take one place in a set, so
    // a size of one at the end means that the second visit began like the first, though the first
    // had changed the skater and scrolled the list.
    std::set<std::string> firstSights;
    for (int visit = 0; visit < 2; ++visit) {
        ASSERT_TRUE(Open(kScreenTrickBook));
        firstSights.insert(Caption("TRICKTEXT_1") + Caption("WORDS_SIGNATURE_TRICKS_COMPLETED"));
        Click("SkaterNameLeft");
        Click("SkaterNameLeft");
        EXPECT_EQ(Caption("SkaterSpinner"), "HESKO") << "the locked skaters are passed over";
        Click("TrickScrollDown");
        Capture("trick_book");
        ASSERT_TRUE(Open(kScreenSponsors));
    }
    EXPECT_EQ(firstSights.size(), 1u);
    Capture("sponsors");
    EXPECT_EQ(Caption("Total_Sponsors_Signed:_#'s"), "1 OF 20") << "of the sponsors that the pages list";

    ASSERT_TRUE(Open(kScreenHallOfFame));
    Click("ScrollLeftHOF");
    Capture("hall_of_fame");
    // The time handed in above was 125.5 seconds, which is two minutes and 5.5 seconds. It was the
    // only one for that challenge, so the row after it stays empty.
    EXPECT_EQ(Caption("Amount_Text_001"), "2m 5.50s");
    EXPECT_EQ(Caption("Amount_Text_002"), "");
}

TEST_F(TourPages, TheTrickBookNamesTheCustomSkaterAfterTheUsersBiography) {
    const std::filesystem::path file = platform::ToDiskPath(GetUserDataFolder(true) + "custom.xml");
    // Writes a skater whose biography is complete, so that the full name is the only thing that
    // varies between the cases that use it.
    const auto bio = [](std::string_view fullName) {
        return "<skater><variable name=\"m_vBio\" type=\"bio\" fullname=\"" + std::string(fullName) +
               "\" nickname=\"N\" stance=\"S\" birthday=\"B\" text=\"T\"/></skater>";
    };
    // No file and an empty text would be different cases, hence the optional. Fifteen letters and
    // spaces are cut to the first word, while eleven with two spaces stay whole, and so do fifteen
    // without a space to cut at. A name of nothing but a space counts as no name.
    const std::pair<std::optional<std::string>, const char*> kFiles[] = {
        {std::nullopt, "CUSTOM"},
        {bio("ABCDEFGHI KLMNO"), "ABCDEFGHI"},
        {bio("ABC DEF GHI"), "ABC DEF GHI"},
        {bio("ABCDEFGHIJKLMNO"), "ABCDEFGHIJKLMNO"},
        {bio(" "), "CUSTOM"},
        // A bio that lacks its other parts keeps its name, as a bad value costs only itself; a damaged file counts as
        // none.
        {"<skater><variable name=\"m_vBio\" type=\"bio\" fullname=\"HALF\"/></skater>", "HALF"},
        {"<skater>", "CUSTOM"},
    };
    for (const auto& [text, caption] : kFiles) {
        SCOPED_TRACE(text.value_or("none"));
        std::filesystem::remove(file);
        // The stream is a temporary, so it is closed at the end of this statement and the whole
        // text is in the file before the trick book opens.
        if (text) std::ofstream(file) << *text;
        ASSERT_TRUE(Open(kScreenTrickBook));
        Click("SkaterNameLeft");
        EXPECT_EQ(Caption("SkaterSpinner"), caption);
        // Leaves the book, so that the next case opens it anew and has to read the file again.
        ASSERT_TRUE(Open(kScreenTourHome));
    }
    // The last case has left a damaged file, which should not be there for whatever runs next.
    std::filesystem::remove(file);
}

/// What the menu layers show at the first file that the level loads while the loading screen is up.
class CLayersWhileLoading : public virtual IResourceNotificationSink {
public:
    // Called for resource events throughout the run, so it waits for the right moment: the manager
    // exists, the loading screen is on top and the footer has gone, which marks the layers as
    // changed over. It then takes one set of readings, and later events no longer alter them.
    void OnResourceEvent(IResource*, ResourceEvent) override {
        const CMenuManager* manager = App().GetMenuManager();
        if (seen || !manager || manager->GetTopMenuId() != kScreenLoading ||
            IsShown(manager->GetToolbar(), "baseMenuFooter"))
            return;
        seen = true;
        baseMenu = IsShown(manager->GetBackgroundMenu(), "baseMenu");
        preview = IsShown(manager->GetSkaterBackground(), "body");
        title = IsShown(manager->GetToolbar(), "menuTitle");
        stripe = IsShown(manager->GetToolbar(), "Left_Stripe");
    }

    // Answers false alike for a missing layer, a missing element and a hidden one.
    static bool IsShown(const CMenuBase* layer, std::string_view element) {
        const OrmoPtr<IGameObject> found = layer ? layer->FindElement(element) : nullptr;
        return found && found->IsVisible();
    }

    bool seen = false;
    // Starts as the opposite of what the test expects, as do the three below, so that readings
    // that were never taken can't pass for good ones.
    bool baseMenu = true;
    bool preview = false;
    bool title = false;
    bool stripe = false;
};

TEST_F(TourPages, TheLoadingScreenHidesTheBaseMenuAndLeavesTheTitleTheStripeAndTheSkaterPreview) {
    ASSERT_TRUE(Open(kScreenH2HOptions));
    // The preview, the title and the stripe must be showing beforehand, or finding them during the
    // load would not mean that they were left in place.
    ASSERT_TRUE(CLayersWhileLoading::IsShown(Manager().GetSkaterBackground(), "body"));
    ASSERT_TRUE(CLayersWhileLoading::IsShown(Manager().GetToolbar(), "menuTitle"));
    ASSERT_TRUE(CLayersWhileLoading::IsShown(Manager().GetToolbar(), "Left_Stripe"));
    const auto layers = CreateObject<CLayersWhileLoading>();
    App().GetResourceManager()->AddNotificationSink(layers);
    EXPECT_TRUE(Manager().GoToMenu(kScreenLoading));
    // The result is kept and the sink taken off before anything is asserted, since a failed
    // assertion would return from the test with the sink still registered.
    const bool reached = Reaches(kScreenInGame);
    App().GetResourceManager()->RemoveNotificationSink(layers);
    ASSERT_TRUE(reached && layers->seen);
    EXPECT_FALSE(layers->baseMenu);
    EXPECT_TRUE(layers->preview);
    EXPECT_TRUE(layers->title);
    EXPECT_TRUE(layers->stripe);
}

/// The frames that the loading screen gives its icon.
class CIconFrames : public virtual IResourceNotificationSink, public virtual IEventReceiver {
public:
    // The icon exists only with the loading screen, so the resource events of the load serve as
    // the occasion to find it and listen to it.
    void OnResourceEvent(IResource*, ResourceEvent) override {
        const CMenuManager* manager = App().GetMenuManager();
        if (m_listening || !manager || manager->GetTopMenuId() != kScreenLoading) return;
        const OrmoPtr<IGameObject> icon = manager->GetTopMenu()->FindElement("ICON_LOADING");
        if (icon) icon->AddListener(this);
        // Stays false when the icon was not found, so that the next event tries again. Once true,
        // it keeps the listener from being added a second time.
        m_listening = icon;
    }
    int32_t OnEvent(const Event& event) override {
        // The number of the frame comes in the event's element id. The event is then passed on, so
        // listening doesn't keep the icon from changing.
        if (event.Is(CLASS_OBJECT, OBJECT_SET_GRAPHIC_STATE)) frames.push_back(event.elementID);
        return kEventPassed;
    }

    std::vector<uint32_t> frames;

private:
    bool m_listening = false;
};

TEST_F(TourPages, ALoadingScreenGoesOnWithTheIconWhereTheLastOneLeftIt) {
    // As an earlier loading screen may leave it: turned at the last frame, on its way back.
    CLoadingIcon& icon = CLoadingIcon::GetShared();
    std::optional<int32_t> frame;
    std::optional<int32_t> before;
    // Drives the shared icon by made-up times below zero, a tenth of a second apart and so longer
    // than its shortest wait. It stops when two steps in a row gave frame 3, which is how the icon
    // turns at its end. The bound at zero ends the loop after about a hundred steps if that never
    // comes.
    for (double now = -10; (before != 3 || frame != 3) && now < 0; now += 0.1) {
        const std::optional<int32_t> step = icon.Step(now);
        // A call that came too early gives no frame and leaves the history alone. Otherwise the
        // exchange stores the new frame and hands the old one to `before`, so the two hold the
        // last two frames given.
        if (step) before = std::exchange(frame, step);
    }
    ASSERT_EQ(frame, 3);

    const auto frames = CreateObject<CIconFrames>();
    App().GetResourceManager()->AddNotificationSink(frames);
    EXPECT_TRUE(Manager().GoToMenu(kScreenLoading));
    const bool reached = Reaches(kScreenInGame);
    App().GetResourceManager()->RemoveNotificationSink(frames);
    ASSERT_TRUE(reached);
    ASSERT_FALSE(frames->frames.empty());
    // On its way back from 3 the icon gives 2. One that started anew would have given 1 first.
    EXPECT_EQ(frames->frames.front(), 2u);
}

TEST_F(MenuFlow, TheLoadingScreenHearsOfResourcesOnTheMainThreadOnly) {
    const auto screen = CreateObject<CMenuStateLoadGameScreen>();
    // Joined at once, so the screen outlives the call. The null resource does no harm, as the
    // check of the thread has to come before the resource is looked at.
    std::thread([&] {
        EXPECT_BROKEN_CONTRACT(screen->OnResourceEvent(nullptr, kResourceCreated), "main thread only");
    }).join();
}

TEST_F(TourPages, ASkaterOrLevelIsTakenOnlyWhenOpenAndAccepted) {
    const int32_t first = MenuOptions().GetSkater(0);
    Capture("hub");
    ASSERT_TRUE(Open(kScreenSelectPlayer));
    Capture("select_skater");
    // Both keys that accept a choice are tried on the locked skater, and neither may leave the
    // screen.
    m_game->Tap({kKeyRight, ' ', kKeyEnter});
    ASSERT_TRUE(Reaches(kScreenSelectPlayer)) << "the next one is locked";
    Capture("select_skater_locked");
    // A locked skater shows as a dark silhouette: no light of his stage is brighter.
    const kit::CWorld* stage = Manager().GetSkaterBackground()->GetCamera()->GetRwCamera()->GetWorld();
    ASSERT_TRUE(stage);
    for (const kit::CLight* light : stage->GetLights())
        EXPECT_LE(std::max({light->color.r, light->color.g, light->color.b}), 0.2f);
    m_game->Tap({kKeyEscape});
    ASSERT_TRUE(Reaches(kScreenTourHome));
    // Looking at a locked skater and going back by Escape leaves the choice as it was.
    EXPECT_EQ(MenuOptions().GetSkater(0), first);
    ASSERT_TRUE(Open(kScreenSelectPlayer));
    m_game->Tap({kKeyLeft, kKeyEnter});
    ASSERT_TRUE(Reaches(kScreenTourHome));
    EXPECT_EQ(MenuOptions().GetSkater(0), first - 1);

    Unlockables().SetItemState("boardwalk", kLockSelectable);
    ASSERT_TRUE(Open(kScreenSelectLevel));
    // Up leads to a level that is still locked, so Return must leave the screen open. The level
    // unlocked above is then chosen by a click, to show that the screen still accepts a choice.
    m_game->Tap({kKeyUp, kKeyEnter});
    ASSERT_TRUE(Reaches(kScreenSelectLevel));
    Click("LEVEL_2");
    Capture("select_level");
    m_game->Tap({kKeyEnter});
    ASSERT_TRUE(Reaches(kScreenTourHome));
    // The elements are numbered from one and the levels from zero, so LEVEL_2 is level 1.
    EXPECT_EQ(MenuOptions().GetCurrentLevel(), 1);
}

TEST_F(TourPages, TheSecondPlayersChoiceLeavesTheFirstsAloneAndHoldsInTheGame) {
    const int32_t first = MenuOptions().GetSkater(0);
    MenuOptions().SetGameMode(kGameModeHeadToHead);
    ASSERT_TRUE(Open(kScreenSelectPlayerTwo));
    for (int32_t step = 0; step < kPlayableCharacters.last; ++step) m_game->Tap({kKeyRight});
    m_game->Tap({kKeyEnter});
    ASSERT_TRUE(Reaches(kScreenSelectLevel));
    // While a pick is open, the skater it shows is held in the first player's place. By now the
    // choice must have moved to the second place and the first player's own skater must be back in
    // his.
    EXPECT_EQ(MenuOptions().GetSkater(0), first);
    EXPECT_EQ(MenuOptions().GetSkater(1), first - 1);
    m_game->Tap({kKeyEnter});
    ASSERT_TRUE(Reaches(kScreenH2HOptions));
    Capture("head_to_head");
    m_game->Tap({kKeyEnter});
    ASSERT_TRUE(Reaches(kScreenInGame));
    EXPECT_EQ(SaveLoad().CountTours(), 1);
    // Asked again in the level, because loading it must not put another skater in the second
    // player's place.
    EXPECT_EQ(MenuOptions().GetSkater(1), first - 1);
}

/// The two players' skaters in the level, in player order.
std::pair<int32_t, int32_t> GetRidersCharacters() {
    return {App().Get<CPlayerSkater>(0).GetCharacter(), App().Get<CPlayerSkater>(1).GetCharacter()};
}

TEST_F(MenuFlow, TwoPlayersStartFromTheMainMenuOnSkatersOfTheirOwnAndComeBackAfterTheWinner) {
    // By the keys: the button is the last of the order, above the first.
    m_game->Tap({kKeyUp, kKeyEnter});
    ASSERT_TRUE(Reaches(kScreenSelectPlayerOne));
    EXPECT_EQ(MenuOptions().GetGameMode(), kGameModeHeadToHead);
    m_game->Tap({kKeyEscape});
    ASSERT_TRUE(Reaches(kScreenMainMenu)) << "the way back";
    // Going back from the first pick also takes back the mode, or a tour begun next from the main
    // menu would be a round for two.
    EXPECT_EQ(MenuOptions().GetGameMode(), kGameModeNormal);

    ASSERT_TRUE(PickTwoSkaters());
    const int32_t first = kDefaultSkater - 2;
    // Back to the second player's pick, which comes back on his own skater.
    m_game->Tap({kKeyEscape});
    ASSERT_TRUE(Reaches(kScreenSelectPlayerTwo));
    m_game->Tap({kKeyEnter});
    ASSERT_TRUE(Reaches(kScreenSelectLevel));
    ASSERT_TRUE(StartTheRound());
    ASSERT_EQ(App().GetPlayerCount(), 2u);
    // The first player went two to the left of the default. The second was then offered the one
    // just left of the default and went one to the right, which is the default itself.
    EXPECT_EQ(GetRidersCharacters(), std::pair(first, kDefaultSkater));

    // The second player takes a gem, and the round ends as it does when the last one goes: its challenge ends.
    const auto round = QueryPtr<CChallenge>(App().GetLevelInPlay().objects->GetChildByType(kTypeChallenge, 0));
    ASSERT_TRUE(round);
    // The event counts a gem for the second player without his having to ride to one. The single
    // gem decides the round, as the first player has none.
    App().GetEventManager()->PostEvent({CLASS_CHALLENGE, kChallengePlayer2Pickup, 1});
    m_game->Play(0.1f);
    // Ends the challenge by hand. The second played after it is enough for the verdict to show,
    // but short of the return to the menu.
    round->SetActive(false);
    m_game->Play(1);
    COverlayElement& verdict = App().GetLevelInPlay().overlays->GetLayer(kLayerStamps)["duel_verdict"];
    EXPECT_TRUE(verdict.IsVisible());
    EXPECT_EQ(verdict["winner"].GetText(), "Player 2 wins!");
    // Beside the counts that made him the winner.
    C2DSceneManager& overlays = *App().GetLevelInPlay().overlays;
    // Only the start of the text is compared: the number after the stroke is the level's total of
    // gems, which does not matter here.
    EXPECT_TRUE(overlays.GetLayer(kLayerPlayer2)["count"].GetText().starts_with("1/"));
    EXPECT_TRUE(overlays.GetLayer(kLayerPlayer1)["count"].GetText().starts_with("0/"));
    EXPECT_EQ(App().GetStateId(), kAppStateGame) << "while the winner shows";
    ASSERT_TRUE(Reaches(kScreenMainMenu));
    EXPECT_EQ(MenuOptions().GetGameMode(), kGameModeNormal);
    EXPECT_EQ(Top()->GetFocusName(), "HeadToHeadButton");
    EXPECT_EQ(SaveLoad().CountTours(), 0);
}

TEST_F(MenuFlow, TheSecondPlayersPickOpensApartFromTheFirstsRoundAfterRoundByKeysAndByTheMouse) {
    // Lusa is whom the second player's pick offers before the first has chosen; each round is left in its own way.
    constexpr int32_t kLusa = kDefaultSkater - 1;
    // The skater the first player takes, whether he picks by mouse or by keys, and whether the
    // round is played to its verdict or left through the pause.
    struct Round {
        int32_t first;
        bool mouse;
        bool toTheWinner;
    };
    // The two rounds with Lusa are the telling ones, since she is then taken and someone else has
    // to be offered. The last takes the default, for which no step is made.
    const Round kRounds[] = {
        {kDefaultSkater - 2, false, false},
        {kLusa, false, true},
        {kLusa, true, false},
        {kDefaultSkater, true, true},
    };
    for (const Round& round : kRounds) {
        SCOPED_TRACE(testing::Message() << "first " << round.first << (round.mouse ? ", mouse" : ", keys"));
        Click("HeadToHeadButton");
        ASSERT_TRUE(Reaches(kScreenSelectPlayerOne));
        ASSERT_EQ(MenuOptions().GetSkater(0), kDefaultSkater) << "a round starts afresh";
        // The faces on either side of the middle one are one skater away.
        const platform::Key key = round.first < kDefaultSkater ? kKeyLeft : kKeyRight;
        for (int32_t step = 0; step < std::abs(round.first - kDefaultSkater); ++step)
            round.mouse ? Click(key == kKeyLeft ? "SELECT_PLAYER_2" : "SELECT_PLAYER_4") : m_game->Tap({key});
        // Either pick shows, and names, the skater that the first player's place holds while it is open.
        ASSERT_EQ(MenuOptions().GetSkater(0), round.first);
        m_game->Tap({kKeyEnter});
        ASSERT_TRUE(Reaches(kScreenSelectPlayerTwo));
        // Read before the second player accepts, as his pick is still held in the first place. It
        // is compared below with the skater he is seen riding.
        const int32_t offered = MenuOptions().GetSkater(0);
        EXPECT_NE(offered, round.first) << "the first player's skater";
        m_game->Tap({kKeyEnter});
        ASSERT_TRUE(Reaches(kScreenSelectLevel));
        ASSERT_TRUE(StartTheRound());
        const auto [firstRides, secondRides] = GetRidersCharacters();
        EXPECT_EQ(firstRides, round.first);
        EXPECT_NE(secondRides, round.first);
        EXPECT_EQ(secondRides, offered) << "he rides whom his pick showed";
        // Two ways back to the main menu. Whichever was taken, the next round has to open its
        // first pick on the default skater again.
        if (round.toTheWinner) {
            QueryPtr<CChallenge>(App().GetLevelInPlay().objects->GetChildByType(kTypeChallenge, 0))->SetActive(false);
            ASSERT_TRUE(Reaches(kScreenMainMenu));
        } else {
            ASSERT_TRUE(LeaveLevel(kPopupPauseTwoPlayers, kScreenMainMenu));
        }
    }
}

TEST_F(MenuFlow, EachOfTwoPlayersPausesWithHisOwnKeyAndReadsHisOwnSkatersTricksWithHisOwnKeys) {
    ASSERT_TRUE(PickTwoSkaters());
    ASSERT_TRUE(StartTheRound());
    // With the same skater for both, a trick book opened on the wrong player's skater would go
    // unnoticed.
    ASSERT_NE(GetRidersCharacters().first, GetRidersCharacters().second);

    // The second player, index 1, goes first with Backspace, and the first follows with Escape. A
    // pause that remembered who opened the last one would show the wrong skater's book in the
    // second pass.
    const std::pair<uint32_t, platform::Key> kPausers[] = {{1, kKeyBackspace}, {0, kKeyEscape}};
    std::set<std::string> keysShown;
    for (const auto& [player, key] : kPausers) {
        SCOPED_TRACE(player);
        m_game->Tap({key});
        ASSERT_TRUE(Reaches(kPopupPauseTwoPlayers));
        // No challenge runs here: the buttons that restart or end one are left out, and Down goes on from the first.
        EXPECT_EQ(Top()->FindElement("RestartChallengeButton"), nullptr);
        EXPECT_EQ(Top()->FindElement("EndChallengeButton"), nullptr);
        EXPECT_EQ(Top()->GetFocusName(), "ContinueButton");
        m_game->Tap({kKeyDown});
        EXPECT_EQ(Top()->GetFocusName(), "ViewTourBookButton");
        Click("ViewTricksButton");
        ASSERT_TRUE(Reaches(kPopupTrickBook));
        const int32_t character = App().Get<CPlayerSkater>(player).GetCharacter();
        EXPECT_EQ(Top()->GetElementCaption("SkaterSpinner"), ToUpper(GetCharacterName(character)));
        // The book opens on the skater's own tricks, the first of which is his flatland trick.
        const TrickId own =
            MenuOptions().GetTrickManager().GetUniqueTrick(character, ACTION_SKATER_STATE_UNIQUE_FLATLAND);
        ASSERT_NE(own, kNoTrick);
        // The trick is the skater's own, and the keys are those of the player who paused, so a
        // book that took either from the other player would differ here.
        EXPECT_EQ(Top()->GetElementCaption("KEYBOARD_1"), App().GetInputMgr(player)->GetControlText(own));
        // One entry for each pause. Two different entries at the end show that the two books did
        // not print the same keys.
        keysShown.insert(Top()->GetElementCaption("KEYBOARD_1"));
        m_game->Tap({kKeyEscape});
        ASSERT_TRUE(Reaches(kPopupPauseTwoPlayers));
        m_game->Tap({key});
        ASSERT_TRUE(Reaches(kScreenInGame)) << "his key goes on, as Escape does";
        EXPECT_FALSE(App().GetFlags().paused);
    }
    EXPECT_EQ(keysShown.size(), 2u) << "two sets of keys";
}

TEST(HeadToHeadSwitch, GivesANewTourTwoSkatersAndEndsItsRoundsInTheHub) {
    const auto game = CreateObject<test::CRunningGame>("/NOINTRO /HD2HD_PICKUPS");
    // This test starts the game with its own switches and so does without the fixture. Its waiting
    // asks for the same things, the right menu on top and at rest.
    const auto reaches = [&](int32_t id) {
        return game->PlayUntil([id] {
            const OrmoPtr<CMenuBase> top = App().GetMenuManager()->GetTopMenu();
            return App().GetMenuManager()->GetTopMenuId() == id && top && top->IsIdle();
        });
    };
    App().GetMenuManager()->GetGraphics().SetRenderSuppressed(true);
    ASSERT_TRUE(reaches(kScreenMainMenu));
    game->Tap({kKeyEnter});
    ASSERT_TRUE(reaches(kPopupName));
    game->Tap({'A', kKeyEnter});
    ASSERT_TRUE(reaches(kScreenTourHome));
    game->Tap({kKeyEnter});
    ASSERT_TRUE(reaches(kScreenInGame));
    ASSERT_EQ(App().GetPlayerCount(), 2u);
    EXPECT_NE(GetRidersCharacters().first, GetRidersCharacters().second);

    // Ends the round as its last gem would. The round was part of a tour, so it leads to the hub
    // and not to the main menu.
    QueryPtr<CChallenge>(App().GetLevelInPlay().objects->GetChildByType(kTypeChallenge, 0))->SetActive(false);
    EXPECT_TRUE(reaches(kScreenTourHome));
    EXPECT_EQ(MenuOptions().GetGameMode(), kGameModeHeadToHead) << "the switch's, for the tour's next round";
}

TEST_F(TourPages, OptionsActAtOnceAndControlsOnAccept) {
    // Starts from a preset, so that the single change below makes the settings fit none and the
    // spinner has to say so.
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
    // One step down, without a Return to confirm it: the sound options act as they are changed.
    EXPECT_EQ(SoundOptions().GetVolume(kMusic), volume - 1);

    MenuOptions().SetControlSet(kControlSetNumpad);
    ASSERT_TRUE(Open(kScreenControls));
    m_game->Tap({kKeyRight});
    Capture("controls");
    // Here the choice counts only once it is accepted. The step from the numpad set has passed
    // over the set for a game pad, as none is plugged in.
    m_game->Tap({kKeyEnter});
    ASSERT_TRUE(Reaches(kScreenSettings));
    EXPECT_EQ(MenuOptions().GetControlSet(), kControlSetCompact) << "there is no game pad";
}

TEST_F(TourPages, TheControlsShowTheSecondPlayersKeysUnderHisNameAndLeaveTheFirstsSetAlone) {
    MenuOptions().SetControlSet(kControlSetCvb);
    ASSERT_TRUE(Open(kScreenControls));
    EXPECT_EQ(Caption("ControlsPlayer"), "PLAYER 1");
    // The second player's page is the last, before the first again.
    m_game->Tap({kKeyLeft});
    Capture("controls_second_player");
    EXPECT_EQ(Caption("ControlSpinner"), "PLAYER 2");
    EXPECT_EQ(Caption("ControlsPlayer"), "PLAYER 2");
    // Accepting on the second player's page must not store that page as the first player's choice,
    // so the set from the start of the test is still there.
    m_game->Tap({kKeyEnter});
    ASSERT_TRUE(Reaches(kScreenSettings));
    EXPECT_EQ(MenuOptions().GetControlSet(), kControlSetCvb);

    ASSERT_TRUE(Open(kScreenControls));
    // One page back and forward again: the name over the keys has to follow in both directions.
    m_game->Tap({kKeyLeft, kKeyRight});
    EXPECT_EQ(Caption("ControlsPlayer"), "PLAYER 1");
}

TEST_F(TourPages, OptionsTakeEffectInTheGameAndAreKeptOverARestart) {
    // Through the settings hub, whose leaving saves them.
    const auto change = [&](int32_t screen, std::initializer_list<uint32_t> keys) {
        ASSERT_TRUE(Open(kScreenSettings));
        ASSERT_TRUE(Open(screen));
        m_game->Tap(keys);
        m_game->Tap({kKeyEnter});
        ASSERT_TRUE(Reaches(kScreenSettings));
        m_game->Tap({kKeyEscape});
        // Waits for anything but the settings, because Escape leads to the hub or to the main menu
        // depending on where the settings were opened from.
        ASSERT_TRUE(m_game->PlayUntil([] { return Manager().GetTopMenuId() != kScreenSettings; }, 5));
    };
    const auto skaterShadow = [&] {
        m_game->Tap({kKeyEnter});
        // An EXPECT and not an ASSERT, as the lambda returns a value and an ASSERT can return
        // none. Find then guards Get in case no skater is there.
        EXPECT_TRUE(Reaches(kScreenInGame));
        return App().Find<CPlayerSkater>() && App().Get<CPlayerSkater>().GetModel()->GetShadowTexture();
    };
    const auto restart = [&] {
        // The old game has to be gone before the new one is made. Assigning the new one directly
        // would create it first and have two games running at once.
        m_game = nullptr;
        m_game = CreateObject<test::CRunningGame>("/NOINTRO");
        // The base fixture's set-up and not this one's, which would switch the shadows off and add
        // a tour. The options read after a restart must be those that were saved.
        MenuFlow::SetUp();
    };

    // The fixture has switched the shadows off, so the change below has something to turn on.
    ASSERT_FALSE(DisplayOptions().GetShadowsOn());
    change(kScreenDisplayOptions, {kKeyDown, kKeyRight});
    EXPECT_TRUE(DisplayOptions().GetShadowsOn());
    const uint32_t volume = SoundOptions().GetVolume(kMusic) - 2;
    change(kScreenSoundOptions, {kKeyLeft, kKeyLeft});
    EXPECT_EQ(SoundOptions().GetVolume(kMusic), volume);
    ASSERT_TRUE(App().Get<CMusicManager>().GetStream()) << "the menus play music";
    // The stream that is already playing must have the new volume, and not just the next track
    // that starts.
    EXPECT_FLOAT_EQ(App().Get<CMusicManager>().GetStream()->GetVolume(), SoundOptions().GetVolumeScale(kMusic))
        << "the music follows at once";
    MenuOptions().SetControlSet(kControlSetNumpad);
    change(kScreenControls, {kKeyRight});
    const int32_t controls = MenuOptions().GetControlSet();
    EXPECT_NE(controls, kControlSetNumpad);
    ASSERT_TRUE(Open(kScreenTourHome));
    EXPECT_TRUE(skaterShadow());

    restart();
    EXPECT_TRUE(DisplayOptions().GetShadowsOn());
    EXPECT_EQ(SoundOptions().GetVolume(kMusic), volume);
    EXPECT_EQ(MenuOptions().GetControlSet(), controls);

    // The same keys turn the shadows off again, which shows that both values of the setting
    // survive a restart.
    change(kScreenDisplayOptions, {kKeyDown, kKeyRight});
    restart();
    EXPECT_FALSE(DisplayOptions().GetShadowsOn());
    // After a restart no tour is loaded, so the way to the hub is by the main menu's continue
    // button and the first tour in the list.
    m_game->Tap({kKeyDown, kKeyEnter});
    ASSERT_TRUE(Reaches(kScreenTourContinue));
    m_game->Tap({kKeyEnter});
    ASSERT_TRUE(Reaches(kScreenTourHome));
    EXPECT_FALSE(skaterShadow()) << "shadows off draws none";
}

TEST_F(TourPages, OnlyAnUnlockedBonusVideoPlaysAndEscapeEndsIt) {
    Unlockables().SetItemState("bonusvideo1", kLockSelectable);
    ASSERT_TRUE(Open(kScreenGoodies));
    EXPECT_EQ(Caption("NUMBERS_total_goodies_unlocked"), "1 of 42");
    // Sent straight to the menu as actions, in place of key presses. They lead to an item that is
    // still locked, just below the unlocked video.
    for (int step = 0; step < 11; ++step) Top()->OnMenuAction(kActionDown, 0);
    Capture("goodies");
    // The first pass opens the locked item, whose box can only be closed, and the Up at the end
    // moves to the video above it. The second pass opens that one, whose box offers to play it.
    for (const bool unlocked : {false, true}) {
        m_game->Tap({kKeyEnter});
        ASSERT_TRUE(Reaches(kPopupMessageBox));
        Capture("goodie");
        Click(unlocked ? "GENERIC_BTN_PLAYNOW" : "GENERIC_BTN_OK");
        ASSERT_TRUE(Reaches(kScreenGoodies));
        // While the video plays, the list behind it takes no input, so its buttons must be
        // inactive. After a locked item they stay active.
        EXPECT_EQ(Top()->IsElementActive("select_button1"), !unlocked);
        Top()->OnMenuAction(kActionUp, 0);
    }
    // Escape ends the video and goes no further: the goodies are still on top and their buttons
    // work again.
    m_game->Tap({kKeyEscape});
    ASSERT_TRUE(Reaches(kScreenGoodies));
    EXPECT_TRUE(Top()->IsElementActive("select_button1"));
}

TEST_F(TourPages, OpenFromThePauseAndLeadOnToTheNextLevelAndTheEnding) {
    ASSERT_TRUE(EnterLevel());
    Manager().PauseGame(true);
    for (const auto& [button, popup] :
         {std::pair("ViewTourBookButton", kPopupChallenges), std::pair("ViewTricksButton", kPopupTrickBook)}) {
        ASSERT_TRUE(Reaches(kPopupPause));
        Click(button);
        ASSERT_TRUE(Reaches(popup));
        Capture(button);
        // Each popup goes back in a different way, the challenges by a click and the trick book by
        // keys.
        popup == kPopupChallenges ? Click("InGameBack") : m_game->Tap({kKeyDown, kKeyEnter});
    }
    ASSERT_TRUE(Reaches(kPopupPause));
    Click("ContinueButton");
    ASSERT_TRUE(Reaches(kScreenInGame));

    // Unlocking a level during play brings up the question about the next spot by itself, without
    // a key.
    EXPECT_TRUE(Unlockables().Unlock("boardwalk", kLockSelectable, UNLOCKABLE_LEVEL));
    ASSERT_TRUE(Reaches(kPopupContinue));
    Capture("next_level");
    Click("btn_next_level");
    // Waits for the menus first. The level just left and the next one share the same menu id, so
    // waiting for that id alone could be satisfied by the old level.
    ASSERT_TRUE(m_game->PlayUntil([] { return App().GetStateId() == kAppStateMenu; }));
    ASSERT_TRUE(Reaches(kScreenInGame));
    EXPECT_EQ(MenuOptions().GetCurrentLevel(), 1);

    Manager().QuitToCredits();
    ASSERT_TRUE(Reaches(kScreenCredits));
    m_game->Tap({kKeyEscape});
    ASSERT_TRUE(Reaches(kScreenTourHome));
    EXPECT_FALSE(App().GetFlags().creditsPending);
}

/// A game pad, plugged in before the game starts.
class VirtualPad {
protected:
    // The count follows the highest button used, 11, and so comes to 12, which makes button 11
    // exist on the pad. The numbers between 2 and 11 are left without names.
    enum Button : int { kPadCancel, kPadBack, kPadAccept, kPadPause = 11, kPadButtons };

    // Two axes, the buttons and one hat, which stands for the directional pad.
    VirtualPad() : m_index(SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_UNKNOWN, 2, kPadButtons, 1)) {
        m_pad = SDL_JoystickOpen(m_index);
    }
    ~VirtualPad() {
        // Closed before it is detached, the reverse of the order in which it was set up.
        SDL_JoystickClose(m_pad);
        SDL_JoystickDetachVirtual(m_index);
    }

    // Declared first, because members are set up in this order: the subsystem has to run before
    // the pad is attached in the initialiser of the index. For the same reason it is shut down
    // last, after the destructor has detached the pad.
    platform::CSubsystem m_pads{platform::CSubsystem::kGamepads};
    int m_index;
    SDL_Joystick* m_pad = nullptr;
};

// The pad is the first base, so it is plugged in before the game, a member of the second base, is
// created. The game also goes first at the end, while the pad is still there.
class PadFlow : public VirtualPad, public MenuFlow {
protected:
    // Holds the button for two steps and then plays one with it released, so that two pushes in a
    // row count as two presses and not as one long one.
    void Push(Button button) {
        SDL_JoystickSetVirtualButton(m_pad, button, SDL_PRESSED);
        m_game->Play(2 * kFrameTimeStep);
        SDL_JoystickSetVirtualButton(m_pad, button, SDL_RELEASED);
        m_game->Play(kFrameTimeStep);
    }
    void Steer(uint8_t hat) {
        SDL_JoystickSetVirtualHat(m_pad, 0, hat);
        m_game->Play(2 * kFrameTimeStep);
        SDL_JoystickSetVirtualHat(m_pad, 0, SDL_HAT_CENTERED);
        m_game->Play(kFrameTimeStep);
    }
    // Drops the old game before the new one is made and waits for the main menu. The pad belongs
    // to the other base and stays plugged in throughout.
    void Restart() {
        m_game = nullptr;
        m_game = CreateObject<test::CRunningGame>("/NOINTRO");
        MenuFlow::SetUp();
    }
};

TEST_F(PadFlow, ATourIsBegunPlayedLeftAndContinuedAfterARestart) {
    ASSERT_TRUE(m_pad) << SDL_GetError();
    // Two whole runs, without and with the transitions between screens. The second needs the same
    // start as the first, which is why each ends by removing its tour.
    for (const bool transitions : {false, true}) {
        SCOPED_TRACE(transitions);
        DisplayOptions().SetFullscreenFXOn(transitions);
        Push(kPadAccept);
        ASSERT_TRUE(Reaches(kPopupName));
        // The first push types the letter under the light, an A, then Up goes to the button that
        // accepts, and the second push presses it. The tour is therefore called A.
        Push(kPadAccept);
        Steer(SDL_HAT_UP);
        Push(kPadAccept);
        ASSERT_TRUE(Reaches(kScreenTourHome));
        EXPECT_EQ(SaveLoad().GetCurrentTour() ? SaveLoad().GetTourSummary(0).GetTourName() : "", "A");

        Push(kPadAccept);
        ASSERT_TRUE(Reaches(kScreenInGame));
        Push(kPadPause);
        ASSERT_TRUE(Reaches(kPopupPause));
        Steer(SDL_HAT_UP);
        Push(kPadAccept);
        ASSERT_TRUE(Reaches(kPopupMessageBox));
        Steer(SDL_HAT_LEFT);
        Push(kPadAccept);
        ASSERT_TRUE(Reaches(kScreenTourHome));

        Restart();
        // With a tour saved, Down from the new tour's button leads to the one that continues.
        Steer(SDL_HAT_DOWN);
        Push(kPadAccept);
        ASSERT_TRUE(Reaches(kScreenTourContinue));
        Push(kPadAccept);
        ASSERT_TRUE(Reaches(kScreenTourHome));
        EXPECT_EQ(SaveLoad().GetCurrentSlot(), 0);

        // Rid of it through the main menu, which the pad's back button leads to.
        Push(kPadBack);
        ASSERT_TRUE(Reaches(kScreenMainMenu));
        // A tour file that no slot names would take a slot again.
        std::filesystem::remove(test::SaveFolder() / "A.skt");
        EXPECT_TRUE(SaveLoad().ClearTourSlot(0));
        // Saved before the restart, so that the next run finds no tour and the name A free.
        ASSERT_TRUE(SaveLoad().SaveGlobalData());
        Restart();
    }
}

TEST_F(PadFlow, AfterThePadAScreenOpensLitOnItsFocusWhereverThePointerRests) {
    ASSERT_TRUE(m_pad) << SDL_GetError();
    AddTours({"A"});
    ASSERT_TRUE(Manager().GoToMenu(kScreenTourHome) && Reaches(kScreenTourHome));
    // The tour's home has its book's button where the book has its credits' button.
    PointAt("TourSummaryButton");
    // Up and back Down ends on the same button, but now it is the pad that has placed the light
    // and no longer the pointer.
    Steer(SDL_HAT_UP);
    Steer(SDL_HAT_DOWN);
    Push(kPadAccept);
    ASSERT_TRUE(Reaches(kScreenTourSummary));
    // Draws a frame, so that the new screen can find the pointer resting over one of its buttons.
    // Without it the check below would pass simply because the pointer had not been looked for.
    LetThePointerLook();
    EXPECT_EQ(Top()->GetFocusName(), "TourChallengesButton") << "not the button under the pointer";
}

TEST(ChallengeInPause, IsRestartedOrEndedFromThePause) {
    const auto game = CreateObject<test::CChallengePlayer>("/NOMENUS /NOINTRO /LEVEL=0");
    DisplayOptions().SetShadowsOn(false);
    ASSERT_TRUE(SaveLoad().NewUnsavedTour("tour"));
    ASSERT_TRUE(game->TakeOn("NEI_R_1"));
    // Opens the pause, goes the given number of buttons down from the first and presses Return:
    // one down restarts the challenge and two end it.
    const auto choose = [&](int downs) {
        game->Tap({kKeyEscape});
        EXPECT_TRUE(game->PlayUntil(
            [] {
                return App().GetMenuManager()->GetTopMenuId() == kPopupPause &&
                       App().GetMenuManager()->GetTopMenu()->IsIdle();
            },
            2));
        EXPECT_TRUE(App().GetMenuManager()->GetTopMenu()->IsElementActive("RestartChallengeButton"));
        for (int down = 0; down < downs; ++down) game->Tap({kKeyDown});
        game->Tap({kKeyEnter});
        EXPECT_TRUE(game->PlayUntil([] { return App().GetMenuManager()->GetTopMenuId() == kScreenInGame; }, 2));
        // A moment of play lets the choice take effect in the level before the skater and the
        // challenge are looked at.
        game->Play(0.2f);
        EXPECT_FALSE(App().GetFlags().paused);
    };

    // A place well away from the challenge's start, so that a skater found far from it must have
    // been put back by the restart.
    constexpr CVector3 kAway{-3000, 0, 2000};
    game->PutSkater(kAway);
    choose(1);
    EXPECT_GT(App().Get<CPlayerSkater>().GetPhysics().GetPosition().Distance(kAway), 100) << "back at the start";
    ASSERT_TRUE(FindEngagedChallenge());
    EXPECT_TRUE(FindEngagedChallenge()->IsActive()) << "restarted";
    choose(2);
    // Ended may mean either that no challenge is engaged any more or that the engaged one is no
    // longer active.
    EXPECT_FALSE(FindEngagedChallenge() && FindEngagedChallenge()->IsActive()) << "ended";
}

TEST_F(TourPages, TheNextLevelAfterTheLastIsTheLastAgain) {
    // The tutorial's number follows that of the last tour level, so simply adding one to the last
    // level would land in the tutorial.
    constexpr int32_t kLastLevel = kTutorialLevel - 1;
    MenuOptions().SetCurrentLevel(kLastLevel);
    ASSERT_TRUE(EnterLevel());
    EXPECT_TRUE(Unlockables().Unlock("castle", kLockSelectable, UNLOCKABLE_LEVEL));
    ASSERT_TRUE(Reaches(kPopupContinue));
    Click("btn_next_level");
    ASSERT_TRUE(m_game->PlayUntil([] { return App().GetStateId() == kAppStateMenu; }));
    ASSERT_TRUE(Reaches(kScreenInGame));
    EXPECT_EQ(MenuOptions().GetCurrentLevel(), kLastLevel);
    EXPECT_TRUE(SaveLoad().SaveTour()) << "still a tour level, which is saved";
}

TEST_F(MenuFlow, TwentyTripsIntoALevelAndBackDoubleNoKeyAndKeepNoMemory) {
    constexpr int kRounds = 20;
    // A trip makes some 450 counted objects and 6 MB of `new`: a leak of a sliver of one a trip shows.
    constexpr size_t kObjectSlack = 4;
    constexpr int64_t kNewBytesSlack = 64 << 10;
    // The events that this test heard keep their payloads.
    const auto countObjects = [&] {
        // A set, since several events may carry the same object, which is counted once in the
        // pool. The null that events without an object put in is taken out, or it would lower the
        // result by one.
        std::set<const IObject*> heard;
        for (const Event& event : m_game->GetEvents()) heard.insert({event.object1.Get(), event.object2.Get()});
        heard.erase(nullptr);
        return CRefBlockPool::Get().GetUsedCount() - heard.size();
    };
    // A song ends on the sound card's clock, and the next one would come at a different point of each trip.
    App().GetSwitches().sound = false;
    App().Get<CMusicManager>().StopTrack();
    size_t objects = 0;
    int64_t newBytes = 0;
    for (int round = 1; round <= kRounds; ++round) {
        SCOPED_TRACE(round);
        // The second trip still fills caches that the first didn't need.
        if (round == 3) std::tie(objects, newBytes) = std::pair(countObjects(), test::GetNewBytesInUse());

        // Every step is one key, so a key that fired twice would end up elsewhere. Back from the tutorial, the main
        // menu is on its button again.
        if (round == 1) m_game->Tap({kKeyDown});
        EXPECT_EQ(Top()->GetFocusName(), "TutorialButton") << "Down passes over the unavailable buttons";
        m_game->Tap({kKeyEnter});
        ASSERT_TRUE(Reaches(kScreenInGame));
        const size_t ollies = m_game->CountEvents(CLASS_SKATER, SKATER_EVENT_OLLIE);
        m_game->Tap({' '});
        m_game->Play(1);
        // One tap must make exactly one more ollie than before. Receivers left over from earlier
        // trips would answer the same key again.
        EXPECT_EQ(m_game->CountEvents(CLASS_SKATER, SKATER_EVENT_OLLIE), ollies + 1);

        ASSERT_TRUE(LeaveLevel(kPopupPauseTutorial, kScreenMainMenu));
    }
    EXPECT_LE(countObjects(), objects + kObjectSlack);
    EXPECT_LT(test::GetNewBytesInUse(), newBytes + kNewBytesSlack);
}

TEST_F(TourPages, TheSkyBehindTheHubIsWholeAfterALevel) {
    // The sky above the skyline, right of the screen's title: nothing there is black unless the sky is missing.
    const auto countBlackSky = [&](std::string_view name) {
        Capture(name);
        const test::CPicture picture(*App().GetRenderTarget()->GetFrameRaster());
        int black = 0;
        // Looks at the top eighth of the picture and the right half of its width, in pixels of the
        // picture, so the region scales with the window.
        for (int y = 0; y < picture.GetHeight() / 8; ++y) {
            for (int x = picture.GetWidth() / 2; x < picture.GetWidth(); ++x) {
                const kit::Color color = picture.At(x, y);
                // A pixel counts as black when even its strongest channel is below 24 of 255; the
                // comparison adds one or nothing.
                black += std::max({color.r, color.g, color.b}) < 24;
            }
        }
        return black;
    };
    // The count before the level shows that the region holds no black of its own, so black found
    // afterwards comes from the visit.
    EXPECT_EQ(countBlackSky("hub_sky_before"), 0);
    ASSERT_TRUE(EnterLevel());
    // The level's own sky, drawn from where the skater starts.
    Manager().GetGraphics().SetRenderSuppressed(false);
    // The fixture keeps drawing suppressed, and a level that was never drawn could not disturb the
    // hub's sky. These frames are therefore really rendered.
    for (int frame = 0; frame < 30; ++frame) m_game->DrawFrame();
    Manager().GetGraphics().SetRenderSuppressed(true);
    ASSERT_TRUE(LeaveLevel(kPopupPause, kScreenTourHome));
    EXPECT_EQ(countBlackSky("hub_sky_after"), 0);
}

TEST_F(TourPages, LeavingASpotShowsAtOnceAndNoKeyMeanwhileActs) {
    ASSERT_TRUE(EnterLevel());
    m_game->Tap({kKeyEscape});
    ASSERT_TRUE(Reaches(kPopupPause));
    m_game->Tap({kKeyUp, kKeyEnter});
    ASSERT_TRUE(Reaches(kPopupMessageBox));
    m_game->Tap({kKeyLeft, kKeyEnter});
    // Waits only until the question has gone. The sight to check is the one right after the
    // answer, before the level has been left.
    ASSERT_TRUE(m_game->PlayUntil([] { return Manager().GetTopMenuId() != kPopupMessageBox; }, 1));
    ASSERT_EQ(Manager().GetTopMenuId(), kPopupPause);
    const OrmoPtr<IGameObject> leaving = Top()->FindElement("LeavingText");
    ASSERT_TRUE(leaving);
    EXPECT_TRUE(leaving->IsVisible());
    EXPECT_FALSE(Top()->FindElement("QuitButton")->IsVisible()) << "no button that the answer seems not to have heard";
    // A key that would resume the game, and one that would press what the hub will have under it.
    m_game->Tap({kKeyEscape});
    ASSERT_TRUE(m_game->PlayUntil([] { return App().GetStateId() == kAppStateMenu; }, 1));
    m_game->Tap({kKeyEnter});
    ASSERT_TRUE(Reaches(kScreenTourHome));
    // Time for a key that was kept and acted on late to open something or to start the level
    // again.
    m_game->Play(0.5f);
    EXPECT_EQ(Manager().GetTopMenuId(), kScreenTourHome);
    EXPECT_EQ(App().GetStateId(), kAppStateMenu);
}

TEST_F(TourPages, TheMouseAlonePausesAndLeavesASpotWithoutRidingIntoThePause) {
    ASSERT_TRUE(EnterLevel());
    CEventManager& events = *App().GetEventManager();
    // Riding: moves that steer, and both buttons.
    for (float x = 300; x <= 420; x += 40) {
        events.PostEvent({CLASS_MOUSE, IEVENT_AXIS_POS_X, x});
        m_game->Play(kFrameTimeStep);
    }
    // The last value of the event tells the two buttons apart. Each is held and released with time
    // in between, and neither may pause the game.
    for (const uint32_t button : {0u, 1u}) {
        events.PostEvent({CLASS_MOUSE, IEVENT_BUTTON_DOWN, 1, 0, button});
        m_game->Play(0.2f);
        events.PostEvent({CLASS_MOUSE, IEVENT_BUTTON_UP, 0, 0, button});
        m_game->Play(0.5f);
    }
    EXPECT_FALSE(App().GetFlags().paused);
    EXPECT_EQ(Manager().GetTopMenuId(), kScreenInGame);

    events.PostEvent({CLASS_MOUSE, IEVENT_AXIS_DELTA_X, -1, 0, 1});
    ASSERT_TRUE(Reaches(kPopupPause)) << "the wheel pauses";
    EXPECT_TRUE(App().GetFlags().paused);
    // The popup has not been drawn yet, and it is through a drawn camera that a scene finds the
    // pointer, so a frame is drawn before the click.
    LetThePointerLook();
    Click("QuitButton");
    ASSERT_TRUE(Reaches(kPopupMessageBox));
    LetThePointerLook();
    Click("BTN_OK");
    EXPECT_TRUE(Reaches(kScreenTourHome));
}

TEST_F(TourPages, TheHistoryOfScreensStaysAsLongRoundAfterRoundOfTheMenusAndTheLevels) {
    // The settings go back to the hub by name, and so does leaving a level.
    const std::vector<int32_t> kHomeHistory = {kScreenMainMenu, kScreenTourHome};
    // The second round is the one that would show a history growing by an entry each time round.
    // The length and the order are compared after the settings and again after the level.
    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE(round);
        ASSERT_TRUE(Open(kScreenSettings));
        m_game->Tap({kKeyEscape});
        ASSERT_TRUE(Reaches(kScreenTourHome));
        EXPECT_EQ(std::vector(Manager().GetHistory().begin(), Manager().GetHistory().end()), kHomeHistory);

        ASSERT_TRUE(EnterLevel());
        ASSERT_TRUE(LeaveLevel(kPopupPause, kScreenTourHome));
        EXPECT_EQ(std::vector(Manager().GetHistory().begin(), Manager().GetHistory().end()), kHomeHistory);
    }
    // The history is not only short but right: one Escape from the hub leads to the main menu.
    m_game->Tap({kKeyEscape});
    EXPECT_TRUE(Reaches(kScreenMainMenu));
}

TEST_F(MenuFlow, NavigationSurvivesUnknownIdsWithAndWithoutTransitions) {
    constexpr int32_t kUnknownId = 23;
    for (const bool transitions : {false, true}) {
        DisplayOptions().SetFullscreenFXOn(transitions);
        // The second request comes without a frame in between, while the first is still to be
        // carried out. The later one must win.
        EXPECT_TRUE(Manager().GoToMenu(kScreenTourContinue));
        EXPECT_TRUE(Manager().GoToMenu(kScreenSettings));
        ASSERT_TRUE(Reaches(kScreenSettings));
        EXPECT_TRUE(Manager().GoToMenu(kUnknownId));
        ASSERT_TRUE(Reaches(kScreenSettings));
        // No popup opens for the unknown id, so closing one straight afterwards must leave the
        // settings on top and working.
        Manager().OpenPopup(kUnknownId, nullptr);
        Manager().ClosePopup();
        ASSERT_TRUE(Reaches(kScreenSettings));
        m_game->Tap({kKeyEscape});
        ASSERT_TRUE(Reaches(kScreenMainMenu));
    }
}

TEST_F(MenuFlow, AScreenAskedForWhileAModalDialogIsUpComesOnceItCloses) {
    sbmenu::CSB_DSDialogSystem dialogs(Manager(), App().GetPaths().m_strArtPath + "menus/SB_DSDialog/SB_DSDialog.osf",
                                       [] { return true; });
    constexpr ormo::DSAnswer kOk[] = {ormo::kAnswerOk};
    ASSERT_TRUE(dialogs.Show("A question.", kOk, 0));
    // A plain request is refused while the dialog is up and is not remembered. The next call keeps
    // its request until the dialog has closed.
    EXPECT_FALSE(Manager().GoToMenu(kScreenSettings));
    Manager().GoToMenuWhenFree(kScreenSettings);
    m_game->Play(0.5f);
    // Half a second has passed and the history still ends with the main menu, so the kept request
    // has not slipped past the dialog.
    EXPECT_EQ(Manager().GetHistory().back(), kScreenMainMenu);
    dialogs.Close();
    EXPECT_TRUE(Reaches(kScreenSettings));
}

TEST_F(MenuFlow, ASpinnerWrapsAndSkipsWhatIsDisabled) {
    constexpr std::string_view kTexts[] = {"a", "b", "c"};
    CCaptionSpinner spinner(*Top(), "QuitButton", kTexts);
    // From the first text, index 0, a step back wraps round to index 2, the "c".
    spinner.Previous();
    EXPECT_EQ(Top()->GetElementCaption("QuitButton"), "c");
    spinner.SetEnabled(0, false);
    // From index 2 the next would be 0, which is disabled, so the step goes on to 1.
    spinner.Next();
    EXPECT_EQ(spinner.GetValue(), 1u);
    spinner.SetEnabled(1, false);
    spinner.SetEnabled(2, false);
    // With all three disabled there is nowhere to go. The search must end after one time round and
    // leave the value where it was.
    spinner.Next();
    EXPECT_EQ(spinner.GetValue(), 1u);
    // A value set directly is wrapped by the number of texts and does not skip what is disabled: 3
    // becomes 0 and 8 becomes 2, though both are disabled here.
    spinner.SetValue(3);
    EXPECT_EQ(spinner.GetValue(), 0u);
    spinner.SetValue(8);
    EXPECT_EQ(spinner.GetValue(), 2u);
}

}  // namespace
}  // namespace menus
