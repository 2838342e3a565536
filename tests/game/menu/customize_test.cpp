// Dressing the skater, in the whole game, by keys and clicks.

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <set>
#include <thread>

#include "engine/components/render/igraphic_component.h"
#include "engine/core/io/text.h"
#include "engine/render/model/iclump.h"
#include "engine/render/texture/itexture.h"
#include "engine/resource/iresource_manager.h"
#include "game/base/data/characters.h"
#include "game/save/custom/custom_skater_manager.h"
#include "game/save/storage/idata_saver.h"
#include "game/save/unlockables_mgr.h"
#include "game/skater/custom/custom_skater_object.h"
#include "game/skater/player_skater.h"
#include "platform/kit/texture.h"
#include "tests/game/menu/menu_flow.h"
#include "tests/support/engine/render_fixture.h"

namespace menus {
namespace {

class Customizing : public TourPages {
protected:
    static CCustomSkaterManager& Parts() { return App().Get<CCustomSkaterManager>(); }
    static const SkaterSelections& Record() { return Parts().GetCurrentSkaterRecord(); }
    static CTourData& Tour() { return *SaveLoad().GetCurrentTour(); }

    // Index 0 is the same player whose skater the tests read with MenuOptions().GetSkater(0).
    void BeCustomSkater() { Parts().SelectSkater(0, kCustomSkater); }
    /// From the tour's hub, whose button leads there.
    void OpenHub() {
        // A failed ASSERT leaves only this helper. The calling test is marked as failed but goes
        // on with its next line.
        ASSERT_TRUE(Open(kScreenTourHome));
        Click("TourCustomizeSkaterButton");
        ASSERT_TRUE(Reaches(kScreenCustomizeSkater));
    }
    // For the skill bars the state equals the skill's value: an air skill of 4 shows as frame 4.
    static uint32_t Frame(std::string_view name) {
        return Top()->FindComponent<IGraphicComponent>(name)->GetCurrentState();
    }
    static std::string SavedTour() {
        // Reads the tour back through the data saver, so the tests that search this text check
        // what was stored and not what the game holds in memory.
        std::vector<uint8_t> bytes;
        EXPECT_TRUE(SaveLoad().GetDataSaver()->LoadSync("A", bytes, kStoreTour));
        return {bytes.begin(), bytes.end()};
    }
    // Builds the start of the skater's element as the saved tour writes it, with a comma after the
    // last number too: selections 1, 0 and 4 of skater 2 read "1,0,4,". The tag is left open, so
    // further attributes may follow.
    static std::string SavedSelections(int32_t skater) {
        std::string list;
        for (const int32_t index : Tour().GetSkaterSelections(skater)) list += std::to_string(index) + ',';
        return Format("<skater id=\"%d\" selections=\"%s\"", skater, list.c_str());
    }
};

/// What the preview's face and body did, frame by frame, until `enough` or a minute has gone by.
struct PreviewWatch {
    // Textures are told apart by address alone and are never read through these pointers. A second
    // entry means that another picture was shown, such as shut eyes after open ones.
    std::set<const void*> eyes, mouths;
    std::set<int32_t> animations;
    int talkingFrames = 0;

