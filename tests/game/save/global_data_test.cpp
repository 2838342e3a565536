/*
 * Checks how options, tour summaries, hall of fame entries and locks pass through the save file
 * "global", and how much is lost when its text has faults. The usual path is to plant XML text
 * through the app's saver, load it with SaveLoad(), then look at the global objects that the load
 * has filled, what went to stderr and what questions were asked. Those objects are shared state,
 * so a CSavingApp must be alive while they are used. Tests that need a second run of the game
 * build a second app and read what the first one wrote. The last tests leave the file aside and
 * submit to the hall of fame directly.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "engine/core/io/text.h"
#include "engine/formats/mesh_handlers.h"
#include "game/base/data/save_document.h"
#include "game/base/data/trick_ids.h"
#include "game/base/options/display_options.h"
#include "game/base/options/gameplay_options.h"
#include "game/base/options/menu_options.h"
#include "game/base/options/sound_options.h"
#include "game/save/hall_of_fame.h"
#include "game/save/save_load.h"
#include "tests/support/game/saving_app.h"
#include "tests/support/platform/sandbox.h"

namespace zb_skateboarding {
namespace {

using Values = std::vector<float>;

// The pass through c_str() cuts the bytes at the first zero. The file has a fixed size whatever
// its text, so without the cut the ends_with checks would meet the padding and not the closing
// tag.
std::string ReadGlobalText() {
    return test::ReadFile(test::SaveFolder() / "global").c_str();
}

/// With a good checksum, whatever the text.
void PlantGlobalText(test::CSavingApp& app, const std::string& body) {
    const std::string text = "<global_data>" + body + "</global_data>";
    // ASSERT_TRUE needs a function that returns void, and on failure it leaves this helper only.
    // The caller goes on unless it checks for fatal failures itself.
    ASSERT_TRUE(app.saver.SaveSync("global", std::vector<uint8_t>(text.begin(), text.end()), kStoreGlobal));
}

/// Reads `body` as the game does, once as it starts and again as each main menu shows, and expects it read and
/// `said` told once on stderr.
void ExpectReadAndSaidOnce(test::CSavingApp& app, const std::string& body, std::string_view said) {
    PlantGlobalText(app, body);
    // The capture starts after the planting, so that only what the reads print is counted.
    testing::internal::CaptureStderr();
    const bool read = SaveLoad().LoadGlobalData(true) && SaveLoad().LoadGlobal() && SaveLoad().LoadGlobal();
    // This ends the capture, and only one capture may run at a time, so it comes before the checks
    // and whatever their outcome.
    const std::string told = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(read);
    EXPECT_TRUE(told.starts_with("The file \"global\": ") && Contains(told, said)) << told;
    // One line for three reads: the later reads of the same file must keep quiet about a fault
    // already told.
    EXPECT_EQ(std::ranges::count(told, '\n'), 1) << told;
}

/// Saved again after a fault in the file read, the completed lock that the file also held is still there.
void ExpectTheLockKeptWhenSaved() {
    ASSERT_TRUE(SaveLoad().SaveGlobalData());
    // This is the form that the game writes, with double quotes and a space before the slash. A
    // lock planted with single quotes can match only once it has been read and written anew.
    EXPECT_TRUE(Contains(ReadGlobalText(), "<status name=\"sollo\" state=\"kLockCompleted\" />"))
        << "the locks are kept";
}

void LoadGlobalText(test::CSavingApp& app, const std::string& body) {
    PlantGlobalText(app, body);
    // LoadGlobalData rather than LoadGlobal, which would put the defaults in place of a file it
    // cannot read and still return true. Here an unreadable text fails at once.
    ASSERT_TRUE(SaveLoad().LoadGlobalData(true));
}

// The value is an int though the type written is uint, so a test can plant a negative number:
// Uint("m_eCamDist", -1) writes value='-1'.
std::string Uint(const char* name, int value) {
    return Format("<variable name='%s' type='uint' value='%d' unit='number'/>", name, value);
}

size_t CountOf(std::string_view text, std::string_view part) {
    size_t count = 0;
    // The search moves on by one character and not by the length of the part, so overlapping
    // matches count too: "aa" is found twice in "aaa".
    for (size_t at = text.find(part); at != std::string_view::npos; at = text.find(part, at + 1)) ++count;
    return count;
}

// The values come in the order in which the hall of fame holds them, so comparing them with a list
// checks the order as well as the content.
Values GetValues(int32_t category) {
    Values values;
    for (uint32_t i = 0; i < HallOfFame().GetRecordCount(category); ++i) {
        values.push_back(HallOfFame().GetRecord(category, i).value);
    }
    return values;
}

/// Each away from its default.
void SetOptionsAndARecord(const char* player) {
    // The preset goes first. The change to the particles after it turns the preset into
    // kPresetCustom, which is what the tests expect to read back; set last, the preset would take
    // the place of that change.
    DisplayOptions().SetPreset(kPresetHigh);
    DisplayOptions().SetParticlesOn(false);
    SoundOptions().SetVolume(kSkater, 7);
    MenuOptions().SetControlSet(kControlSetSdf);
    // An entry takes the player's name as it is submitted, so the name must be set before the
    // record.
    HallOfFame().SetPlayerName(player);
    // 1234.5 has an exact float value, so it can be compared for equality after its trip through
    // the text. It is also below 10000, which keeps it out of the bracket lists.
    HallOfFame().SubmitRecord(kHOFComboScore, 1234.5f);
}

TEST(GlobalData, TheDefaultsReplaceAMissingOrDamagedFile) {
    test::CSavingApp app;
    // With no file there LoadGlobalData just fails. LoadGlobal on the next line succeeds in the
    // same state, because it takes the defaults and writes them out as a new file.
    EXPECT_FALSE(SaveLoad().LoadGlobalData(true));
    ASSERT_TRUE(SaveLoad().LoadGlobal());
    EXPECT_EQ(DisplayOptions().GetPreset(), kPresetHigh);
    // The size does not depend on the text: even the short defaults fill the whole document, with
    // four bytes besides.
    EXPECT_EQ(std::filesystem::file_size(test::SaveFolder() / "global"), kSaveDocumentSize + 4);
    const std::string text = ReadGlobalText();
    EXPECT_TRUE(
        text.starts_with("<?xml version=\"1.0\" ?>\n<!-- tour -->\n<global_data>\n<tour_summary_0>\n"
                         "\t<variable name=\"m_bInUse\" type=\"bool\" value=\"false\" />\n</tour_summary_0>\n"));
    EXPECT_TRUE(
        text.ends_with("</gameplay_options>\n<hall_of_fame>\n</hall_of_fame>\n<locks>\n</locks>\n</global_data>"));

    test::WriteFile(test::SaveFolder() / "global", "rubbish");
    ASSERT_TRUE(SaveLoad().LoadGlobal());
    // The count runs from the start of the app, so it covers the first load as well: one question
    // in all for the absent file and the rubbish together.
    EXPECT_EQ(app.dialogs.questions.size(), 1u);
    EXPECT_EQ(ReadGlobalText(), text);
}

TEST(GlobalData, AWholeFileWhoseTextIsBrokenIsAskedAboutAsDamagedAndGivesTheDefaults) {
    // After a good record, so that what a half-read file leaves behind shows.
    const std::string kGoodRecord = "<record category='0' value='5' name='n' date='d'/>";
    // The bare <record> is still open when </hall_of_fame> comes, so the tags do not pair up. That
    // breaks the text as a whole, unlike a lone element that merely lacks an attribute.
    const std::pair<const char*, std::string> kBrokenTexts[] = {
        {"not XML", "<hall_of_fame>" + kGoodRecord + "<record></hall_of_fame>"},
    };
    for (const auto& [what, body] : kBrokenTexts) {
        SCOPED_TRACE(what);
        test::CSavingApp app;
        PlantGlobalText(app, body);
        // The answers are used up in order. The file is the same at the second try, so the
        // question comes again, which makes two questions for one load.
        app.dialogs.buttons = {1, 0};  // Try again, then give up.
        testing::internal::CaptureStderr();
        ASSERT_TRUE(SaveLoad().LoadGlobal());
        EXPECT_TRUE(Contains(testing::internal::GetCapturedStderr(), "\"global\" is damaged"));
        ASSERT_EQ(app.dialogs.questions.size(), 2u);
        EXPECT_EQ(app.dialogs.questions[0], "The file \"global\" is damaged and cannot be loaded.");
        // The good record stands before the break in the text. A count of 1 would mean that
        // entries from the abandoned read had stayed beside the defaults.
        EXPECT_EQ(HallOfFame().GetRecordCount(0), 0u);
        EXPECT_EQ(DisplayOptions().GetPreset(), kPresetHigh);
        // The defaults replace it, and read back without a question.
        EXPECT_TRUE(ReadGlobalText().ends_with("<locks>\n</locks>\n</global_data>"));
        ASSERT_TRUE(SaveLoad().LoadGlobal());
        // Still two, so the second load has asked nothing.
        EXPECT_EQ(app.dialogs.questions.size(), 2u);
    }
}

TEST(GlobalData, AnElementThatLacksAPartOrHasAnUnknownUnitCostsOnlyItselfAndIsSaid) {
    const std::string kGoodRecord = "<record category='0' value='5' name='n' date='d'/>";
    const std::string kGoodOption = "<variable name='m_ePreset' type='uint' value='1' unit='number'/>";
    // Each pair holds the words expected on stderr and the element that should bring them about.
    const std::pair<const char*, std::string> kFaults[] = {
        {"has no attribute \"date\"", "<record category='0' value='1' name='m'/>"},
        {"has no attribute \"date\"", "<time challenge='c' time='1' name='m'/>"},
        {"has no attribute \"type\"", "<variable name='m_eTexDetail' value='1'/>"},
        {"has no attribute \"value\"", "<variable name='m_bShadowsOn' type='bool' unit='number'/>"},
        {"Unsupported unit type \"parsecs\"", "<variable name='m_eTexDetail' type='uint' value='0' unit='parsecs'/>"},
    };
    for (const auto& [said, element] : kFaults) {
        SCOPED_TRACE(element);
        test::CSavingApp app;
        // The kind of element decides which block it is put in. Either way a good option and a
        // good record are planted with it, to show that its neighbours in both blocks survive.
        const bool isRecord = element.starts_with("<record") || element.starts_with("<time");
        PlantGlobalText(app, "<display_options>" + kGoodOption + (isRecord ? "" : element) +
                                 "</display_options><hall_of_fame>" + kGoodRecord + (isRecord ? element : "") +
                                 "</hall_of_fame>");
        testing::internal::CaptureStderr();
        ASSERT_TRUE(SaveLoad().LoadGlobal());
        const std::string told = testing::internal::GetCapturedStderr();
        EXPECT_TRUE(Contains(told, said)) << told;
        EXPECT_FALSE(Contains(told, "damaged")) << told;
        EXPECT_TRUE(app.dialogs.questions.empty());
        EXPECT_EQ(DisplayOptions().GetPreset(), 1) << "the rest of the file is kept";
        // At least one and not exactly one: this leaves open whether an entry that lacks only its
        // date is itself kept.
        EXPECT_GE(HallOfFame().GetRecordCount(0), 1u);
    }
}

TEST(GlobalData, OneBadNumberCostsOnlyItselfAndIsSaidOnce) {
    std::string saved;
    {
        test::CSavingApp app;
        SetOptionsAndARecord("n");
        HallOfFame().SubmitTime("NEI_R_2", 61);
        // Saving the tour writes the global file too, with the tour's summary in it. That gives a
        // text made by the game itself, which is then damaged in chosen places.
        ASSERT_TRUE(SaveLoad().NewTour("t") && SaveLoad().SaveTour());
        saved = ReadGlobalText();
    }
    // Each replacement holds the text it replaces, so the new elements go in just after the
    // opening tag or just before the closing one and the markup stays well-formed.
    const std::pair<std::string, std::string> kDamages[] = {
        {"<hall_of_fame>\n",
         "<hall_of_fame>\n<record category=\"x\" value=\"5\" name=\"a\" date=\"d\"/>"
         "<record category=\"1\" value=\"7abc\" name=\"b\" date=\"d\"/>"
         "<record category=\"9\" value=\"1\" name=\"c\" date=\"d\"/>"
         "<record category=\"1\" value=\"1e999\" name=\"d\" date=\"d\"/>"
         "<time challenge=\"NEI_R_3\" time=\"-1\" name=\"e\" date=\"d\"/>\n"},
        {"</locks>", "\t\t<status name=\"sollo\" state=\"kLockCompleted\" />\n</locks>"},
    };
    // 4294967296 is one more than the largest 32-bit unsigned number, and -5 lies below 0. The
    // date is no fault: it replaces the day of the run with a fixed one that can be compared
    // below.
    const std::pair<const char*, const char*> kValues[] = {
        {"m_volume[kMusic]", "4294967296"}, {"m_uiCompletedChallenges", "-5"}, {"m_strDate", "01/02/03"}};
    std::string text = saved;
    for (const auto& [good, bad] : kDamages) {
        ASSERT_TRUE(Contains(text, good)) << good;
        text.replace(text.find(good), good.size(), bad);
    }
    for (const auto& [variable, value] : kValues) {
        // The search for the value starts at the variable's name, so it finds the value of that
        // variable, given that the name is written first. The 7 is the length of value=" and leads
        // to the first character inside the quotes.
        const size_t start = text.find("value=\"", text.find(std::string("name=\"") + variable + '"')) + 7;
        text.replace(start, text.find('"', start) - start, value);
    }
    test::CSavingApp app;
    // Saved directly, since this text already has its <global_data> root and PlantGlobalText would
    // put a second one around it.
    ASSERT_TRUE(app.saver.SaveSync("global", std::vector<uint8_t>(text.begin(), text.end()), kStoreGlobal));
    // The whole bytes and not the text up to the first zero, so that a later comparison would
    // notice any rewriting of the file.
    const std::string planted = test::ReadFile(test::SaveFolder() / "global");
    testing::internal::CaptureStderr();
    ASSERT_TRUE(SaveLoad().LoadGlobal() && SaveLoad().LoadGlobal());  // The main menu reads it each time it shows.
    const std::string told = testing::internal::GetCapturedStderr();

    EXPECT_TRUE(app.dialogs.questions.empty());
    EXPECT_EQ(test::ReadFile(test::SaveFolder() / "global"), planted) << "nothing is written back";
    EXPECT_EQ(DisplayOptions().GetPreset(), kPresetCustom);
    EXPECT_FALSE(DisplayOptions().GetParticlesOn());
    EXPECT_FLOAT_EQ(SoundOptions().GetVolumeScale(kSkater), 0.7f);
    // A freshly built CSoundOptions supplies the default, so the check holds even if the default
    // volume changes.
    EXPECT_EQ(SoundOptions().GetVolume(kMusic), CSoundOptions().GetVolume(kMusic));
    EXPECT_EQ(MenuOptions().GetControlSet(), kControlSetSdf);
    // Read as far as they are numbers: "x" is category 0, "7abc" the value 7.
    EXPECT_EQ(GetValues(kHOFComboSize), Values{5});
    // The order is that of the file, not best first: the planted 7 stands above the saved 1234.5
    // and stays there after the load. The 1e999 record, also of category 1, has left nothing.
    EXPECT_EQ(GetValues(kHOFComboScore), (Values{7, 1234.5f}));
    EXPECT_EQ(HallOfFame().GetTimeCount("NEI_R_2"), 1u);
    EXPECT_EQ(HallOfFame().GetTimeCount("NEI_R_3"), 0u);
    const CTourSummary& summary = SaveLoad().GetTourSummary(0);
    EXPECT_TRUE(summary.IsInUse());
    EXPECT_EQ(summary.GetTourName(), "t");
    EXPECT_EQ(summary.GetDate(), "01/02/03");

    const char* kSaid[] = {
        "The file \"global\": element \"record\" named \"a\": its \"category\" \"x\" reads as 0, as far as it is a "
        "number.",
        "The file \"global\": element \"record\" named \"b\": its \"value\" \"7abc\" reads as 7, as far as it is a "
        "number.",
        "The file \"global\": element \"record\" named \"c\": its \"category\" \"9\" lies outside 0 to 8; it is left "
        "out, and the "
        "rest of the file is read.",
        "The file \"global\": element \"record\" named \"d\": its \"value\" \"1e999\" is not a finite number; it is "
        "left out",
        "The file \"global\": element \"time\" named \"e\": its \"time\" \"-1\" lies outside 0 to ",
        "The file \"global\": element \"variable\" named \"m_volume[kMusic]\": its \"value\" \"4294967296\" lies "
        "outside "
        "-2147483648 to 4294967295; it is left out",
        "The file \"global\": element \"variable\" named \"m_uiCompletedChallenges\": its \"value\" \"-5\" lies "
        "outside 0 "
        "to 4294967295; it is left out",
    };
    for (const char* said : kSaid) EXPECT_TRUE(Contains(told, said)) << said << "\n" << told;
    // As many lines as there are entries in the list. Since the file was read twice, this shows
    // both that no fault is told again and that nothing else is told.
    EXPECT_EQ(std::ranges::count(told, '\n'), std::ssize(kSaid)) << told;

    ExpectTheLockKeptWhenSaved();
}

TEST(GlobalData, WhatAPlayersFileLacksKeepsItsDefaultAndEachFaultIsSaidOnce) {
    // The check runs after the reads and looks at the global objects, so it needs no captures. The
    // cases differ in what a gap costs: an option without its value keeps its default, a volume
    // without its unit is still taken, and an entry without its value or time is dropped rather
    // than entered as 0. The particles' element lacks its unit as well as its value, and still
    // brings just one line.
    const struct {
        const char* what;
        std::string body;
        const char* said;
        std::function<void()> check;
    } kCases[] = {
        {"the music's volume without its value",
         "<sound_options><variable name='m_volume[kMusic]' type='uint' unit='number'/></sound_options>",
         "element \"variable\" named \"m_volume[kMusic]\" has no attribute \"value\"; the rest of the file is read.",
         [] { EXPECT_EQ(SoundOptions().GetVolume(kMusic), CSoundOptions().GetVolume(kMusic)) << "not muted"; }},
        {"particles without their value",
         "<display_options><variable name='m_bParticlesOn' type='bool'/>" + Uint("m_ePreset", 1) + "</display_options>",
         "element \"variable\" named \"m_bParticlesOn\" has no attribute \"value\"",
         [] {
             EXPECT_EQ(DisplayOptions().GetParticlesOn(), CDisplayOptions().GetParticlesOn());
             EXPECT_EQ(DisplayOptions().GetPreset(), 1);
         }},
        {"a volume without its unit",
         "<sound_options><variable name='m_volume[kChallenge]' type='uint' value='3'/></sound_options>",
         "element \"variable\" named \"m_volume[kChallenge]\" has no attribute \"unit\"",
         [] { EXPECT_EQ(SoundOptions().GetVolume(kChallenge), 3u) << "taken as it stands"; }},
        {"a record without its value",
         "<hall_of_fame><record category='0' name='n' date='d'/><record category='0' value='3' name='m' "
         "date='d'/></hall_of_fame>",
         "element \"record\" named \"n\" has no attribute \"value\"; the rest of the file is read.",
         [] { EXPECT_EQ(GetValues(kHOFComboSize), Values{3}) << "no record of 0"; }},
        {"a time without its time", "<hall_of_fame><time challenge='NEI_R_2' name='n' date='d'/></hall_of_fame>",
         "element \"time\" named \"n\" has no attribute \"time\"",
         [] { EXPECT_EQ(HallOfFame().GetTimeCount("NEI_R_2"), 0u); }},
    };
    for (const auto& [what, body, said, check] : kCases) {
        SCOPED_TRACE(what);
        // A new app for each case, so that an option or entry loaded by one case cannot satisfy
        // the check of the next. It must outlive check().
        test::CSavingApp app;
        ExpectReadAndSaidOnce(app, body, said);
        check();
    }
}

TEST(GlobalData, AFaultOfItsMarkupCostsOnlyThePieceAtFaultAndIsSaidOnce) {
    const std::string kOptions = "<display_options>" + Uint("m_ePreset", 1) + "</display_options>";
    const std::string kRecord = "<record category='0' value='3' name='m' date='d'/>";
    const std::string kLock = "<status name='sollo' state='kLockCompleted'/>";
    std::string deep;
    // 70 levels are more than the 64 that the reader allows, and the record of 9 sits at the
    // innermost one. The markup is well paired, so only its depth is at fault.
    for (int level = 0; level < 70; ++level) deep += "<x>";
    deep += "<record category='0' value='9' name='deep' date='d'/>";
    for (int level = 0; level < 70; ++level) deep += "</x>";
    // In the second case \xc3 opens a two-byte character, but "(" cannot be its second byte. In
    // each case good pieces stand around the bad one: an option, a record of 3 and a lock, which
    // the loop then looks for.
    const struct {
        const char* what;
        std::string body;
        const char* said;
    } kCases[] = {
        {"a byte that UTF-8 never has, in a record's name",
         kOptions + "<hall_of_fame><record category='0' value='5' name='a\xff' date='d'/>" + kRecord +
             "</hall_of_fame><locks>" + kLock + "</locks>",
         "1 of its pieces are not well-formed XML (the first: not well-formed (invalid token)"},
        {"a byte that UTF-8 never has, in a lock's name",
         kOptions + "<hall_of_fame>" + kRecord + "</hall_of_fame><locks><status name='\xc3(' state='kLockCompleted'/>" +
             kLock + "</locks>",
         "1 of its pieces are not well-formed XML"},
        {"elements nested past the bound",
         kOptions + "<hall_of_fame>" + kRecord + deep + "</hall_of_fame><locks>" + kLock + "</locks>",
         "of its pieces are not well-formed XML (the first: ORMOxml: elements are nested more than 64 deep"},
    };
    for (const auto& [what, body, said] : kCases) {
        SCOPED_TRACE(what);
        test::CSavingApp app;
        ExpectReadAndSaidOnce(app, body, said);
        EXPECT_TRUE(app.dialogs.questions.empty()) << "not damaged";
        EXPECT_EQ(DisplayOptions().GetPreset(), 1);
        EXPECT_EQ(GetValues(kHOFComboSize).front(), 3) << "the other records are kept";
        // A failed ASSERT inside the helper would end only the helper. The macro carries the
        // failure over and ends this test too.
        ASSERT_NO_FATAL_FAILURE(ExpectTheLockKeptWhenSaved());
    }
}

TEST(GlobalData, ADamagedFileIsSaidOnceHoweverOftenItIsRead) {
    test::CSavingApp app;
    PlantGlobalText(app, "<hall_of_fame><record></hall_of_fame>");
    app.dialogs.buttons = {0};  // Give up.
    testing::internal::CaptureStderr();
    EXPECT_FALSE(SaveLoad().LoadGlobalData(true));
    // The same broken text is planted afresh, so the second read finds the same damage even after
    // a new save of the file. It must still add no second report.
    PlantGlobalText(app, "<hall_of_fame><record></hall_of_fame>");
    ASSERT_TRUE(SaveLoad().LoadGlobal());
    const std::string told = testing::internal::GetCapturedStderr();
    // This counts the phrase and not the lines, since other messages may come as well.
    EXPECT_EQ(CountOf(told, "The saved file \"global\" is damaged: "), 1u) << told;
}

size_t CountTimes(int challenges) {
    size_t count = 0;
    for (int challenge = 0; challenge < challenges; ++challenge)
        count += HallOfFame().GetTimeCount(Format("CHALLENGE_%d", challenge));
    return count;
}

TEST(GlobalData, AHallOfFameTooLargeForTheFileGivesWayAndTheOptionsAndToursAreSaved) {
    // Both shapes pass the limit of 102400 bytes. In the first, 700 times with names of 250
    // characters make 175000 bytes of names alone. In the second the names make 1500 x 40 = 60000
    // bytes, and the markup around each entry does the rest. A change to these numbers must keep
    // the total above the limit.
    const struct {
        const char* what;
        int challenges;
        int runs;
        size_t nameLength;
    } kShapes[] = {
        // The longest name that a recovered tour may have, on every time there can be of a hundred challenges.
        {"full lists of long names", 100, 7, 250},
        {"one time of each of many challenges", 1500, 1, 40},
    };
    for (const auto& [what, challenges, runs, nameLength] : kShapes) {
        SCOPED_TRACE(what);
        // Declared outside the block, because the count from the first run is compared after the
        // second run's load.
        size_t kept = 0;
        {
            test::CSavingApp app;
            ASSERT_TRUE(SaveLoad().NewTour("t"));
            DisplayOptions().SetPreset(kPresetMedium);
            HallOfFame().SetPlayerName(std::string(nameLength, 'n'));
            for (int challenge = 0; challenge < challenges; ++challenge) {
                for (int run = 0; run < runs; ++run)
                    HallOfFame().SubmitTime(Format("CHALLENGE_%d", challenge), 60.0f + run);
            }
            for (int run = 0; run < 7; ++run) HallOfFame().SubmitRecord(kHOFComboScore, 1000.0f * (run + 1));
            testing::internal::CaptureStderr();
            // Saved twice with one line told: the first save takes the entries out of the hall of
            // fame itself, so the second has nothing left to drop.
            ASSERT_TRUE(SaveLoad().SaveGlobalData() && SaveLoad().SaveGlobalData());
            const std::string told = testing::internal::GetCapturedStderr();
            EXPECT_EQ(std::ranges::count(told, '\n'), 1) << told;
            EXPECT_TRUE(Contains(told, "Saved games: the file \"global\" would pass its 102400 bytes, so the ") &&
                        Contains(told,
                                 " least of the hall of fame's entries (the last places of its lists, the "
                                 "oldest first) are left out."))
                << told;
            // Counted in memory after the save and not in the file. The second run then counts
            // what the file gives back, and the two must agree.
            kept = CountTimes(challenges);
            // The least allowed is above 175 of the 700 times and above 375 of the 1500, so a save
            // that simply emptied the lists would fail.
            EXPECT_GT(kept, static_cast<size_t>(challenges * runs) / 4) << "no more goes than must";
            EXPECT_LT(kept, static_cast<size_t>(challenges * runs));
            ASSERT_FALSE(GetValues(kHOFComboScore).empty());
            EXPECT_EQ(GetValues(kHOFComboScore).front(), 7000) << "the best are kept";
            // With one time for each challenge, CHALLENGE_0 holds the oldest entry and may have
            // lost its whole list, so its first place can be asked for only when there were
            // several runs.
            if (runs > 1) {
                EXPECT_EQ(HallOfFame().GetTime("CHALLENGE_0", 0).value, 60) << "the fastest are kept";
            }
        }
        // What was written is what comes back.
        test::CSavingApp again;
        ASSERT_TRUE(SaveLoad().LoadGlobal());
        EXPECT_EQ(DisplayOptions().GetPreset(), kPresetMedium);
        EXPECT_EQ(SaveLoad().GetTourSummary(0).GetTourName(), "t");
        EXPECT_EQ(CountTimes(challenges), kept);
    }
}

TEST(DefaultFiles, OneThatIsThereButGivesNoTextIsFatalAsABrokenOneIs) {
    test::CSavingApp app;
    const struct {
        const char* name;
        std::function<bool()> read;
        const char* brokenText;
    } kFiles[] = {
        {"global.dat", [] { return SaveLoad().LoadGlobalData(false); }, "error: unclosed token"},
        {"tour.dat", [] { return SaveLoad().NewTour("new"); }, "error: it is not well-formed XML"},
    };
    // The first text is null because half a file gives a different error for each of the two
    // readers; brokenText from the table above stands in for it.
    const std::pair<const char*, std::function<void(const std::string&, const std::string&)>> kDamages[] = {
        {nullptr, [](const std::string& file,
                     const std::string& whole) { test::WriteFile(file, whole.substr(0, whole.size() / 2)); }},
        {"error: the file is empty", [](const std::string& file, const std::string&) { test::WriteFile(file, ""); }},
        {"error: the file is a folder, not a file",
         [](const std::string& file, const std::string&) { std::filesystem::create_directories(file); }},
    };
    // The paths are const to the game, so the cast is what lets the test point them at a folder of
    // its own. The assets are then only read, and the damage is done to copies.
    const_cast<DataPaths&>(App().GetPaths()).m_strXMLPath = "defaults/";
    std::filesystem::create_directory("defaults");
    for (const auto& [name, read, brokenText] : kFiles) {
        const std::string whole = test::ReadFile("assets/" + std::string(name));
        const std::string file = "defaults/" + std::string(name);
        EXPECT_FALSE(read()) << name << ": a missing one is only absent";
        for (const auto& [told, damage] : kDamages) {
            SCOPED_TRACE(std::string(name) + " " + (told ? told : brokenText));
            // What the last damage left has to go first: a folder cannot be made where a file of
            // that name still stands.
            std::filesystem::remove_all(file);
            damage(file, whole);
            // The read runs in a child process, so its exit with code 1 does not end the test
            // program and the loop can go on. The last argument is a pattern matched against the
            // child's stderr.
            EXPECT_EXIT(read(), testing::ExitedWithCode(1), file + " " + (told ? told : brokenText));
        }
        std::filesystem::remove_all(file);
    }
}

TEST(GlobalData, TheFirstRunsFileKeepsTheWindowThatTheFirstRunOpened) {
    // The window opens before the first run's file is read; the next run opens it as that file says.
    test::CSavingApp app;
    // Taken before the load, which may set the resolution from the defaults; afterwards there
    // would be nothing to compare with.
    const uint32_t opened = DisplayOptions().GetScreenResolution();
    ASSERT_TRUE(SaveLoad().LoadGlobal());
    EXPECT_EQ(DisplayOptions().GetScreenResolution(), opened);
}

TEST(GlobalData, OptionsAndRecordsComeBackAsSavedHoweverOftenTheyAreRead) {
    std::string saved;
    {
        test::CSavingApp app;
        // These characters have to be escaped inside an XML attribute, so the name comes back
        // whole only if writing and reading agree on the escapes.
        SetOptionsAndARecord("<&\">");
        ASSERT_TRUE(SaveLoad().SaveGlobalData());
        saved = ReadGlobalText();
    }
    test::CSavingApp app;
    ASSERT_TRUE(SaveLoad().LoadGlobal() && SaveLoad().LoadGlobal());
    EXPECT_EQ(DisplayOptions().GetPreset(), kPresetCustom);
    EXPECT_FLOAT_EQ(SoundOptions().GetVolumeScale(kSkater), 0.7f);
    EXPECT_EQ(MenuOptions().GetControlSet(), kControlSetSdf);
    EXPECT_EQ(HallOfFame().GetRecord(kHOFComboScore, 0).name, "<&\">");
    ASSERT_TRUE(SaveLoad().SaveGlobalData());
    // Comparing the whole text also catches what the checks above do not, such as a record entered
    // twice by the second load.
    EXPECT_EQ(ReadGlobalText(), saved);
}

TEST(GlobalData, AStoredPresetOverridesSingleSettingsAndPicksTheTextures) {
    test::CSavingApp app;
    // The single settings are the same in both loads and only the preset differs, so any change in
    // the result comes from the preset.
    const auto load = [&](DisplayPreset preset) {
        LoadGlobalText(app, "<display_options>" + Uint("m_ePreset", preset) + Uint("m_eTexDetail", 0) +
                                Uint("m_eModelDetail", 2) + "</display_options>");
    };
    load(kPresetMedium);
    // Only the folder changes its name; the file name, which also begins with "textures", must
    // stay as it is.
    EXPECT_EQ(DisplayOptions().MapTexturePath("a/textures/textures.bmp"), "a/textures1/textures.bmp");
    EXPECT_EQ(GetSystemPtr<CDffHandler>()->GetTextureFolder(), "textures1");
    load(kPresetCustom);
    EXPECT_EQ(DisplayOptions().MapTexturePath("a/textures/b.bmp"), "a/textures/b.bmp");
    EXPECT_EQ(GetSystemPtr<CBspHandler>()->GetTextureFolder(), "textures");
}

TEST(GlobalData, ValuesOutOfRangeAreClampedOrIgnoredAndNotWrittenBack) {
    test::CSavingApp app;
    std::string records;
    // -1 and 9 lie just outside the range of 0 to 8, and the nine zeros are more than one list
    // holds.
    for (const int category : {-1, 9, 0, 0, 0, 0, 0, 0, 0, 0, 0}) {
        records += Format("<record category='%d' value='1' name='n' date='d'/>", category);
    }
    // The records stand straight under the root here, with no <hall_of_fame> around them, and are
    // read all the same.
    LoadGlobalText(app, "<display_options>" + Uint("m_ePreset", 7) + Uint("m_eSightDistance", 3) +
                            Uint("m_eTexDetail", 9) + Uint("m_eModelDetail", 9) + Uint("m_eScreenResolution", 6) +
                            "</display_options><sound_options>" + Uint("m_volume[kSkater]", 99) +
                            "</sound_options><gameplay_options>" + Uint("m_eCamDist", -1) + Uint("m_uiControlSet", 5) +
                            "<score anim='SKATER_KICK_FLIP' points='1'/></gameplay_options>" + records);
    // What an unusable number turns into depends on the setting: a preset of 7 becomes
    // kPresetCustom, a sight distance of 3 kDetailMedium, and a volume of 99 comes down to
    // kMaxVolume.
    EXPECT_EQ(DisplayOptions().GetPreset(), kPresetCustom);
    EXPECT_EQ(DisplayOptions().GetSightDistance(), kDetailMedium);
    EXPECT_EQ(DisplayOptions().GetModelDetail(), kDetailHigh);
    EXPECT_EQ(DisplayOptions().MapTexturePath("a/textures/b.bmp"), "a/textures/b.bmp");
    EXPECT_EQ(DisplayOptions().GetScreenResolution(), kResolution800x600x32);
    EXPECT_EQ(SoundOptions().GetVolume(kSkater), CSoundOptions::kMaxVolume);
    EXPECT_EQ(GameplayOptions().GetCamDist(), kCamDistMedium);
    EXPECT_EQ(GameplayOptions().GetControlSet(), kControlSetCvb);
    EXPECT_EQ(HallOfFame().GetRecordCount(kHOFComboSize), CHOFData::kMaxRecords);
    // A trick's points come from the game's data alone.
    EXPECT_FALSE(App().GetScoreTables().points.Find(SKATER_KICK_FLIP));
    ASSERT_TRUE(SaveLoad().SaveGlobalData());
    // These are the planted 7, 9 and 99. The search covers the whole file, so it works only as
    // long as no other value in it is rightly one of these.
    for (const char* value : {"value=\"7\"", "value=\"9\"", "value=\"99\""}) {
        EXPECT_FALSE(Contains(ReadGlobalText(), value)) << value;
    }
}

TEST(GlobalData, ItemsOfTheLockBlockAreSharedByAllTours) {
    test::CSavingApp app;
    LoadGlobalText(app, "<locks><status name='sollo'/></locks>");
    ASSERT_TRUE(SaveLoad().NewTour("t") && SaveLoad().SaveTour());
    // The planted lock has no state, and it is written with kLockSelectable.
    EXPECT_TRUE(Contains(ReadGlobalText(), "<locks>\n\t\t<status name=\"sollo\" state=\"kLockSelectable\" />\n"));
}

TEST(HallOfFame, KeepsTheSevenBestAndTheLatestOfEachBracket) {
    test::CSavingApp app;
    for (const float score : {500, 10'000, 20'000, 10'001, 1'000'000, 700, 600, 400, 800}) {
        HallOfFame().SubmitRecord(kHOFComboScore, score);
    }
    // Nine scores go in and the list holds seven, so the two lowest, 500 and 400, fall out.
    EXPECT_EQ(GetValues(kHOFComboScore), (Values{1'000'000, 20'000, 10'001, 10'000, 800, 700, 600}));
    // A bracket puts the latest first, not the best: 10001 came after 20000. Exactly 10000 is not
    // over the bound, and 1000000 goes to the higher bracket instead of this one.
    EXPECT_EQ(GetValues(kHOFOver10000), (Values{10'001, 20'000}));
    EXPECT_EQ(GetValues(kHOFOver500000), Values{1'000'000});

    // The shortest time comes first. The two times of 65.5 are equal, and b, submitted before c,
    // stays ahead of it.
    for (const auto& [name, seconds] : {std::pair{"b", 65.5f}, {"a", 63.0f}, {"d", 70.1f}, {"c", 65.5f}}) {
        HallOfFame().SetPlayerName(name);
        HallOfFame().SubmitTime("NEI_R_2", seconds);
    }
    std::string order;
    for (uint32_t i = 0; i < HallOfFame().GetTimeCount("NEI_R_2"); ++i)
        order += HallOfFame().GetTime("NEI_R_2", i).name;
    EXPECT_EQ(order, "abcd");
}

TEST(HallOfFame, TheTwoPlayerGameEntersNoRecordForItsTwoPlayersShareOneTour) {
    test::CSavingApp app;
    // A combo of 20000 enters two lists, so its count adds both up; a record slipping into either
    // one in the two-player game would show.
    const struct {
        const char* what;
        std::function<void()> submit;
        std::function<uint32_t()> count;
    } kSubmissions[] = {
        {"a combo's score", [] { HallOfFame().SubmitRecord(kHOFComboScore, 20'000); },
         [] { return HallOfFame().GetRecordCount(kHOFComboScore) + HallOfFame().GetRecordCount(kHOFOver10000); }},
        {"a combo's size", [] { HallOfFame().SubmitRecord(kHOFComboSize, 4); },
         [] { return HallOfFame().GetRecordCount(kHOFComboSize); }},
        {"every token", [] { HallOfFame().SubmitRecord(kHOFAllTokens, 750); },
         [] { return HallOfFame().GetRecordCount(kHOFAllTokens); }},
        {"a challenge's time", [] { HallOfFame().SubmitTime("NEI_R_2", 61); },
         [] { return HallOfFame().GetTimeCount("NEI_R_2"); }},
    };
    HallOfFame().SetPlayerName("H2H");
    for (const auto& [what, submit, count] : kSubmissions) {
        SCOPED_TRACE(what);
        // Counted anew for each case, because one app serves them all and the entries of earlier
        // cases stay.
        const uint32_t before = count();
        MenuOptions().SetGameMode(kGameModeHeadToHead);
        submit();
        EXPECT_EQ(count(), before);
        // The same submission is made again in the normal mode and must now enter. That shows that
        // the mode alone kept it out, and not something wrong with the submission.
        MenuOptions().SetGameMode(kGameModeNormal);
        submit();
        EXPECT_GT(count(), before) << "one player's game";
    }
}

TEST(HallOfFame, ReadsItsDocumentIntoItselfAlone) {
    test::CSavingApp app;
    CHOFData other;
    // Load takes a text whose root is <hall_of_fame> itself, without the <global_data> of the save
    // file. The checks on HallOfFame() below show that the entries went into the object it was
    // called on.
    ASSERT_TRUE(
        other.Load("<hall_of_fame><record category='0' value='7' name='n' date='d'/>"
                   "<time challenge='NEI_R_2' time='61' name='n' date='d'/></hall_of_fame>"));
    EXPECT_EQ(other.GetRecordCount(0), 1u);
    EXPECT_EQ(other.GetTimeCount("NEI_R_2"), 1u);
    EXPECT_EQ(HallOfFame().GetRecordCount(0), 0u);
    EXPECT_EQ(HallOfFame().GetTimeCount("NEI_R_2"), 0u);
}

}  // namespace
}  // namespace zb_skateboarding
