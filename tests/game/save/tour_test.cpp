/*
 * Checks how tours are created, saved, loaded, listed and deleted, and how wins in them unlock
 * levels, songs and goodies. The fixture owns an app that Restart throws away and builds again
 * over the same save folder, so whatever is still known afterwards came from the files. Most tests
 * follow one path: make or load a tour, change it through the global accessors, write it out as
 * text and compare that text with an earlier one. Files with chosen contents are planted through
 * the app's own saver, which separates a bad text from a bad file. Much of the state is global and
 * belongs to the current tour, so a tour has to be made or loaded before the helpers can use it.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>

#include "engine/core/io/text.h"
#include "game/audio/music_manager.h"
#include "game/base/data/save_document.h"
#include "game/base/game_events.h"
#include "game/base/tricks/trick_manager.h"
#include "game/save/custom/custom_skater_manager.h"
#include "game/save/custom_skater_record.h"
#include "game/save/goodies.h"
#include "game/save/tokens.h"
#include "game/save/viewed_scenes.h"
#include "tests/support/engine/event_probe.h"
#include "tests/support/game/saving_app.h"
#include "tests/support/platform/broken_contract.h"
#include "tests/support/platform/sandbox.h"

namespace zb_skateboarding {
namespace {

class Tours : public testing::Test {
protected:
    // Restart runs before each test body, so a test begins with the global data already loaded and
    // no tour made by itself.
    Tours() { Restart(); }

    // Acts as ending the program and starting it again: emplace destroys the old app before it
    // builds the new one, while the files stay. Managers that a test registered by hand must be
    // registered again afterwards. A failed ASSERT in here leaves this function only, and the
    // calling test goes on.
    void Restart() {
        app.emplace();
        App().GetManagers().customSkaters = CreateObject<CCustomSkaterManager>();
        ASSERT_TRUE(SaveLoad().LoadGlobal());
    }
    // Dereferences the current tour unchecked, so a test must have made or loaded one first.
    static CTourData& Tour() { return *SaveLoad().GetCurrentTour(); }
    // Completes a challenge in the current tour. The lock is set first so that both the save and
    // the unlock check that follow see the win.
    static void Win(std::string_view challenge) {
        Tour().SetLockState(challenge, kLockCompleted);
        // A tour without a slot saves nothing, and answers false.
        (void)SaveLoad().SaveTour();
        Unlockables().EvaluateUnlocks(challenge);
    }
    // Writes the current tour to memory and touches no file. Comparing two such texts compares
    // everything that a tour stores, without naming the fields one by one.
    static std::string WriteTour() {
        CSaveDocument document;
        Tour().Save(document);
        return document.GetText();
    }
    // Puts a text of the test's choice into a tour's file, replacing what was there. Going through
    // the saver gives the file a good checksum, so a load gets as far as reading the text.
    void PlantFile(std::string_view name, std::string_view text) {
        ASSERT_TRUE(app->saver.SaveSync(name, std::vector<uint8_t>(text.begin(), text.end()), kStoreTour));
    }
    // Changes many kinds of tour state at once, for the tests that look for something lost or
    // carried over. The names "a&b" and "<Jo>" hold characters that XML must escape, and skater 31
    // is the last one a tour accepts. The four selections given for it are followed by zeros in
    // the saved text.
    static void MakeProgress() {
        Win("NEI_B_1");
        MenuOptions().SetCurrentLevel(3);
        MarkTokenCollected("castle_12");
        SetSceneViewState("cut_NEI_B_1", kViewed);
        SetSceneViewState("NEI_R_1", kViewed);
        MenuOptions().GetTrickManager().MarkTrickPerformed(SKATER_KICK_FLIP);
        Tour().AddInfoSpot("a&b");
        Tour().SetCurrentSkater(5);
        Tour().SetSkaterSelections(31, {12, 3, 0, 49});
        Tour().SetSkillPoints(2);
        Tour().SetHighLipScore(12.5f);
        CustomSkaterRecord{"<Jo>", "K", "A", "B", 11, 30, 1, 4, {1, 10, 5, 5, 3}}.Store();
    }

    // Optional so that Restart can destroy the app and build another in the same place.
    std::optional<test::CSavingApp> app;
};

TEST_F(Tours, ATourOfAnyNameComesBackAsSavedAndCanBeDeleted) {
    // The name holds XML's special characters, both kinds of trouble for a file name (a slash and
    // quotes) and the end of an XML comment. The save folder must cope with it as well as the
    // document does.
    const std::string name = "A<B/\"c\" --> d-";
    ASSERT_TRUE(SaveLoad().NewTour(name));
    MakeProgress();
    ASSERT_TRUE(SaveLoad().SaveTour());
    const std::string saved = WriteTour();
    // The stored form differs from the one in memory. Skills 1,10,5,5,3 are written one lower, as
    // 0,9,4,4,2, and skater 5 is written by name. A viewed scene goes where its name belongs:
    // NEI_R_1 is a challenge and gets the mark on its own element, while cut_NEI_B_1 gets a
    // cutscene element.
    for (const char* line : {
             "\t<skills values=\"0,9,4,4,2,\"/>\n\t<variable name=\"m_strCurrentSkater\" type=\"string\" "
             "value=\"felko\"/>\n",
             "\t<variable name=\"m_fHighLipScore\" type=\"scalar\" value=\"12.500000\" unit=\"number\"/>\n",
             "\t<challenge name=\"NEI_B_1\" state=\"kLockCompleted\"/>\n",
             "\t<challenge name=\"NEI_R_1\" state=\"kLockSelectable\" viewed=\"kViewed\"/>\n",
             "\t<cutscene name=\"cut_NEI_B_1\" viewed=\"kViewed\"/>\n\t<level name=\"boardwalk\" "
             "state=\"kLockSelectable\"/>\n",
             "\t<token name=\"castle_12\" status=\"kTokenCollected\"/>\n",
             "\t<skater id=\"31\" selections=\"12,3,0,49,0,",
         }) {
        EXPECT_TRUE(Contains(saved, line)) << line;
    }

    Restart();
    // Name and count are asked for before any tour is loaded, so they must come from the summaries
    // that LoadGlobal filled in.
    EXPECT_EQ(SaveLoad().GetTourSummary(0).GetTourName(), name);
    EXPECT_EQ(SaveLoad().GetTourSummary(0).GetCompletedChallenges(), 1u);
    ASSERT_TRUE(SaveLoad().LoadTour(0, false));
    // Writing the loaded tour again must give the same text, byte for byte, which also covers the
    // values not listed above.
    EXPECT_EQ(WriteTour(), saved);
    EXPECT_EQ(Unlockables().GetItemState("sollo"), kLockSelectable);

    // Deletion runs in the background. The loop waits until the saver is no longer busy, since a
    // check made sooner could still find the file.
    SaveLoad().DeleteTourFile(0);
    while (app->saver.Poll() == kPollBusy) continue;
    EXPECT_FALSE(app->saver.ExistsSync(name, kStoreTour));
}

// The text of an untouched first tour is the measure: after much progress in it, a second new tour
// must write exactly the same.
TEST_F(Tours, ASecondTourInheritsNothing) {
    ASSERT_TRUE(SaveLoad().NewTour("first"));
    const std::string fresh = WriteTour();
    EXPECT_EQ(CustomSkaterRecord::Fetch().birthDay, 29);
    MakeProgress();
    // The level is put back by hand, so the comparison below does not depend on whether NewTour
    // does that.
    MenuOptions().SetCurrentLevel(0);
    ASSERT_TRUE(SaveLoad().NewTour("second"));
    EXPECT_EQ(WriteTour(), fresh);
    EXPECT_EQ(Unlockables().GetItemState("sollo"), kLockNotSelectable);
}

// Fills the slots by two routes, by LoadTour on an empty slot and by NewTour, then checks when a
// tour may still be made or saved.
TEST_F(Tours, NoTourTakesAnothersSlotOrFile) {
    for (const char* name : {"", "tab\t", "\xFF"}) EXPECT_FALSE(SaveLoad().NewTour(name));
    // With true as its second argument, LoadTour makes a tour in an empty slot. Two made this way
    // must get different names, as the name also decides the file.
    ASSERT_TRUE(SaveLoad().LoadTour(5, true));
    ASSERT_TRUE(SaveLoad().LoadTour(6, true));
    EXPECT_NE(SaveLoad().GetTourSummary(5).GetTourName(), SaveLoad().GetTourSummary(6).GetTourName());
    // Refused because one of the two tours above already has this name.
    EXPECT_FALSE(SaveLoad().NewTour("Default Tour"));
    EXPECT_FALSE(SaveLoad().LoadTour(kTourSlotCount, true));
    // Names "2" to "19" make 18 tours, which with the two above fill the 20 slots, so the next one
    // is refused.
    for (int tour = 2; tour < kTourSlotCount; ++tour) ASSERT_TRUE(SaveLoad().NewTour(std::to_string(tour)));
    EXPECT_FALSE(SaveLoad().NewTour("one more"));

    // The first argument is where the tour goes and the second where it comes from: the current
    // tour, last made and in slot 19, is in slot 18 afterwards and 19 is free.
    SaveLoad().MoveTourSlot(18, 19);
    EXPECT_EQ(SaveLoad().GetCurrentSlot(), 18);
    EXPECT_FALSE(SaveLoad().GetTourSummary(19).IsInUse());
    MenuOptions().SetCurrentLevel(kTutorialLevel);
    // SaveTour answers false for two different reasons here: first because the level is the
    // tutorial, although the tour has a slot, and after ClearTourSlot because the slot is gone.
    EXPECT_FALSE(SaveLoad().SaveTour());
    MenuOptions().SetCurrentLevel(0);
    EXPECT_TRUE(SaveLoad().ClearTourSlot(18));
    EXPECT_FALSE(SaveLoad().SaveTour());
    // A name that a slot already uses is no obstacle for an unsaved tour, since it writes no file.
    ASSERT_TRUE(SaveLoad().NewUnsavedTour("2"));
    EXPECT_FALSE(SaveLoad().SaveTour());
}

// Slot 0 holds the tour that fails to load and slot 1 the one being played, whose slot and text
// must be the same at the end.
TEST_F(Tours, AFailedLoadChangesNothing) {
    ASSERT_TRUE(SaveLoad().NewTour("bad"));
    ASSERT_TRUE(SaveLoad().NewTour("good"));
    MakeProgress();
    const std::string before = WriteTour();
    // "bad" has a slot but has not been saved in this test, so the load finds nothing to read.
    EXPECT_FALSE(SaveLoad().LoadTour(0, false));
    // Whole bytes with a broken text are asked about as a damaged file: tried again, then given up.
    const std::string unterminated = "<tour_info/>" + std::string(kSaveDocumentSize - 12, ' ');
    for (const std::string& text : {std::string("<tour_info><infospot name='x'/>"), std::string(), unterminated}) {
        SCOPED_TRACE(text.substr(0, 32));
        PlantFile("bad", text);
        app->dialogs.questions.clear();
        // The answers to two questions, in order: 1 tries again and 0 gives up. That is why the
        // same question is expected twice below.
        app->dialogs.buttons = {1, 0};
        testing::internal::CaptureStderr();
        EXPECT_FALSE(SaveLoad().LoadTour(0, false));
        EXPECT_TRUE(Contains(testing::internal::GetCapturedStderr(), "\"bad.skt\" is damaged"));
        EXPECT_EQ(app->dialogs.questions,
                  std::vector<std::string>(2, "The file \"bad.skt\" is damaged and cannot be loaded."));
        // Giving up on a damaged file must not delete it.
        EXPECT_TRUE(app->saver.ExistsSync("bad", kStoreTour));
    }
    EXPECT_EQ(SaveLoad().GetCurrentSlot(), 1);
    EXPECT_EQ(WriteTour(), before);
}

// Loses the global file in three ways and checks that the list of tours is built again from the
// tour files. Restart itself asserts that LoadGlobal succeeds, even with the file damaged or gone.
TEST_F(Tours, ALostOrDamagedGlobalFileLosesNoTour) {
    const std::filesystem::path global = test::SaveFolder() / "global";
    // WriteFile puts raw bytes in place, so the first case fails as a file. The last goes through
    // the saver and fails only when its text is read.
    const std::pair<const char*, std::function<void()>> kLosses[] = {
        {"damaged", [&] { test::WriteFile(global, "rubbish"); }},
        {"lost", [&] { std::filesystem::remove(global); }},
        {"whole, with a broken text",
         [&] {
             const std::string text = "<global_data><hall_of_fame><record/></hall_of_fame></global_data>";
             ASSERT_TRUE(app->saver.SaveSync("global", std::vector<uint8_t>(text.begin(), text.end()), kStoreGlobal));
         }},
    };
    for (const auto& [what, lose] : kLosses) {
        SCOPED_TRACE(what);
        ASSERT_TRUE(SaveLoad().NewTour("alpha"));
        Win("NEI_R_1");
        // Beta is saved without a win, so that its count of 0 can be told from alpha's 1 when the
        // summaries are built again.
        ASSERT_TRUE(SaveLoad().NewTour("beta") && SaveLoad().SaveTour());
        lose();
        Restart();
        ASSERT_EQ(SaveLoad().CountTours(), 2);
        EXPECT_EQ(SaveLoad().GetTourSummary(0).GetTourName(), "alpha");
        EXPECT_EQ(SaveLoad().GetTourSummary(1).GetTourName(), "beta");
        EXPECT_EQ(SaveLoad().GetTourSummary(0).GetDate().size(), 8u);
        EXPECT_EQ(SaveLoad().GetTourSummary(0).GetCompletedChallenges(), 1u);
        EXPECT_EQ(SaveLoad().GetTourSummary(1).GetCompletedChallenges(), 0u);
        // The summary alone is not enough: the tour must load and still hold its win.
        ASSERT_TRUE(SaveLoad().LoadTour(0, false));
        EXPECT_EQ(Tour().GetLockState("NEI_R_1"), kLockCompleted);

        // The slots are in the new global file, and a tour deleted since is not brought back.
        Restart();
        EXPECT_EQ(SaveLoad().CountTours(), 2);
        for (const int32_t slot : {1, 0}) {
            // The file has to go as well as the slot, because a tour file that no slot names is
            // given a slot at the next start.
            SaveLoad().DeleteTourFile(slot);
            while (app->saver.Poll() == kPollBusy) continue;
            EXPECT_TRUE(SaveLoad().ClearTourSlot(slot));
        }
        // Writes the emptied slots down, so the restart shows that nothing comes back and the next
        // case begins without tours.
        ASSERT_TRUE(SaveLoad().SaveGlobalData());
        Restart();
        EXPECT_FALSE(SaveLoad().HasAnyTour());
    }
}

// Here the global file can be read but does not mention the tour, unlike the test above, where the
// file is lost or broken.
TEST_F(Tours, ASavedTourThatNoSlotNamesTakesAFreeSlotAndKeepsItsFile) {
    const std::filesystem::path global = test::SaveFolder() / "global";
    // Each is given the global file from before the tour was made.
    const std::pair<const char*, std::function<void(const std::string&)>> kLosses[] = {
        // As when the game ends between writing a new tour and writing the global file.
        {"the global file from before the tour", [&](const std::string& before) { test::WriteFile(global, before); }},
        {"a global file without summaries",
         [&](const std::string&) {
             const std::string text = "<global_data></global_data>";
             ASSERT_TRUE(app->saver.SaveSync("global", std::vector<uint8_t>(text.begin(), text.end()), kStoreGlobal));
         }},
    };
    for (const auto& [what, lose] : kLosses) {
        SCOPED_TRACE(what);
        ASSERT_TRUE(SaveLoad().SaveGlobalData());
        // Taken while no tour exists; writing it back later makes the global file older than the
        // tour.
        const std::string before = test::ReadFile(global);
        ASSERT_TRUE(SaveLoad().NewTour("alpha"));
        Win("NEI_R_1");
        ASSERT_TRUE(SaveLoad().SaveTour());
        const std::string tour = test::ReadFile(test::SaveFolder() / "alpha.skt");
        lose(before);
        Restart();
        ASSERT_EQ(SaveLoad().CountTours(), 1);
        EXPECT_EQ(SaveLoad().GetTourSummary(0).GetTourName(), "alpha");
        EXPECT_EQ(SaveLoad().GetTourSummary(0).GetCompletedChallenges(), 1u);
        // No new tour of that name overwrites it, and the slot is written down.
        EXPECT_FALSE(SaveLoad().NewTour("alpha"));
        EXPECT_EQ(test::ReadFile(test::SaveFolder() / "alpha.skt"), tour);
        // The restart must have written the global file itself, since neither case left the name
        // "alpha" in it.
        EXPECT_TRUE(Contains(test::ReadFile(global), "alpha"));

        // Removes file and slot and starts again, so that the next case takes its copy of the
        // global file with no tours in it.
        SaveLoad().DeleteTourFile(0);
        while (app->saver.Poll() == kPollBusy) continue;
        EXPECT_TRUE(SaveLoad().ClearTourSlot(0));
        ASSERT_TRUE(SaveLoad().SaveGlobalData());
        Restart();
    }
}

// Plants 25 tours for 20 slots, and one more whose name cannot be shown. Those left out must be
// reported once and their files kept.
TEST_F(Tours, SavedToursThatGetNoSlotAreToldOfAndKeptWithoutAGlobalFile) {
    // Two digits keep the order by name the same as the order by number, from "tour 00" to "tour
    // 24".
    for (int32_t tour = 0; tour < kTourSlotCount + 5; ++tour) PlantFile(Format("tour %02d", tour), "<tour_info/>");
    PlantFile("a\tb", "<tour_info/>");
    // Newest, so it comes after the slots are all taken: its name still keeps it out.
    const std::filesystem::path tabbed = test::SaveFolder() / "a\tb.skt";
    std::filesystem::last_write_time(tabbed, std::filesystem::last_write_time(tabbed) + std::chrono::hours(1));
    std::filesystem::remove(test::SaveFolder() / "global");
    // Capturing starts before Restart because the messages come while the global data is loaded.
    testing::internal::CaptureStderr();
    Restart();
    EXPECT_TRUE(SaveLoad().LoadGlobal());  // Every later reading of the files tells no more.
    const std::string told = testing::internal::GetCapturedStderr();
    EXPECT_EQ(SaveLoad().CountTours(), kTourSlotCount);
    for (int32_t tour = 0; tour < kTourSlotCount + 5; ++tour) {
        const std::string file = Format("tour %02d.skt", tour);
        EXPECT_TRUE(std::filesystem::exists(test::SaveFolder() / file)) << file;
        const std::string message = "the tour file \"" + file + "\" is not listed, since all 20 slots are taken";
        // One check for both halves: tours 0 to 19 must not be mentioned, and tours 20 to 24 must
        // be.
        EXPECT_EQ(Contains(told, message), tour >= kTourSlotCount) << file;
    }
    const std::string tab =
        "the tour file \"a\\x09b.skt\" is not listed, since its name cannot be shown or stored (it "
        "holds a control character); the file is kept.";
    EXPECT_TRUE(Contains(told, tab)) << told;
    EXPECT_TRUE(std::filesystem::exists(test::SaveFolder() / "a\tb.skt"));
    // One line for each of the five tours too many and one for the tabbed name. A repeat from the
    // second LoadGlobal would raise the count.
    EXPECT_EQ(std::ranges::count(told, '\n'), 6) << told;
}

// WhyNotATourName is static and needs no app, so the fixture is not used. An empty answer means
// that the name is allowed.
TEST(TourNames, SayWhyOneCannotBeATours) {
    // "a\xFF" and "b" are separate literals because b is a hex digit and would otherwise become
    // part of the escape. "\xFF\n" is wrong in two ways and shows that the control character is
    // reported first. "\x7F" is accepted, and "cut \xC3" ends in the middle of a character.
    const std::pair<std::string, std::string_view> kNames[] = {
        {"Kickflip & <Co>", ""},
        {"\xC3\xBC ber \x7F", ""},
        {"", "it is empty"},
        {"a\xFF"
         "b",
         "it is not UTF-8"},
        {"cut \xC3", "it is not UTF-8"},
        {"a\tb", "it holds a control character"},
        {"\xFF\n", "it holds a control character"},
        {std::string(kSaveDocumentSize, 'n'), "it is too long"},
    };
    for (const auto& [name, why] : kNames) {
        // Cut short because the last name is kSaveDocumentSize characters long.
        SCOPED_TRACE(name.substr(0, 20));
        EXPECT_EQ(CSaveLoad::WhyNotATourName(name), why);
    }
}

// Loads one bad element at a time and compares the whole message, so a second complaint about the
// same element would fail the test.
TEST_F(Tours, AValueOutOfRangeKeepsItsDefaultAndIsNamedWithItsFile) {
    ASSERT_TRUE(SaveLoad().NewTour("t"));
    PlantFile("t", "<tour_info/>");
    ASSERT_TRUE(SaveLoad().LoadTour(0, false));
    // The text of a tour loaded from an empty element is what a tour looks like when a bad value
    // has left no trace.
    const std::string empty = WriteTour();
    // One short of the 22 numbers that a skater's selections need, so a case adds the last one
    // itself and fails for the reason it is about.
    const std::string kTwentyOne = "0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,";
    // Some numbers are chosen for what 32 bits would make of them: 4294967299 is 2^32 + 3 and
    // would wrap to trick 3, and castle_4294967297 would wrap to token 1. Trick 7 lies within 2 to
    // 175 and is still refused, because the table has gaps. Five skills of 10 give one message,
    // not five.
    const std::pair<std::string, std::string> kCases[] = {
        {R"(<skills values="10,10,10,10,10"/>)", R"(element "skills": its "values" "10" lies outside 0 to 9)"},
        {R"(<skills values="5,5"/>)", R"(element "skills": its "values" "5,5" holds fewer than 5 numbers)"},
        {R"(<skater id="1" selections="1,2,"/>)",
         R"(element "skater": its "selections" "1,2," holds fewer than 22 numbers)"},
        // Said once for the list, not for each of its entries too.
        {R"(<skater id="1" selections="a,b,c"/>)",
         R"(element "skater": its "selections" "a,b,c" holds fewer than 22 numbers)"},
        {R"(<skater id="32" selections=")" + kTwentyOne + R"(1,"/>)",
         R"(element "skater": its "id" "32" lies outside 0 to 31)"},
        {R"(<skater id="2" selections=")" + kTwentyOne + R"(99999999999,"/>)",
         R"(element "skater": its "selections" "99999999999" lies outside -2147483648 to 2147483647)"},
        {R"(<variable name="m_uiSkillPoints" value="12345678901234567890"/>)",
         R"(element "variable" named "m_uiSkillPoints": its "value" "12345678901234567890" lies outside 0 to 4294967295)"},
        {R"(<variable name="m_fHighLipScore" value="nan"/>)",
         R"(element "variable" named "m_fHighLipScore": its "value" "nan" is not a finite number)"},
        {R"(<variable name="m_eCustomBMonth" value="12"/>)",
         R"(element "variable" named "m_eCustomBMonth": its "value" "12" lies outside 0 to 11)"},
        {R"(<variable name="m_uiCurrentLevel" value="5"/>)",
         R"(element "variable" named "m_uiCurrentLevel": its "value" "5" lies outside 0 to 4)"},
        // A trick's number must be one of the table's, in 32 bits: neither wraps round to another.
        {R"(<trick number="abc" performed="true"/>)", R"(element "trick": its "number" "abc" lies outside 2 to 175)"},
        {R"(<trick number="99999999999" performed="true"/>)",
         R"(element "trick": its "number" "99999999999" lies outside 2 to 175)"},
        {R"(<trick number="4294967299" performed="true"/>)",
         R"(element "trick": its "number" "4294967299" lies outside 2 to 175)"},
        {R"(<trick number="7" performed="true"/>)",
         R"(element "trick": its "number" "7" is not the number of a trick)"},
        {R"(<token name="castle_4294967297" status="kTokenCollected"/>)",
         R"(element "token" named "castle_4294967297": its "name" "4294967297" lies outside 1 to 150)"},
    };
    for (const auto& [element, said] : kCases) {
        SCOPED_TRACE(element);
        PlantFile("t", "<tour_info>" + element + "</tour_info>");
        testing::internal::CaptureStderr();
        // The load succeeds although an element is left out. Loading slot 0 again also replaces
        // what the previous case put in memory.
        ASSERT_TRUE(SaveLoad().LoadTour(0, false));
        EXPECT_EQ(testing::internal::GetCapturedStderr(),
                  "The file \"t.skt\": " + said + "; it is left out, and the rest of the file is read.\n");
        EXPECT_EQ(WriteTour(), empty);
    }
}

// A number followed by other characters counts up to the point where it stops being one, and the
// message gives the value used. This differs from a value out of range, which is dropped.
TEST_F(Tours, NumbersAreReadAsFarAsTheyAreNumbersAndSaidSo) {
    ASSERT_TRUE(SaveLoad().NewTour("t"));
    PlantFile("t",
              R"(<tour_info><trick number="3rd" performed="true"/><variable name="m_uiSkillPoints" value="7 points"/>
        <variable name="m_fHighLipScore" value="12.5e1x"/><skills values="4,y,4,4,4,"/></tour_info>)");
    testing::internal::CaptureStderr();
    ASSERT_TRUE(SaveLoad().LoadTour(0, false));
    const std::string told = testing::internal::GetCapturedStderr();
    const CTrickManager& tricks = MenuOptions().GetTrickManager();
    // "3rd" reads as 3, which is the number of SKATER_ALL_GRIND, and the next check shows that no
    // other trick was marked.
    EXPECT_TRUE(tricks.IsTrickPerformed(SKATER_ALL_GRIND));
    EXPECT_EQ(MenuOptions().GetTrickManager().GetPerformedTricks().Size(), 1u);
    EXPECT_EQ(Tour().GetSkillPoints(), 7u);
    // The exponent belongs to the number: "12.5e1x" is read as 12.5e1, which is 125, and only the
    // x is dropped.
    EXPECT_EQ(Tour().GetHighLipScore(), 125);
    // Stored skills are one lower than those in the record: 4 becomes 5, and "y", read as 0,
    // becomes 1.
    EXPECT_EQ(CustomSkaterRecord::Fetch().skills, (std::array<int32_t, 5>{5, 1, 5, 5, 5}));
    for (const char* said :
         {R"(The file "t.skt": element "trick": its "number" "3rd" reads as 3, as far as it is a number.)",
          R"(named "m_uiSkillPoints": its "value" "7 points" reads as 7, as far)",
          R"(named "m_fHighLipScore": its "value" "12.5e1x" reads as 125, as far)",
          R"(element "skills": its "values" "y" reads as 0, as far as it is a number.)"}) {
        EXPECT_TRUE(Contains(told, said)) << said << "\n" << told;
    }
    EXPECT_EQ(std::ranges::count(told, '\n'), 4) << told;
}

// The stray byte 0xFF spoils one element between two good ones. Both neighbours must be read and
// the player must not be asked about a damaged file.
TEST_F(Tours, ABrokenPieceOfItsMarkupCostsOnlyItselfAndIsSaidOnce) {
    ASSERT_TRUE(SaveLoad().NewTour("t"));
    PlantFile("t",
              "<tour_info><variable name=\"m_uiSkillPoints\" value=\"7\"/><infospot name=\"a\xff\"/>"
              "<variable name=\"m_fHighLipScore\" value=\"12.5\"/></tour_info>");
    testing::internal::CaptureStderr();
    // Loaded twice on purpose: the message below may appear once only.
    ASSERT_TRUE(SaveLoad().LoadTour(0, false) && SaveLoad().LoadTour(0, false));
    const std::string told = testing::internal::GetCapturedStderr();
    // The column counts from 0, so it is the number of bytes before the bad one: 11 for the root
    // tag, 44 for the first variable and 17 up to and including the a, which makes 72.
    EXPECT_EQ(told,
              "The file \"t.skt\": 1 of its pieces are not well-formed XML (the first: not well-formed (invalid "
              "token) (line: 1, col: 72)); they are left out, and the rest of the file is read.\n");
    EXPECT_TRUE(app->dialogs.questions.empty()) << "not damaged";
    EXPECT_EQ(Tour().GetSkillPoints(), 7u);
    EXPECT_EQ(Tour().GetHighLipScore(), 12.5f);
}

// Puts many unusable elements into one file, including some with attributes missing and a token of
// a level that does not exist. Together they must leave the tour as an empty file does. The
// messages are not looked at here.
TEST_F(Tours, ValuesOutOfRangeAreIgnored) {
    ASSERT_TRUE(SaveLoad().NewTour("t"));
    PlantFile("t", "<tour_info/>");
    ASSERT_TRUE(SaveLoad().LoadTour(0, false));
    const std::string empty = WriteTour();
    // The limits are tried from just outside: token 151 where 150 is the last, skater 32 where 31
    // is the last, level 5 where 4 is the last. A trick with performed set to false must not be
    // written back as an entry.
    PlantFile("t", R"(<tour_info>
        <skills values="5,5"/><skills values="10,-1,99,2147483647,77,"/><skills/><trick number="5" performed="false"/>
        <skater id="1" selections="1,2,"/><skater id="32" selections="1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,"/>
        <token name="castle_151" status="kTokenCollected"/><token name="castle_-2147483648" status="kTokenCollected"/>
        <token name="plywood_1" status="kTokenCollected"/><challenge/><variable name="m_uiSkillPoints"/>
        <variable name="m_uiCurrentLevel" value="5"/><variable name="m_strCurrentSkater" value="nobody"/>
        <variable name="m_eCustomBMonth" value="12"/><variable name="m_currentCustomSkaterVoice" value="5"/>
        </tour_info>)");
    ASSERT_TRUE(SaveLoad().LoadTour(0, false));
    EXPECT_EQ(WriteTour(), empty);
}

TEST_F(Tours, APartFileIsLoadedOnlyForACharacterOfTheTable) {
    CCustomSkaterManager& parts = *App().GetManagers().customSkaters;
    // Neither kNoCharacter nor the first number past the table names a character, and passing one
    // is an error of the caller, not a load that fails quietly.
    for (const int32_t skater : {kNoCharacter, kCharacterCount}) {
        EXPECT_BROKEN_CONTRACT((void)parts.LoadPartFile(skater, "models/custom/parts.xml"), "character");
    }
}

// Token names are matched without regard to case. The game makes them in capitals, while the files
// may hold small letters, capitals or a mixture.
TEST_F(Tours, AStoredTourKeepsItsTokensWhicheverWayItSpellsTheirLevel) {
    EXPECT_EQ(MakeTokenName(2, 1), "ROOFTOPS_1");
    EXPECT_EQ(MakeTokenName(3, 150), "CASTLE_150");
    ASSERT_TRUE(SaveLoad().NewTour("t"));
    PlantFile("t", R"(<tour_info><token name="castle_12" status="kTokenCollected"/>
        <token name="ROOFTOPS_3" status="kTokenCollected"/><token name="Boardwalk_150" status="kTokenCollected"/>
        </tour_info>)");
    ASSERT_TRUE(SaveLoad().LoadTour(0, false));
    // Levels 1, 2 and 3 are boardwalk, rooftops and castle, so every spelling in the file counts
    // towards its own level.
    EXPECT_EQ(CountCollectedTokens(1), 1);
    EXPECT_EQ(CountCollectedTokens(2), 1);
    EXPECT_EQ(CountCollectedTokens(3), 1);
    MenuOptions().SetCurrentLevel(3);
    // The file says "castle_12" and the question is asked with "CASTLE_12"; both must mean the
    // same token.
    EXPECT_EQ(GetTokenStatus(MakeTokenName(3, 12)), kTokenCollected);
    EXPECT_EQ(GetTokenStatus(MakeTokenName(3, 11)), kTokenNotCollected);
    MarkTokenCollected(MakeTokenName(3, 1));
    // The file keeps the level table's spelling, so that older builds read it too.
    const std::string saved = WriteTour();
    for (const char* line : {"<token name=\"castle_1\" status=\"kTokenCollected\"/>",
                             "<token name=\"castle_12\" status=\"kTokenCollected\"/>",
                             "<token name=\"rooftops_3\" status=\"kTokenCollected\"/>",
                             "<token name=\"boardwalk_150\" status=\"kTokenCollected\"/>"}) {
        EXPECT_TRUE(Contains(saved, line)) << line;
    }
}

// The file holds two wins but not the unlock that follows from them, so loading has to make up for
// it and save the result.
TEST_F(Tours, AnUnlockThatALoadCatchesUpOnSavesTheWholeTour) {
    ASSERT_TRUE(SaveLoad().NewTour("t"));
    PlantFile("t", R"(<tour_info><challenge name="BOA_R_1" state="kLockCompleted"/>
        <challenge name="BOA_R_2" state="kLockCompleted"/><level name="castle" state="kLockHidden"/>
        <token name="castle_1" status="kTokenCollected"/></tour_info>)");
    ASSERT_TRUE(SaveLoad().LoadTour(0, false));
    // BOA_P_1 is not in the file and opens because of the two BOA_R_ wins. NEI_P_1 has no wins
    // behind it and stays closed, and castle keeps the hidden state that the file gives it.
    EXPECT_EQ(Tour().GetLockState("BOA_P_1"), kLockSelectable);
    EXPECT_EQ(Unlockables().GetItemState("NEI_P_1"), kLockNotSelectable);
    EXPECT_EQ(Unlockables().GetItemState("castle"), kLockHidden);
    // The token is the last element of the planted text, so a save made halfway through the load
    // would lack it. Contains is used because the text need not be all that the file holds.
    EXPECT_TRUE(Contains(test::ReadFile(test::SaveFolder() / "t.skt"), WriteTour()));
}

// Whether a track is locked depends on the current tour, so loading or making a tour has to set
// the tracks again in both directions.
TEST_F(Tours, ASongWonInATourPlaysAgainAfterARestartButNotInAnother) {
    // Registers a new music manager with one track that belongs to the item "song1". It has to be
    // called after each Restart, which replaces the app that held the old manager.
    const auto startMusic = [] {
        App().GetManagers().music = CreateObject<CMusicManager>();
        App().Get<CMusicManager>().AddTrack("band", "prize", "prize", kTrackListNormal, "song1");
        return App().Find<CMusicManager>();
    };
    startMusic();
    ASSERT_TRUE(SaveLoad().NewTour("won"));
    Win("NEI_R_4");
    ASSERT_EQ(Unlockables().GetItemState("song1"), kLockSelectable);

    Restart();
    CMusicManager* music = startMusic();
    // No tour has been loaded since the restart, so the track starts out locked.
    EXPECT_TRUE(music->IsTrackLocked("song1"));
    ASSERT_TRUE(SaveLoad().LoadTour(0, false));
    EXPECT_FALSE(music->IsTrackLocked("song1"));
    ASSERT_TRUE(SaveLoad().NewTour("fresh"));
    // The music manager is still the same one, so NewTour must close the track that the load
    // before it had opened.
    EXPECT_TRUE(music->IsTrackLocked("song1"));
    ASSERT_TRUE(SaveLoad().LoadTour(0, false));
    EXPECT_FALSE(music->IsTrackLocked("song1"));
}

// Follows one item from hidden to unlocked and counts the events sent on the way, using an
// unlockables manager that holds nothing but this item.
TEST_F(Tours, AnItemUnlocksOnceWhenAllItsPrerequisitesAreMet) {
    App().GetManagers().unlockables = CreateObject<CUnlockablesMgr>();
    // "2*NEI_" asks for two wins whose names begin with NEI_, and BOA_R_2 for that very challenge.
    // The entry after the empty one does not hold the item back: nothing called "never" is won,
    // yet the item unlocks.
    Unlockables().AddItem("prize", kLockHidden, "2*NEI_,BOA_R_2,,never", UNLOCKABLE_SONG);
    ASSERT_TRUE(SaveLoad().NewTour("t"));
    // Whatever the new tour put into the queue is dropped, so that the count at the end covers the
    // wins alone.
    App().GetEventManager()->ClearEventQueue();
    const auto probe = CreateObject<test::CEventProbe>();
    CEventSubscription subscription;
    subscription.Subscribe({CLASS_SKATER}, probe.Get());

    // Three wins, but only one of them begins with NEI_, so the item must stay hidden.
    for (const char* challenge : {"NEI_R_1", "BOA_R_1", "BOA_R_2"}) Win(challenge);
    EXPECT_EQ(Unlockables().GetItemState("prize"), kLockHidden);
    Win("NEI_R_2");
    // A third NEI_ win meets the condition again and must not announce the item a second time.
    Win("NEI_R_3");
    EXPECT_EQ(Tour().GetLockState("prize"), kLockSelectable);
    // A higher state is accepted and a lower one refused, so an item that is completed does not
    // fall back to selectable.
    EXPECT_TRUE(Unlockables().Unlock("prize", kLockCompleted, UNLOCKABLE_OTHER));
    EXPECT_FALSE(Unlockables().Unlock("prize", kLockSelectable, UNLOCKABLE_OTHER));

    // Events wait in the queue until they are dispatched, so the probe can only be checked after
    // this.
    App().GetEventManager()->DispatchEvents();
    ASSERT_EQ(probe->events.size(), 1u);
    // The value is the type given to AddItem, not the UNLOCKABLE_OTHER of the direct calls, so the
    // one event comes from the win.
    EXPECT_EQ(probe->events[0].value, float{UNLOCKABLE_SONG});
    EXPECT_EQ(*GetPayload<std::string>(probe->events[0]), "prize");
}

// State and type names are looked up separately and must match exactly. A name from the other
// list, one in the wrong case or an empty one ends the program with an error.
TEST_F(Tours, AnItemsStateAndTypeEachComeFromTheirOwnList) {
    App().GetManagers().unlockables = CreateObject<CUnlockablesMgr>();
    test::WriteFile("good.xml", R"(<universe>
        <unlock name="SKA_1" state="kLockHidden" if="3*NEI_,BOA_R_2" type="UNLOCKABLE_LEVEL"/>
        <unlock name="tune" state="kLockCompleted" if="" type="UNLOCKABLE_SONG"/></universe>)");
    ASSERT_TRUE(Unlockables().LoadItems("good.xml"));
    ASSERT_NE(Unlockables().FindItem("SKA_1"), nullptr);
    EXPECT_EQ(Unlockables().FindItem("SKA_1")->state, kLockHidden);
    EXPECT_EQ(Unlockables().FindItem("SKA_1")->type, UNLOCKABLE_LEVEL);
    // "3*NEI_" and "BOA_R_2" are one prerequisite each; the count in front of the star does not
    // multiply the entries.
    EXPECT_EQ(Unlockables().FindItem("SKA_1")->prerequisites.size(), 2u);
    EXPECT_EQ(Unlockables().FindItem("tune")->state, kLockCompleted);
    EXPECT_EQ(Unlockables().FindItem("tune")->type, UNLOCKABLE_SONG);

    const std::pair<const char*, const char*> kWrongNames[] = {
        {R"(state="UNLOCKABLE_LEVEL" type="UNLOCKABLE_LEVEL")", "Error: X: unknown state UNLOCKABLE_LEVEL\\."},
        {R"(state="kLockHidden" type="kLockSelectable")", "Error: X: unknown type kLockSelectable\\."},
        {R"(state="klockhidden" type="UNLOCKABLE_LEVEL")", "Error: X: unknown state klockhidden\\."},
        {R"(state="kLockHidden" type="")", "Error: X: unknown type \\."},
    };
    for (const auto& [attributes, message] : kWrongNames) {
        SCOPED_TRACE(attributes);
        test::WriteFile("bad.xml", std::string(R"(<universe><unlock name="X" if="" )") + attributes + "/></universe>");
        // The loader ends the process on a bad name, so EXPECT_EXIT runs it in a child process.
        // The expected message is a regular expression, which is why the full stop is escaped.
        EXPECT_EXIT((void)Unlockables().LoadItems("bad.xml"), testing::ExitedWithCode(1), message);
    }
}

// A cheat is a flag that changes the answers while it is set. UnlockAll needs no flag and must
// still hold for a tour made afterwards.
TEST_F(Tours, CheatsOpenOnlyTheirKindAndUnlockAllOutlastsANewTour) {
    MenuOptions().GetCheats().m_bUnlockLevels = true;
    EXPECT_EQ(Unlockables().GetItemState("castle"), kLockSelectable);
    EXPECT_EQ(Unlockables().GetSkaterState(GetCharacterIndex("tamso")), kLockHidden);
    EXPECT_EQ(Unlockables().GetSkaterState(kCharacterCount), kLockInvalid);
    // Assigning a whole new value also turns the cheat for levels off again, so the goodies are
    // opened by this flag alone.
    MenuOptions().GetCheats() = {.m_bUnlockItems = true};
    for (int32_t goodie = 0; goodie < kGoodieCount; ++goodie) EXPECT_TRUE(IsGoodieUnlocked(goodie)) << goodie;

    // With the cheats off, what is open below can only be due to UnlockAll.
    MenuOptions().GetCheats() = {};
    Unlockables().UnlockAll();
    ASSERT_TRUE(SaveLoad().NewTour("t"));
    EXPECT_EQ(Unlockables().GetItemState("castle"), kLockSelectable);
    // A challenge that the new tour's own locks close, as they do a boss's, is open too.
    EXPECT_EQ(Unlockables().GetItemState("NEI_B_1"), kLockSelectable);
    // The tour's own lock is asked as well, because GetItemState could report the challenge as
    // open while the tour still kept it closed.
    EXPECT_EQ(SaveLoad().GetCurrentTour()->GetLockState("NEI_B_1"), kLockSelectable);
}

// Two tracks tell the two routes apart: song1 opens through the loaded tour and song2 only through
// UnlockAll.
TEST_F(Tours, SongsWonInATourPlayAfterARestartAndAfterUnlockingAll) {
    ASSERT_TRUE(SaveLoad().NewTour("t"));
    ASSERT_TRUE(Unlockables().Unlock("song1", kLockSelectable, UNLOCKABLE_SONG));
    ASSERT_TRUE(SaveLoad().SaveTour());

    Restart();
    const auto music = CreateObject<CMusicManager>();
    // Registered before the load, so that loading the tour finds tracks to unlock.
    App().GetManagers().music = music;
    for (const char* song : {"song1", "song2"}) music->AddTrack(song, "title", song, kTrackListNormal, song);
    ASSERT_TRUE(SaveLoad().LoadTour(0, false));
    EXPECT_FALSE(music->IsTrackLocked("song1"));
    EXPECT_TRUE(music->IsTrackLocked("song2"));
    Unlockables().UnlockAll();
    // UnlockAll reaches the tracks already in the manager at once, with no new load.
    EXPECT_FALSE(music->IsTrackLocked("song2"));
}

/// Plays the shipped data level by level, taking only challenges that are open.
TEST_F(Tours, TheTourCanBePlayedToItsEndAndWinsEverything) {
    ASSERT_TRUE(MenuOptions().Init());
    // A tour without a slot, so the saves inside Win answer false and write no file over the whole
    // run.
    ASSERT_TRUE(SaveLoad().NewUnsavedTour("t"));
    for (int32_t goodie = 0; goodie < kGoodieCount; ++goodie) EXPECT_FALSE(IsGoodieUnlocked(goodie)) << goodie;

    uint32_t sponsorChallenges = 0;
    for (int32_t level = 0; level < kTutorialLevel; ++level) {
        // The level must have been opened by what was won in the levels before it, and the next
        // must still be closed. Level 4 is left out of that second check because it is the last
        // before the tutorial.
        ASSERT_EQ(Unlockables().GetItemState(GetLevelName(level)), kLockSelectable);
        EXPECT_TRUE(level == 4 || Unlockables().GetItemState(GetLevelName(level + 1)) < kLockSelectable);
        MenuOptions().SetCurrentLevel(level);
        // The order matters: R_ challenges come first, then P_ and B_, and every one has to be
        // open by the time the loop reaches it. If the data closed one behind a later win, the
        // ASSERT would name it.
        for (const char* type : {"R_", "P_", "B_"}) {
            const std::string prefix = std::string(GetLevelIdPrefix(level)) + type;
            for (uint32_t number = 1; number <= Tour().CountLocksWithPrefix(prefix); ++number) {
                const std::string id = prefix + std::to_string(number);
                ASSERT_EQ(Tour().GetLockState(id), kLockSelectable) << id;
                EXPECT_TRUE(MenuOptions().FindChallengeInfo(id)) << id;
                Win(id);
                // Adds 1 for a P_ or B_ challenge in levels 0 to 3 and 0 otherwise, as the
                // condition is a bool.
                sponsorChallenges += level < 4 && *type != 'R';
            }
        }
        // Token numbers run from 1 to kTokensPerLevel, both included.
        for (int32_t token = 1; token <= kTokensPerLevel; ++token) MarkTokenCollected(MakeTokenName(level, token));
    }
    EXPECT_EQ(sponsorChallenges, 15u);
    EXPECT_EQ(Tour().GetLockState("SKA_B_1"), kLockCompleted);

    // With the challenges won and the tokens collected, the last goodie still waits for the
    // tricks. Marking every trick in the table is what opens it.
    EXPECT_FALSE(IsGoodieUnlocked(kGoodieCount - 1));
    for (const TrickInfo& trick : GetTricks()) MenuOptions().GetTrickManager().MarkTrickPerformed(trick.id);
    for (int32_t goodie = 0; goodie < kGoodieCount; ++goodie) EXPECT_TRUE(IsGoodieUnlocked(goodie)) << goodie;
}

}  // namespace
}  // namespace zb_skateboarding