    // Has to be called once per frame, as the predicates below do: it moves the face's scripts on
    // by one step and then notes what shows.
    void Look() {
        // The running game steps its frames without the event manager's own, which is what plays the face's scripts.
        App().GetEventManager()->AdvanceStreamPlaybacks(kFrameTimeStep);
        const CCustomSkaterObject& preview = *App().GetMenuManager()->GetPreviewSkater();
        const int32_t skater = MenuOptions().GetSkater(0);
        // A frame without a model, or without one of the textures, still counts for the animation
        // and the talking.
        if (const OrmoPtr<IClump> model = preview.GetModel()) {
            if (const auto eye = model->GetTexture(GetEyesPartName(skater))) eyes.insert(eye->GetTexture().get());
            if (const auto mouth = model->GetTexture(GetMouthPartName(skater)))
                mouths.insert(mouth->GetTexture().get());
        }
        animations.insert(preview.GetAnimationId());
        // IsTalking() adds 0 or 1, so this is a number of frames and not of lines spoken.
        talkingFrames += preview.IsTalking();
    }
};

/// A line lasts as long as its sound, and the mouth follows the sound, which the sound card plays in its own time:
/// frames go at its pace, however fast the machine draws them. False when `done` hasn't come true in `seconds`.
bool PlaysUntil(test::CRunningGame& game, const std::function<bool()>& done, std::chrono::seconds seconds) {
    // The limit is on the real clock and not on game time, because the sound card doesn't wait for
    // the frames.
    const auto until = std::chrono::steady_clock::now() + seconds;
    while (!done()) {
        // `done` is asked before the clock, so something that comes true on the last frame still
        // counts.
        if (std::chrono::steady_clock::now() > until) return false;
        game.Play(kFrameTimeStep);
        // With at least 16 milliseconds per frame, a limit of 30 seconds allows at most 1875
        // frames.
        std::this_thread::sleep_for(std::chrono::milliseconds(16));
    }
    return true;
}

// True at once when the preview isn't talking. Otherwise it waits up to 30 seconds for the line to
// end.
bool FallsSilent(test::CRunningGame& game) {
    return PlaysUntil(
        game, [] { return !App().GetMenuManager()->GetPreviewSkater()->IsTalking(); }, std::chrono::seconds(30));
}

TEST_F(Customizing, ThePreviewsFirstBlinkReadsNoFile) {
    ASSERT_TRUE(Open(kScreenSelectPlayer));
    // With the data folder out of reach, a blink whose script is read at the blink would never shut the eyes.
    IResourceManager& resources = *App().GetResourceManager();
    // The folder and the sound are put back before anything is checked, and nothing in between can
    // leave the test early, so the broken path can't outlive the wait.
    const std::string basePath = resources.GetBasePath();
    resources.SetBasePath("no such folder");
    App().GetSwitches().sound = false;
    PreviewWatch watch;
    m_game->PlayUntil(
        [&] {
            // The predicate does the watching as well: Look() runs each time it is asked, and two
            // different eye textures end the wait.
            watch.Look();
            return watch.eyes.size() > 1;
        },
        20);
    App().GetSwitches().sound = true;
    resources.SetBasePath(basePath);
    EXPECT_GT(watch.eyes.size(), 1u) << "the eyes never closed";
}

TEST_F(Customizing, ThePreviewBlinksFidgetsAndTalksOnTheSelectionAndTheHub) {
    for (const int32_t screen : {kScreenSelectPlayer, kScreenCustomizeSkater}) {
        SCOPED_TRACE(screen);
        if (screen == kScreenCustomizeSkater) {
            OpenHub();
        } else {
            ASSERT_TRUE(Open(screen));
        }
        // The same steps are gone through on both screens, which show the one preview that the
        // menu manager holds.
        CCustomSkaterObject& preview = *Manager().GetPreviewSkater();
        ASSERT_TRUE(preview.GetModel());
        // Whatever the screen says on arrival is let finish first.
        ASSERT_TRUE(FallsSilent(*m_game));

        // Without sound every idle moment is a fidget, and none waits on a line that the sound card is playing.
        App().GetSwitches().sound = false;
        PreviewWatch idle;
        m_game->PlayUntil(
            [&] {
                idle.Look();
                // Both have to be seen before the wait ends early. After 60 seconds it ends
                // anyway, and the two checks below tell which of them was missing.
                return idle.eyes.size() > 1 && idle.animations.size() > 1;
            },
            60);
        EXPECT_GT(idle.eyes.size(), 1u) << "the eyes never closed";
        EXPECT_GT(idle.animations.size(), 1u) << "it only ever stood";
        // The sound has to be on again before the second half, where the mouth is expected to move
        // with a spoken line.
        App().GetSwitches().sound = true;
        if (screen == kScreenCustomizeSkater) Capture("customize_hub_preview");
    }

    // Talk is on the selection, and on the editor of the custom skater's details.
    // The custom skater first: leaving the selection unaccepted would put back the skater it was opened with.
    const int32_t kid = MenuOptions().GetSkater(0);
    for (const bool custom : {true, false}) {
        SCOPED_TRACE(custom);
        if (custom) {
            BeCustomSkater();
            OpenHub();
            Click("INFO_Button");
            ASSERT_TRUE(Reaches(kScreenCustomizeInfo));
        } else {
            Parts().SelectSkater(0, kid);
            ASSERT_TRUE(Open(kScreenSelectPlayer));
        }
        ASSERT_TRUE(FallsSilent(*m_game));
        // The two screens name their talk buttons differently.
        Click(custom ? "TalkButton" : "TALK_BUTTON");
        PreviewWatch talk;
        // The result is left unused, since the two checks after it say more: whether nothing was
        // said, or something was said with a still mouth.
        PlaysUntil(
            *m_game,
            [&] {
                talk.Look();
                return talk.talkingFrames > 0 && talk.mouths.size() > 1;
            },
            std::chrono::seconds(5));
        EXPECT_GT(talk.talkingFrames, 0) << "nothing was said";
        EXPECT_GT(talk.mouths.size(), 1u) << "the mouth kept still";
        // The line has to end here, or the next round would begin with the preview still talking.
        ASSERT_TRUE(FallsSilent(*m_game));
    }
}

TEST_F(Customizing, EachEditorOpensByMouseAndClosesByKeysInBothWindowSizes) {
    struct Editor {
        const char* button;
        int32_t screen;
        const char* name;
    };
    constexpr Editor kEditors[] = {
        {"INFO_Button", kScreenCustomizeInfo, "info"},       {"LOOKS_Button", kScreenCustomizeLooks, "looks"},
        {"GEAR_Button", kScreenCustomizeGear, "gear"},       {"BOARD_Button", kScreenCustomizeBoard, "board"},
        {"SKILLS_Button", kScreenCustomizeSkills, "skills"},
    };
    // The first round uses the game that the fixture started. The second replaces it with one in
    // the larger window and walks to the tour's home again.
    for (const std::string_view size : {"640", "800"}) {
        SCOPED_TRACE(size);
        if (size == "800") {
            // The right side of an assignment is evaluated first, so without this line the new
            // game would be built while the old one is still held.
            m_game = nullptr;
            m_game = CreateObject<test::CRunningGame>("/NOINTRO /SCREENRES=2");
            // Only the base fixture's preparation is repeated here. The keys that follow bring the
            // new game to the tour's home.
            MenuFlow::SetUp();
            m_game->Tap({kKeyDown, kKeyEnter});  // the tour is continued
            ASSERT_TRUE(Reaches(kScreenTourContinue));
            m_game->Tap({kKeyEnter});
            ASSERT_TRUE(Reaches(kScreenTourHome));
        }
        // A custom skater without a name is a new one, whom the selection sends to be dressed.
        Parts().SetFirstName({});
        Parts().SetLastName({});
        const auto capture = [&](std::string_view name) {
            // The views are printed with %s, which needs a terminated string. That holds because
            // they are made from literals, as in "customize_gear_800".
            Capture(Format("customize_%s_%s", name.data(), size.data()));
        };
        ASSERT_TRUE(Open(kScreenSelectPlayer));
        // Steps to the right until the custom skater is chosen. The limit of 14 keeps a screen
        // that doesn't react from hanging the test; the check on the hub then fails.
        for (int step = 0; step < 14 && MenuOptions().GetSkater(0) != kCustomSkater; ++step) m_game->Tap({kKeyRight});
        m_game->Tap({kKeyEnter});
        ASSERT_TRUE(Reaches(kScreenCustomizeSkater));
        capture("hub");
        for (const Editor& editor : kEditors) {
            SCOPED_TRACE(editor.name);
            // Each editor is entered twice, left by Escape the first time and by Return the
            // second, which makes ten visits per window size.
            for (const bool accept : {false, true}) {
                Click(editor.button);
                ASSERT_TRUE(Reaches(editor.screen));
                m_game->Tap({kKeyDown});
                if (accept) capture(editor.name);
                m_game->Tap({accept ? kKeyEnter : kKeyEscape});
                ASSERT_TRUE(Reaches(kScreenCustomizeSkater));
            }
        }
    }
}

TEST_F(Customizing, AnotherSkaterChangesOnlyGearAndBoardAndBackLeadsToTheTourHub) {
    for (const bool custom : {false, true}) {
        SCOPED_TRACE(custom);
        if (custom) BeCustomSkater();
        OpenHub();
        Capture(custom ? "customize_hub_custom" : "customize_hub");
        // These three belong to the custom skater alone, so their state has to equal `custom`.
        for (const char* button : {"INFO_Button", "LOOKS_Button", "SKILLS_Button"})
            EXPECT_EQ(Top()->IsElementActive(button), custom) << button;
        for (const char* button : {"GEAR_Button", "BOARD_Button"}) EXPECT_TRUE(Top()->IsElementActive(button));

        Click("LOOKS_Button");
        // For another skater the click must lead nowhere, so Reaches() is expected to be false.
        // The hub is then still on top, and a single Escape leaves it.
        ASSERT_EQ(Reaches(kScreenCustomizeLooks), custom);
        if (custom) {
            m_game->Tap({kKeyEscape});
            ASSERT_TRUE(Reaches(kScreenCustomizeSkater));
        }
        m_game->Tap({kKeyEscape});
        ASSERT_TRUE(Reaches(kScreenTourHome));
    }
}

TEST_F(Customizing, TheFirstAcceptOfTheNamelessCustomSkaterLeadsToTheHub) {
    Parts().SetFirstName({});
    Parts().SetLastName({});
    ASSERT_TRUE(Open(kScreenSelectPlayer));
    for (int step = 0; step < 14 && MenuOptions().GetSkater(0) != kCustomSkater; ++step) m_game->Tap({kKeyRight});
    m_game->Tap({kKeyEnter});
    ASSERT_TRUE(Reaches(kScreenCustomizeSkater));
    EXPECT_TRUE(Top()->IsElementActive("INFO_Button"));
    // Accepting gives the nameless skater this name, though both parts of it were cleared above.
    EXPECT_EQ(Parts().GetFullName(), "CUSTOM SKATER");
}

TEST_F(Customizing, SkillsStayInTheirBoundsAndBackRestoresSkillsAndPoints) {
    BeCustomSkater();
    // The first value is the air skill and the last is balance. One stands at its upper bound of
    // 10 and three at the lower bound of 1, so both ends can be tried.
    Parts().SetSkills({3, 1, 1, 1, 10});
    Tour().SetSkillPoints(5);
    OpenHub();
    Click("SKILLS_Button");
    ASSERT_TRUE(Reaches(kScreenCustomizeSkills));
    EXPECT_EQ(Caption("PointsLeftBox"), "5");
    EXPECT_EQ(Caption("SkaterNameBox"), Parts().GetFullName());

    // One point moves from the pool to the skill: air goes from 3 to 4, and the points left go
    // from 5 to 4.
    m_game->Tap({kKeyRight});
    EXPECT_EQ(Frame("AirSkill"), 4u);
    EXPECT_EQ(Caption("PointsLeftBox"), "4");
    // Up from the first row wraps round to the last one. Balance is full there, so Right must
    // neither raise it nor cost a point.
    m_game->Tap({kKeyUp, kKeyRight});             // balance, at 10
    m_game->Tap({kKeyDown, kKeyDown, kKeyLeft});  // speed, at 1
    // Flip goes from 1 to 2, which leaves 3 points: of the four changes tried, only air and flip
    // counted.
    m_game->Tap({kKeyDown, kKeyRight});
    Capture("customize_skills");
    EXPECT_EQ(Frame("BalanceSkill"), 10u);
    EXPECT_EQ(Frame("SpeedSkill"), 1u);
    EXPECT_EQ(Frame("FlipSkill"), 2u);
    EXPECT_EQ(Caption("PointsLeftBox"), "3");
    EXPECT_EQ(Parts().GetSkills()[0], 3) << "nothing is stored before accepting";

    // The first Escape throws away the changes made above, the second leaves an untouched screen.
    // Both times the skills and points must be the old ones, and the reopened screen must show
    // them.
    for (int visit = 0; visit < 2; ++visit) {
        m_game->Tap({kKeyEscape});
        ASSERT_TRUE(Reaches(kScreenCustomizeSkater));
        EXPECT_EQ(Parts().GetSkills(), (SkaterSkills{3, 1, 1, 1, 10}));
        EXPECT_EQ(Tour().GetSkillPoints(), 5u);
        Click("SKILLS_Button");
        ASSERT_TRUE(Reaches(kScreenCustomizeSkills));
        EXPECT_EQ(Caption("PointsLeftBox"), "5");
        EXPECT_EQ(Frame("AirSkill"), 3u);
    }

    m_game->Tap({kKeyEscape});
    ASSERT_TRUE(Reaches(kScreenCustomizeSkater));
    // With a single point the second Right has nothing to spend, so air stops at 4.
    Tour().SetSkillPoints(1);
    Click("SKILLS_Button");
    ASSERT_TRUE(Reaches(kScreenCustomizeSkills));
    Click("OPTION_AIR");
    m_game->Tap({kKeyRight, kKeyRight});
    EXPECT_EQ(Caption("PointsLeftBox"), "0");
    EXPECT_EQ(Frame("AirSkill"), 4u) << "no points are left for the second";
    m_game->Tap({kKeyEnter});
    ASSERT_TRUE(Reaches(kScreenCustomizeSkater));
    EXPECT_EQ(Parts().GetSkills()[0], 4);
    EXPECT_EQ(Tour().GetSkillPoints(), 0u);
    // The file holds each skill one lower than the game does: 4, 1, 1, 1, 10 is written as
    // 3,0,0,0,9.
    EXPECT_NE(SavedTour().find("<skills values=\"3,0,0,0,9,\""), std::string::npos);
}

TEST_F(Customizing, TheBoardFollowsItsBrand) {
    // The brand has to be selectable, or the spinner below wouldn't be sure to offer it.
    Unlockables().SetItemState("runeboard", kLockSelectable);
    OpenHub();
    Click("BOARD_Button");
    ASSERT_TRUE(Reaches(kScreenCustomizeBoard));
    for (int step = 0; step < 20 && Caption("BrandSpinner") != "RUNEBOARD"; ++step) m_game->Tap({kKeyRight});
    ASSERT_EQ(Caption("BrandSpinner"), "RUNEBOARD");
    EXPECT_EQ(Caption("GraphicsSpinner"), "RUNE") << "the only deck of that brand";
    EXPECT_EQ(Caption("GripTapeSpinner"), "RUNIC");
    Capture("customize_board");
    // Two rows down from the brand is the grip tape, where Right must change nothing.
    m_game->Tap({kKeyDown, kKeyDown, kKeyRight});
    EXPECT_EQ(Caption("GripTapeSpinner"), "RUNIC") << "that brand brings its own";

    m_game->Tap({kKeyUp, kKeyUp, kKeyRight});
    EXPECT_NE(Caption("GripTapeSpinner"), "RUNIC") << "no other brand has it";
    EXPECT_NE(Caption("GraphicsSpinner"), "RUNE");
    // The brand is noted while the editor is still open, to show that accepting keeps the one last
    // turned to.
    const int32_t brand = Record()[eSEL_BRAND];
    m_game->Tap({kKeyEnter});
    ASSERT_TRUE(Reaches(kScreenCustomizeSkater));
    EXPECT_EQ(Record()[eSEL_BRAND], brand);
}

TEST_F(Customizing, ABrandWithoutAFittingDeckLeavesOnlyTheReservedCaption) {
    // A tour's file may hold a brand that has been locked since; its deck is locked with it.
    SkaterSelections record = Record();
    // Looks the brand up by name, because its place in the list isn't fixed here. If no item has
    // that name, the record keeps the brand it had.
    for (int32_t brand = 0; brand < Parts().GetCurrentItemCount(eSEL_BRAND); ++brand) {
        if (Parts().GetItem(eSEL_BRAND, brand)->name == "ALPHA") record[eSEL_BRAND] = brand;
    }
    ASSERT_NE(record[eSEL_BRAND], 0);
    // The record is written directly, past the spinner, which would not offer a locked brand.
    Parts().SetCurrentSkaterRecord(record);
    OpenHub();
    Click("BOARD_Button");
    ASSERT_TRUE(Reaches(kScreenCustomizeBoard));
    // The reserved caption is the last item of the list, so with 12 items it is number 11. The
    // spinner shows it while the record itself holds 0.
    const int32_t graphics = Parts().GetCurrentItemCount(eSEL_BOARDGRAPHICS);
    EXPECT_EQ(Caption("GraphicsSpinner"), Parts().GetItem(eSEL_BOARDGRAPHICS, graphics - 1)->name);
    EXPECT_EQ(Record()[eSEL_BOARDGRAPHICS], 0);
}

TEST_F(Customizing, ChangedGearIsSavedOnAcceptAndPutBackOnBack) {
    OpenHub();
    const SkaterSelections before = Record();
    int32_t stepped = 0;
    for (const bool accept : {false, true}) {
        SCOPED_TRACE(accept);
        Click("GEAR_Button");
        ASSERT_TRUE(Reaches(kScreenCustomizeGear));
        m_game->Tap({kKeyRight});
        // Taken while the editor is still open: the record changes with each step, before anything
        // is accepted, and Escape has to undo that.
        stepped = Record()[eSEL_HELMET];
        EXPECT_NE(stepped, before[eSEL_HELMET]) << "the preview wears it";
        if (accept) Capture("customize_gear");
        m_game->Tap({accept ? kKeyEnter : kKeyEscape});
        ASSERT_TRUE(Reaches(kScreenCustomizeSkater));
        // After Escape the helmet must be the old one, after Return another one, so the comparison
        // has to equal `accept`.
        EXPECT_EQ(Record()[eSEL_HELMET] != before[eSEL_HELMET], accept);
    }
    // `stepped` was set anew on the second visit. Had the first visit left its step behind, this
    // one would have begun from another helmet.
    EXPECT_EQ(Record()[eSEL_HELMET], stepped) << "one step on each visit";
    EXPECT_NE(SavedTour().find(SavedSelections(MenuOptions().GetSkater(0))), std::string::npos);
}

TEST_F(Customizing, AcceptedGearAndColoursAreWornInTheLevelAndKeptInTheTour) {
    // The wheels' texture is painted all over in the chosen colour.
    const auto wheels = [](const IClump& model) {
        // One pixel is enough for a texture of a single colour. Without a texture or raster the
        // result is black with no opacity, which matches no wheel colour but a nearly black one.
        const OrmoPtr<ITexture> texture = model.GetTexture("board_wheel");
        return texture && texture->GetTexture()->raster ? test::CPicture(*texture->GetTexture()->raster).At(0, 0)
                                                        : kit::Color{0, 0, 0, 0};
    };
    const auto painted = [](kit::Color pixel, const Color& colour) {
        // A colour's channels run from 0 to 1 and the picture's from 0 to 255. A wanted 0.5 is
        // 127.5, so 126 to 129 are taken as equal, which allows for rounding.
        const auto near = [](uint8_t channel, float wanted) { return std::abs(channel - wanted * 255) <= 2; };
        return near(pixel.r, colour.r) && near(pixel.g, colour.g) && near(pixel.b, colour.b);
    };
    OpenHub();
    Click("GEAR_Button");
    ASSERT_TRUE(Reaches(kScreenCustomizeGear));
    // Turns the helmet spinner until it offers none, for at most 20 steps. The assertion after the
    // loop catches a list that never came to it.
    for (int step = 0; step < 20 && Parts().GetItem(eSEL_HELMET, Record()[eSEL_HELMET])->name != "NONE"; ++step)
        m_game->Tap({kKeyRight});
    ASSERT_EQ(Parts().GetItem(eSEL_HELMET, Record()[eSEL_HELMET])->name, "NONE");
    EXPECT_FALSE(Manager().GetPreviewSkater()->GetModel()->GetTexture("ck_helmet")) << "the preview took it off";
    m_game->Tap({kKeyEnter});
    ASSERT_TRUE(Reaches(kScreenCustomizeSkater));

    // Holds the part that was worn before the board's editor was opened, for the comparison after
    // Escape.
    const CPartItem& first = *Parts().GetItem(eSEL_WHEELCOLOR, Record()[eSEL_WHEELCOLOR]);
    Click("BOARD_Button");
    ASSERT_TRUE(Reaches(kScreenCustomizeBoard));
    // Three rows down are the wheels. They are turned once and then left by Escape, so the preview
    // has to be painted back in the first colour.
    m_game->Tap({kKeyDown, kKeyDown, kKeyDown, kKeyRight, kKeyEscape});
    ASSERT_TRUE(Reaches(kScreenCustomizeSkater));
    EXPECT_TRUE(painted(wheels(*Manager().GetPreviewSkater()->GetModel()), first.color)) << "back puts them back";
    Click("BOARD_Button");
    ASSERT_TRUE(Reaches(kScreenCustomizeBoard));
    Click("WheelsRight");  // by mouse this time
    const CPartItem& wheel = *Parts().GetItem(eSEL_WHEELCOLOR, Record()[eSEL_WHEELCOLOR]);
    ASSERT_NE(Record()[eSEL_WHEELCOLOR], 0);
    EXPECT_TRUE(painted(wheels(*Manager().GetPreviewSkater()->GetModel()), wheel.color)) << wheel.name;
    m_game->Tap({kKeyEnter});
    ASSERT_TRUE(Reaches(kScreenCustomizeSkater));
    EXPECT_NE(SavedTour().find(SavedSelections(MenuOptions().GetSkater(0))), std::string::npos);

    m_game->Tap({kKeyEscape});
    ASSERT_TRUE(Reaches(kScreenTourHome));
    // The home comes back lit on CUSTOMIZE, the row that was entered, three rows below SKATE!.
    m_game->Tap({kKeyUp, kKeyUp, kKeyUp, kKeyEnter});
    ASSERT_TRUE(Reaches(kScreenInGame));
    // This is the model of the skater in the level and not the menu's preview, so the choices have
    // to be applied to it as well.
    const IClump& skater = *App().Get<CPlayerSkater>().GetModel();
    EXPECT_FALSE(skater.GetTexture("ck_helmet")) << "the skater in the level wears no helmet";
    // Shows that the model does have its textures, so the missing helmet above can't come from a
    // model without any.
    EXPECT_TRUE(skater.GetTexture("ck_skin"));
    EXPECT_TRUE(painted(wheels(skater), wheel.color)) << "nor the chosen wheels";
}

TEST_F(Customizing, InfoWrapsTheBirthdayPicksTheVoiceAndBackLeavesAllAsItWas) {
    BeCustomSkater();
    // Month and day count from zero: month 0 is January, and day 30 is shown as "31".
    Parts().SetBirthMonth(0);
    Parts().SetBirthDay(30);
    Parts().SetVoice(0);
    Parts().SetBoyGirlState(0);
    const SkaterSelections before = Record();
    const std::string nickname = Parts().GetNickname();
    const std::string firstName = Parts().GetFirstName();
    OpenHub();
    for (const bool accept : {false, true}) {
        SCOPED_TRACE(accept);
        Click("INFO_Button");
        ASSERT_TRUE(Reaches(kScreenCustomizeInfo));
        EXPECT_EQ(Caption("BirthDaySpinner"), "31");
        Click("MENU_OPTION_1");
        m_game->Tap({kKeyRight});
        ASSERT_TRUE(Reaches(kPopupName));
        // The last character has a meaning of its own in the saved file, so it also tries whether
        // names are escaped there.
        m_game->Tap({'Z', 'E', 'D', '<', kKeyEnter});
        ASSERT_TRUE(Reaches(kScreenCustomizeInfo));
        EXPECT_EQ(Caption("FirstNameBox"), "ZED<");

        m_game->Tap({kKeyDown, kKeyDown, kKeyRight});  // nickname
        m_game->Tap({kKeyDown, kKeyRight});            // a girl
        m_game->Tap({kKeyDown, kKeyRight});            // the second voice
        // The day was the 31st, which February doesn't have, so the change of month has to pull it
        // down to 29.
        m_game->Tap({kKeyDown, kKeyRight});            // February
        EXPECT_EQ(Caption("BirthDaySpinner"), "29");
        // From the 29th the day wraps round to the 1st, and Left wraps it back. The stored day is
        // then 28, counted from zero.
        m_game->Tap({kKeyDown, kKeyRight});
        EXPECT_EQ(Caption("BirthDaySpinner"), "1");
        m_game->Tap({kKeyLeft});
        EXPECT_EQ(Caption("BirthDaySpinner"), "29");
        Capture("customize_info");
        m_game->Tap({accept ? kKeyEnter : kKeyEscape});
        ASSERT_TRUE(Reaches(kScreenCustomizeSkater));
        // The changes were made to the custom skater while the editor was open. Escape has to put
        // back the record as well as the values kept beside it, such as the names and the
        // birthday.
        if (!accept) {
            EXPECT_EQ(Record(), before);
            EXPECT_EQ(Parts().GetNickname(), nickname);
            EXPECT_EQ(Parts().GetFirstName(), firstName);
            EXPECT_EQ(Parts().GetBirthMonth(), 0);
            EXPECT_EQ(Parts().GetBirthDay(), 30);
            EXPECT_EQ(Parts().GetBoyGirlState(), 0);
        }
    }
    // The state chosen by "a girl" and the second voice together decide this item, so either of
    // them being lost would give another number.
    EXPECT_EQ(Parts().GetItem(eSEL_ID, Record()[eSEL_ID])->id, 23) << "the second girl's voice";
    EXPECT_EQ(Parts().GetFirstName(), "ZED<");
    EXPECT_EQ(Parts().GetBirthMonth(), 1);
    EXPECT_EQ(Parts().GetBirthDay(), 28);
    EXPECT_EQ(Parts().GetNickname(), Parts().GetItem(eSEL_NICKNAME, Record()[eSEL_NICKNAME])->text);
    EXPECT_NE(SavedTour().find("value=\"ZED&lt;\""), std::string::npos);
}

TEST_F(Customizing, ValuesThatNoRowOffersReadAsTheFirst) {
    BeCustomSkater();
    SkaterSelections record = Record();
    // The values lie past the end or below zero. Both the selection and the editors have to read
    // them as the first choice instead of looking up an item that isn't there.
    record[eSEL_NICKNAME] = 99;
    record[eSEL_FACE] = -3;
    Parts().SetCurrentSkaterRecord(record);
    Parts().SetBirthMonth(40);
    Parts().SetBirthDay(-2);
    Parts().SetVoice(9);
    const std::string firstNickname = Parts().GetItem(eSEL_NICKNAME, 0)->name;
    ASSERT_TRUE(Open(kScreenSelectPlayer));
    EXPECT_EQ(Caption("WORDS_BIO_NICKNAME"), "NICKNAME: " + firstNickname);
    OpenHub();
    Click("INFO_Button");
    ASSERT_TRUE(Reaches(kScreenCustomizeInfo));
    EXPECT_EQ(Caption("NicknameSpinner"), firstNickname);
    EXPECT_EQ(Caption("BirthMonthSpinner"), "JANUARY");
    EXPECT_EQ(Caption("BirthDaySpinner"), "1");
    EXPECT_EQ(Caption("VoiceSpinner"), "VOICE 1");
    m_game->Tap({kKeyEscape});
    ASSERT_TRUE(Reaches(kScreenCustomizeSkater));
    Click("LOOKS_Button");
    ASSERT_TRUE(Reaches(kScreenCustomizeLooks));
    Capture("customize_looks");
    EXPECT_EQ(Caption("FaceSpinner"), Parts().GetItem(eSEL_FACE, 0)->name);
}

TEST_F(Customizing, TheLooksAreDimmedForAnotherSkater) {
    ASSERT_TRUE(Open(kScreenCustomizeLooks));
    for (int row = 1; row <= 5; ++row) EXPECT_FALSE(Top()->IsElementActive(Format("MENU_OPTION_%d", row)));
    const SkaterSelections before = Record();
    // The keys try to turn two greyed rows, and the record must come out the same.
    m_game->Tap({kKeyRight, kKeyDown, kKeyRight});
    EXPECT_EQ(Record(), before);
    m_game->Tap({kKeyEscape});
    ASSERT_TRUE(Reaches(kScreenTourHome)) << "opened from there";

    BeCustomSkater();
    const SkaterSelections custom = Record();
    ASSERT_TRUE(Open(kScreenCustomizeLooks));
    EXPECT_TRUE(Top()->IsElementActive("MENU_OPTION_2")) << "the kept screen takes the custom skater's part";
    // One step is enough to change the record, even before it is accepted.
    m_game->Tap({kKeyRight});
    EXPECT_NE(Record(), custom);
}

}  // namespace
}  // namespace menus
