// The real executable, started as a user starts it.

#include <fcntl.h>
#include <gmock/gmock.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <regex>
#include <set>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "game/app/single_instance.h"
#include "game/app/skateboarding_app.h"
#include "game/base/data/save_document.h"
#include "game/base/options/levels.h"
#include "game/save/storage/crc32.h"
#include "game/save/storage/user_data_folder.h"
#include "platform/os/file.h"
#include "platform/os/file_system.h"
#include "platform/os/user_folders.h"
#include "tests/platform/os/minidump_reader.h"
#include "tests/support/game/bare_app.h"
#include "tests/support/platform/sandbox.h"

namespace zb_skateboarding {
namespace {

namespace fs = std::filesystem;
using test::ReadFile;
using testing::HasSubstr;
using testing::Not;

/// Its exit code, or -1 when a signal ended it. The command finds the game as "$GAME".
int RunShell(const std::string& command) {
    // The overwrite flag replaces a value left by an earlier call. The variable stays set in the
    // test process, so scripts that a command starts in turn, such as play.sh under the virtual
    // display, inherit it too.
    setenv("GAME", (test::BinFolder() / "zelbrink").c_str(), 1);
    const int status = std::system(command.c_str());
    // The status is that of the shell which std::system starts. A command that replaces the shell
    // by `exec` hands on the game's own end, so a signal gives -1. Where a shell waits for the
    // game instead, it turns the signal into an ordinary exit code of 128 plus its number, such as
    // 139 for SIGSEGV.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

/// The exit code of `script`, run with `arguments` on a virtual display, or -1 when it didn't finish. The display's
/// own runner may fail to clean up after it, whatever the script did, so the script's code is what counts.
int RunOnVirtualDisplay(const std::string& script, const std::string& arguments = "",
                        const std::string& serverOptions = "") {
    // A code left by an earlier run would otherwise be read as this run's when the display fails
    // before the script ends. Removing a file that isn't there is no error.
    fs::remove("status.txt");
    // The single quotes leave `$@` and `$?` to the inner shell. The lone `sh` after them becomes
    // its $0, so that `arguments` start at $1: with start.sh and /TIMEDEMO the inner shell runs
    // `sh start.sh "/TIMEDEMO"` and then writes the code. `serverOptions` goes in as it is, so a
    // value with spaces must bring its own quotes.
    RunShell("xvfb-run --auto-servernum " + serverOptions + " sh -c 'sh " + script +
             " \"$@\"; echo $? >status.txt' sh " + arguments);
    const std::string status = fs::exists("status.txt") ? ReadFile("status.txt") : "";
    // The file holds a number and a newline, such as "1\n"; std::stoi stops at the newline.
    return status.empty() ? -1 : std::stoi(status);
}

// `exec` puts the game in the shell's place, so a signal that ends it comes out as -1. `switches`
// is pasted in unquoted and may hold several, parted by spaces. errors.txt starts empty at each
// run, so what is read afterwards is from the last run alone. There is no time limit here: a test
// whose game might hang runs it through `timeout` instead.
int RunGame(const std::string& switches) {
    return RunShell("exec \"$GAME\" /WINDOWED " + switches + " 2>errors.txt");
}

/// What the game wrote to stderr, and the crash reports that it leaves beside itself.
std::string GetGameOutput() {
    std::string output = ReadFile("errors.txt");
    // The report lies beside the built executable, not in the test's working folder, and nothing
    // here clears it, so the text may also hold reports of other runs. The crash tests start a
    // link of their own and read the report in their own folder.
    if (const fs::path reports = test::BinFolder() / "errorlog.txt"; fs::exists(reports))
        output += "\nCrash reports:\n" + ReadFile(reports);
    return output;
}

// Worked out from HOME at each call, so HOME must be set. Several tests remove this folder whole
// or put a file in its place, so it must lie in a home made for the test.
fs::path GetSaveFolder() {
    return fs::path(std::getenv("HOME")) / "Documents" / kCompanyFolder / kProductFolder;
}

/// Takes the one event log out of the user's folder, and answers it without its times.
std::string TakeEventLog() {
    // The first file that ends in .log is taken, in whatever order the folder lists them, so at
    // most one should be there. The function returns right after the removal and doesn't step the
    // iterator over a changed folder. A save folder that doesn't exist makes the iterator throw.
    for (const fs::directory_entry& entry : fs::directory_iterator(GetSaveFolder())) {
        const fs::path& file = entry.path();
        if (file.extension() != ".log") continue;
        const std::string log = ReadFile(file);
        fs::remove(file);
        // Two runs of the same play differ in their times, so these must go before the logs can be
        // compared. A line "12.5: START" becomes "START". The pattern needs the newline before the
        // number, so the first line of the file is left as it is.
        return std::regex_replace(log, std::regex("\n[0-9.]+: "), "\n");
    }
    // No log gives an empty text, which fails a caller that looks for an event in it.
    return {};
}

/// What the smoke test logs on its way from the main menu into a level with the first tour's skater.
std::string SmokeWalkInto(std::string_view level) {
    // Callers compare the whole file with this text, so a single extra line in the log, such as a
    // "Problem:", fails them. The space between the full stop and the newline after the level is
    // part of what the game writes.
    return "Smoke test started.\nSelecting skater quim.xml.\nSelecting level " + std::string(level) +
           ". \nSmoke test succeeded!\n";
}

// The log is compared whole, so an error line between start and verdict fails the test even when
// the game ends with 0. With /NOMENUS the log has no lines about choosing a skater or a level.
TEST(Executable, FindsEveryAssetOfTheDefaultLevel) {
    test::LinkAssets();
    EXPECT_EQ(RunGame("/SMOKETEST=0 /NOMENUS"), 0) << GetGameOutput();
    EXPECT_EQ(ReadFile("smoke.txt"), "Smoke test started.\nSmoke test succeeded!\n");
}

// Without /NOMENUS and /NOINTRO the run passes through the movies and the menus too. The number 0
// is none of those that choose a level, so the walk ends in the first one.
TEST(Executable, FindsEveryAssetOfTheMoviesTheMenusAndTheFirstLevel) {
    test::LinkAssets();
    EXPECT_EQ(RunGame("/SMOKETEST=0"), 0) << GetGameOutput();
    EXPECT_EQ(ReadFile("smoke.txt"), SmokeWalkInto(GetLevelName(0)));
}

TEST(Executable, ASmokeTestNamesAMissingAssetAndFails) {
    // A copy of the test's own, since a file is taken out of it and the built assets must stay
    // whole for the other tests.
    fs::copy(test::BinFolder() / "assets", "assets", fs::copy_options::recursive);
    fs::remove("assets/Sfx/bail.wav");
    EXPECT_EQ(RunGame("/SMOKETEST=0 /NOINTRO"), 1);
    const std::string log = ReadFile("smoke.txt");
    // The error must stand directly before the fatal one, so the missing file is the last thing
    // logged before the game gives up.
    EXPECT_THAT(log, HasSubstr("Error: missing asset: assets/Sfx/bail.wav.\nFatalError: "));
    EXPECT_THAT(log, testing::EndsWith("\nSmoke test failed!\n"));
    // The address sanitizer ends a program with 1 by default as well, so the exit code alone can't
    // tell an orderly failure from a memory error.
    EXPECT_THAT(ReadFile("errors.txt"), Not(HasSubstr("Sanitizer")));
}

TEST(Executable, ASmokeTestThatCannotWriteItsLogSaysWhyAndFails) {
    test::LinkAssets();
    // The superuser, whom tests run as, would write into the locked folder all the same.
    const std::string boundByFileModes = geteuid() == 0 ? "setpriv --bounding-set -dac_override,-dac_read_search " : "";
    // `make` puts the obstacle in place from the test's folder. `folder` is where the game is then
    // started, and `why` is the reason that its message must give.
    const struct {
        const char* what;
        std::function<void()> make;
        const char* folder;
        const char* why;
    } kLogs[] = {
        {"a FIFO", [] { mkfifo("smoke.txt", 0600); }, ".", "not a regular file"},
        {"a folder it may not write",
         [] {
             // The order matters: the link to the assets must be made while the folder can still
             // be written. Its target is absolute, since a relative one would be looked up from
             // inside "locked". Read and execute rights remain, so the game can enter the folder
             // and load its data, and fails just at the log.
             fs::create_directory("locked");
             fs::create_directory_symlink(fs::absolute("assets"), "locked/assets");
             fs::permissions("locked", fs::perms::owner_read | fs::perms::owner_exec);
         },
         "locked", "Permission denied"},
        {"a full disk", [] { fs::create_symlink("/dev/full", "smoke.txt"); }, ".", "No space left on device"},
    };
    // The game is started after a `cd`, and $OLDPWD leads back to the test's folder, so its stderr
    // lands in the same errors.txt for each row, even from the folder that can't be written. For
    // "." the two are the same folder.
    for (const auto& [what, make, folder, why] : kLogs) {
        SCOPED_TRACE(what);
        // Clears the previous row's obstacle. For a symbolic link this removes the link and not
        // what it points to.
        fs::remove("smoke.txt");
        make();
        // The game used to play on until it was killed.
        EXPECT_EQ(RunShell(std::string("cd ") + folder + " && timeout -s KILL 60 " + boundByFileModes +
                           "\"$GAME\" /WINDOWED /SMOKETEST=0 /NOMENUS 2>\"$OLDPWD/errors.txt\""),
                  1)
            << GetGameOutput();
        EXPECT_THAT(ReadFile("errors.txt"), HasSubstr("Cannot write smoke.txt: " + std::string(why) + ".\n"));
    }
    // A user bound by file modes can't delete what lies in a folder without write permission, so
    // the rights must come back before the test's folder is cleared away.
    fs::permissions("locked", fs::perms::owner_all);
    EXPECT_FALSE(fs::exists("locked/smoke.txt"));
}

// LinkAssets is not called here, unlike in the tests around it, so loose files don't make up for
// something that the pack lacks. The number 6 chooses the first level, index 0.
TEST(Executable, WalksIntoALevelWithAllItsDataInThePack) {
    test::PackAssets();
    EXPECT_EQ(RunGame("/SMOKETEST=6"), 0) << GetGameOutput();
    EXPECT_EQ(ReadFile("smoke.txt"), SmokeWalkInto(GetLevelName(0)));
}

// `number` is the value of the switch, `level` the index for GetLevelName that it should lead to,
// and `name` the end of the test's name, which GoogleTest wants unique and made of letters, digits
// and underscores.
struct SmokeTestCase {
    int32_t number;
    int32_t level;
    std::string_view name;
};

// GoogleTest finds this through the type's namespace, so it must stay beside SmokeTestCase.
// Without it a failure would show the case as raw bytes.
void PrintTo(const SmokeTestCase& test, std::ostream* out) {
    *out << test.number;
}

/// Numbers 6 to 11 choose a level; any other goes to the first, and a negative one also says that it is done.
const SmokeTestCase kSmokeTests[] = {{6, 0, "Six"},  {7, 1, "Seven"},   {8, 2, "Eight"}, {9, 3, "Nine"},
                                     {10, 4, "Ten"}, {11, 5, "Eleven"}, {3, 0, "Three"}, {-1, 0, "MinusOne"}};

class SmokeTestWalk : public testing::TestWithParam<SmokeTestCase> {};

TEST_P(SmokeTestWalk, GoesThroughTheMenusIntoItsLevelAndPlays) {
    test::LinkAssets();
    const SmokeTestCase& smoke = GetParam();
    EXPECT_EQ(RunGame("/SMOKETEST=" + std::to_string(smoke.number)), 0) << GetGameOutput();
    // A negative number adds one line after the verdict. For -1 the log is the walk into level 0
    // followed by "Smoke test done!", while for 11 it is the walk into level 5 and nothing more.
    EXPECT_EQ(ReadFile("smoke.txt"),
              SmokeWalkInto(GetLevelName(smoke.level)) + (smoke.number < 0 ? "Smoke test done!\n" : ""));
}

// The generator gives readable names that can be picked with a filter, such as
// Executable/SmokeTestWalk.GoesThroughTheMenusIntoItsLevelAndPlays/MinusOne. A bare "-1" would not
// do, since a minus sign is not allowed in a test's name.
INSTANTIATE_TEST_SUITE_P(Executable, SmokeTestWalk, testing::ValuesIn(kSmokeTests),
                         [](const testing::TestParamInfo<SmokeTestCase>& info) {
                             return std::string(info.param.name);
                         });

/// A save file as the game writes it: padded to its size and checksummed, whatever the text says.
void PlantSaveFile(const std::string& name, std::string_view text) {
    std::vector<uint8_t> image(text.begin(), text.end());
    // Fills up with zero bytes. A text longer than kSaveDocumentSize would be cut here.
    image.resize(kSaveDocumentSize);
    // Taken over the padded image, before the checksum itself is added. With a checksum that fits,
    // the file passes as undamaged and the game gets as far as its text, which is what the rows
    // with a broken text are about.
    const uint32_t checksum = ormo::Crc32().Update(image);
    // The lowest byte goes first: 0x11223344 is written as 44 33 22 11. The file ends up four
    // bytes longer than kSaveDocumentSize.
    for (int byte = 0; byte < 4; ++byte) image.push_back(static_cast<uint8_t>(checksum >> (8 * byte)));
    fs::create_directories(GetSaveFolder());
    test::WriteFile(GetSaveFolder() / name, image);
}

TEST(Executable, ASmokeTestLogsWhatGoesWrongWithTheSavesAndGoesOn) {
    // `cause` runs once the save folder has been made anew and empty. A row that leaves out `told`
    // asks for no more than the general start of the message, which is checked for the rest as
    // well.
    struct Trouble {
        const char* what;
        std::function<void()> cause;
        const char* switches;
        const char* told = "Saved games: The ";
    };
    // The root element is never closed, so the text can't be parsed although the checksum around
    // it holds.
    const auto brokenText = [] { PlantSaveFile("global", "<global_data><record/>"); };
    const Trouble kTroubles[] = {
        {"a global file whose text is broken", brokenText, "/SMOKETEST=0 /NOMENUS"},
        {"a global file whose text is broken", brokenText, "/SMOKETEST=6"},
        {"a damaged global file", [] { test::WriteFile(GetSaveFolder() / "global", "rubbish"); }, "/SMOKETEST=6"},
        // Stands for a full disk or a read-only folder, which the superuser would write into all the same.
        {"a file where the save folder should be",
         [] {
             // fs::remove takes away a folder only when it is empty, which the loop has just seen
             // to.
             fs::remove(GetSaveFolder());
             test::WriteFile(GetSaveFolder(), "in the way");
         },
         "/SMOKETEST=0 /NOMENUS"},
        // Opened as a file, either would wait for a writer for ever.
        {"a FIFO in place of the global file", [] { mkfifo((GetSaveFolder() / "global").c_str(), 0600); },
         "/SMOKETEST=6", "\"global\" could not be read: not a regular file."},
        {"a FIFO in place of a tour's file", [] { mkfifo((GetSaveFolder() / "x.skt").c_str(), 0600); }, "/SMOKETEST=6",
         "\"x.skt\" could not be read: not a regular file."},
        {"a folder in place of the global file", [] { fs::create_directory(GetSaveFolder() / "global"); },
         "/SMOKETEST=6", "\"global\" could not be read: not a regular file."},
    };
    test::LinkAssets();
    for (const auto& [what, cause, switches, told] : kTroubles) {
        SCOPED_TRACE(std::string(what) + ", " + switches);
        // The previous row may have left a file, a FIFO or a folder under these names. remove_all
        // copes with each of them, and create_directories then starts the row from an empty save
        // folder.
        fs::remove_all(GetSaveFolder());
        fs::remove("smoke.txt");
        fs::create_directories(GetSaveFolder());
        cause();
        // Nobody answers a question here, so waiting on one would never end.
        ASSERT_EQ(RunShell("timeout -s KILL 120 \"$GAME\" /WINDOWED " + std::string(switches) + " 2>errors.txt"), 0)
            << GetGameOutput();
        // The verdict must still be a success: trouble with the saves is logged as a "Problem:"
        // and told on stderr, but doesn't end the run or change its exit code of 0.
        const std::string log = ReadFile("smoke.txt");
        EXPECT_THAT(log, testing::StartsWith("Smoke test started.\n"));
        EXPECT_THAT(log, testing::EndsWith("Smoke test succeeded!\n"));
        EXPECT_THAT(log, HasSubstr("Problem: Saved games: The "));
        EXPECT_THAT(log, HasSubstr(told));
        EXPECT_THAT(ReadFile("errors.txt"), HasSubstr("Saved games: The "));
    }
}

TEST(Executable, AFileWhereTheSaveFolderShouldBeIsKeptAndTheEventLogSaysWhyItIsNotWritten) {
    test::LinkAssets();
    // The folder above goes too, so nothing is left of a save folder that an earlier start may
    // have made.
    fs::remove_all(GetSaveFolder().parent_path());
    test::WriteFile(GetSaveFolder(), "the player's own notes");
    ASSERT_EQ(RunShell("timeout -s KILL 120 \"$GAME\" /WINDOWED /SMOKETEST=0 /NOMENUS /EVENTLOG 2>errors.txt"), 0)
        << GetGameOutput();
    EXPECT_EQ(ReadFile(GetSaveFolder()), "the player's own notes");
    // Begins in the middle of the quoted path: the product folder is its last part, so the closing
    // quote follows directly. The home folder before it differs from run to run and is left out.
    const std::string why = std::string(kProductFolder) + "\" is a file, not a folder";
    EXPECT_THAT(ReadFile("errors.txt"), HasSubstr("The event log cannot be written: \""));
    EXPECT_THAT(ReadFile("errors.txt"), HasSubstr(why));
    EXPECT_THAT(ReadFile("smoke.txt"), HasSubstr("Problem: The event log cannot be written: "));
    // The file in the way stops the saves as well as the event log, and both must be told. The
    // player's file was checked above to be untouched by either attempt.
    EXPECT_THAT(ReadFile("smoke.txt"), HasSubstr("could not be saved: \""));
    fs::remove(GetSaveFolder());
}

TEST(Executable, TheTimeDemoReportsItsFrames) {
    test::LinkAssets();
    EXPECT_EQ(RunGame("/TIMEDEMO"), 0) << GetGameOutput();
    const std::string report = ReadFile("timedemo.txt");
    // An assertion that ends the test, since std::stod throws on a text without a number. It reads
    // just the number at the start of the report and ignores the rest.
    ASSERT_EQ(std::ranges::count(report, '\n'), 99);
    EXPECT_GT(std::stod(report), 0);
}

TEST(Executable, ATimeDemoThatCannotWriteItsReportSaysWhyAndEndsWithOne) {
    test::LinkAssets();
    // A folder of that name can't be opened for writing by any user, the superuser included, so no
    // file rights are needed to bring about the failure.
    fs::create_directory("timedemo.txt");
    EXPECT_EQ(RunGame("/TIMEDEMO"), 1);
    // The reason is the system's wording, so the pattern asks only that there is one between the
    // colon and the full stop.
    EXPECT_THAT(ReadFile("errors.txt"), testing::ContainsRegex("Cannot write timedemo.txt: .+\\.\n"));
}

TEST(Executable, NamesAMissingFileAndExitsWithOne) {
    fs::copy(test::BinFolder() / "assets", "assets", fs::copy_options::recursive);
    for (const fs::path file : {"fonts/fonts.osf", "physics.xml", "worlds/plywood/plywood.osf", "c0.xml"}) {
        SCOPED_TRACE(file);
        // Moved out of the assets and put back at the end of the pass, so that exactly one file is
        // missing each time. The checks between are EXPECTs, which let the pass go on to the move
        // back even when they fail. An ASSERT here would leave the file hidden.
        fs::rename("assets" / file, "hidden");
        EXPECT_EQ(RunGame("/TIMEDEMO"), 1);
        // The message is searched for the last part of the path alone: for "fonts/fonts.osf" it
        // must hold "fonts.osf".
        EXPECT_THAT(ReadFile("errors.txt"), HasSubstr(file.filename()));
        EXPECT_THAT(ReadFile("errors.txt"), Not(HasSubstr("Sanitizer")));
        fs::rename("hidden", "assets" / file);
    }
}

TEST(Executable, ANameThatOneDataFileLacksOrNamesInVainEndsTheStartWithTheFileNamed) {
    // One wrong change of each kind of cross-reference: the file, what is taken out or renamed, and the words that
    // must name the file and what is missing.
    const struct {
        const char* kind;
        // Relative to the assets folder.
        fs::path file;
        // A std::regex in its default ECMAScript grammar, so an unescaped dot stands for any
        // character. Only the first match is replaced, so a pattern must meet the place it means
        // before any other.
        const char* pattern;
        // A format string in which $1 is the pattern's first group. For the held trick the group
        // holds `anim="SKATER_MELON" points="350"`, so a replacement of "$1" drops the bonus and
        // keeps the rest. A digit straight after $1 would be read as part of the group's number.
        const char* replacement;
        // Must stand in stderr word for word. Some rows stop early or begin in the middle of the
        // message, which leaves the rest of it free.
        const char* words;
        const char* switches = "/SMOKETEST=0";  // a level's own change is seen as the smoke test enters that level
    } kChanges[] = {
        {"a trick without its points", "points.xml", R"(<score anim="SKATER_KICK_FLIP"[^>]*>)", "",
         R"(points.xml error: the trick "Kickflip" (SKATER_KICK_FLIP) has no "score" element)"},
        {"a held trick without its bonus", "points.xml", R"((anim="SKATER_MELON" points="350") bonus="300")", "$1",
         R"(points.xml error: the trick "Melon" (SKATER_MELON) has no "bonus" in its "score" element, which the score pays.)"},
        {"a control set without a binding that the others have", "c3.xml",
         R"(<action name="ACTION_SKATER_STATE_SPIN_LEFT_AIR"[^>]*>)", "",
         R"(c3.xml error: the control set binds no "ACTION_SKATER_STATE_SPIN_LEFT_AIR", which c0.xml binds)"},
        {"a menu row whose element the layout lacks", "menus/displayOptions/displayOptions.osf",
         R"(name="ShadowsSpinner")", R"(name="ShadowSpinner")",
         R"(displayOptions.osf error: the layout has no element "ShadowsSpinner", which the menu "DisplayOptionsMenu")"},
        {"a pause button that the layout lacks", "menus/Pause/pause.osf", R"(name="ViewTricksButton")",
         R"(name="TricksButton")", R"(pause.osf error: the layout has no element "ViewTricksButton")"},
        {"a challenge without its text", "challenges.xml", R"(<challenge name="NEI_R_1"[^>]*>)", "",
         R"(challenges.xml error: the challenge "NEI_R_1", which a tour lists, has no text here.)"},
        {"a text that names an unknown action", "challenges.xml", "ACTION_SKATER_STATE_SPINE_TRANSFER",
         "ACTION_SKATER_STATE_SPINE_HOP", R"(a text names the action "ACTION_SKATER_STATE_SPINE_HOP")"},
        {"a pickup line of no challenge", "pickups.xml", R"(challenge="NEI_R_2")", R"(challenge="NEI_R_9")",
         R"(pickups.xml error: the challenge "NEI_R_9" is listed by no tour.)"},
        {"an unlock that asks for no challenge", "variables.xml", R"(if="NEI_B_1")", R"(if="NEI_B_9")",
         R"(variables.xml error: the unlock "boardwalk" asks for the challenge "NEI_B_9", which no tour lists.)"},
        {"an unlock of no level", "variables.xml", R"(unlock name="castle")", R"(unlock name="keep")",
         R"(variables.xml error: the unlock "keep" is of a level that the game doesn't have.)"},
        {"a key of no name", "c0.xml", R"(keys="C,)", R"(keys="CQ,)", "c0.xml error: CQ event not found in map."},
        {"an info spot without its text", "worlds/neighborhood/neighborhood.osf",
         R"((var5Value" type="string" value=")NEI_INFO_TOUR")", R"($1NEI_INFO_TOURS")",
         R"(its object "infospot_NEI_INFO_TOUR" shows the text "NEI_INFO_TOURS", which challenges.xml lacks.)"},
        {"a challenge giver of no challenge", "worlds/neighborhood/neighborhood.osf",
         R"((var6Value" type="string" value=")NEI_R_1")", R"($1NEI_R_9")",
         R"(gives the challenge "NEI_R_9", which challenges.xml lacks.)"},
        {"a song whose file isn't there", "variables.xml", R"(Music/curb_wax")", R"(Music/curb_wane")",
         R"(variables.xml error: element "track" names the song "assets/Music/curb_wane.mp3", which isn't there.)"},
        {"a song locked by no unlock", "variables.xml", R"(lockedName="song1")", R"(lockedName="song9")",
         R"(variables.xml error: the unlock "song1" is of a song that no track is locked by.)"},
        {"a trick without its animation", "models/default.xml", R"(<anim value="ANIMATION_KICK_FLIP"[^>]*>)", "",
         R"(default.xml error: the trick "Kickflip" has no animation "ANIMATION_KICK_FLIP" here.)"},
        {"a goodie without its texts", "goodies.xml", R"(name="UNLOCKABLE7")", R"(name="UNLOCKABLE77")",
         R"(goodies.xml error: the goodie "UNLOCKABLE7" has no "variable" element)"},
        {"a skater's part whose file isn't there", "models/quim.xml", "helmet_cap.dff", "helmet_cop.dff",
         R"(quim.xml error: the item "CAP" names the file)"},
        {"a part locked by no unlock", "models/quim.xml", R"(lock="fineply")", R"(lock="fineplx")",
         R"(quim.xml error: the item "DR. FINEPLY" is locked by "fineplx", which no unlock of variables.xml names.)"},
        {"a sound that the game plays and the sounds lack", "sounds.xml", R"(name="TIMER_TICK")",
         R"(name="TIMER_TOCK")",
         R"(sounds.xml error: the game plays the sound "TIMER_TICK", which no "event" element defines.)"},
        {"a menu sound that the menus play and the sounds lack", "menu_sounds.xml", R"(<menu name="MENU_BACK1")",
         R"(<menu name="MENU_BACK2")",
         R"(menu_sounds.xml error: the game plays the sound "MENU_BACK1", which no "menu" element defines.)"},
        {"a material that the game grinds on and the sounds lack", "sounds.xml", R"(material name="metalRail")",
         R"(material name="metal_rail")",
         R"(sounds.xml error: the game grinds on the material "metalRail", which no "material" element defines.)"},
        {"a sound whose file isn't there", "sounds.xml", R"(sound="bail")", R"(sound="bale")",
         R"(sounds.xml error: the sound "BAIL" names the file "assets/Sfx/bale", which isn't there.)"},
        {"an event stream that names a class of no name", "models/blink.evt", R"(<eventClass value="13"/>)",
         R"(<eventClass value="CLASS_BLINKS"/>)",
         R"(blink.evt error: an event names the class "CLASS_BLINKS", which neither the stream nor the engine defines.)"},
        {"an effect whose emitter isn't there", "particles.xml", "burst.dff", "bursts.dff",
         R"(particles.xml error: the effect "BURST" names the file "assets/worlds/common/bursts.dff", which isn't there.)"},
        {"an effect that the game starts and the effects lack", "particles.xml", R"(name="LANDING_DUST")",
         R"(name="LANDING_DIRT")",
         R"(particles.xml error: the game starts the effect "LANDING_DUST", which no "event" element defines.)"},
        {"an emitter of a level whose file isn't there", "worlds/plywood/plywood.osf", R"("sparkles.dff")",
         R"("sparkle.dff")",
         R"(plywood.osf error: the object "emitter_teleport_01" names the file "assets/worlds/common/sparkle.dff", which isn't there.)",
         "/SMOKETEST=11"},
        {"a level's ambient sound whose file isn't there", "worlds/neighborhood/neighborhood.xml",
         R"(file="ambient_neighborhood")", R"(file="ambient_neighbourhood")",
         R"(neighborhood.xml error: element "ambient_sound" names the file "assets/Sfx/ambient_neighbourhood", which isn't there.)"},
        {"a talkie whose clip isn't there", "skater_dialog.xml", R"(id="cheer1")", R"(id="cheer9")",
         R"(skater_dialog.xml error: a line names the file "assets/Talkies/vosker_cheer9.mp3", which isn't there.)"},
        {"a talkie's mouth stream that names a class of no name", "Talkies/vosker_cheer1.evt",
         R"(<eventClass value="CLASS_EXPRESSION"/>)", R"(<eventClass value="CLASS_MOUTHS"/>)",
         R"(vosker_cheer1.evt error: an event names the class "CLASS_MOUTHS", which neither the stream nor the engine)"},
        {"a face's stream that sends an event to an object", "models/blink.evt", "<event>",
         R"(<event><sendToObject value="eyes"/>)",
         R"(blink.evt error: an event is sent to the object "eyes", but a face plays the stream with no scene objects)"},
        {"a talkie's mouth stream that sends an event to an object", "Talkies/vosker_cheer1.evt", "<event>",
         R"(<event><sendToObject value="mouth"/>)",
         R"(vosker_cheer1.evt error: an event is sent to the object "mouth", but a face plays the stream)"},
        {"an animation whose file isn't there", "models/default.xml", "idle_stretch_n.anm", "idle_strech_n.anm",
         R"(default.xml error: the animation "ANIMATION_IDLE_STRETCH" names the file "assets/models/anims/idle_strech_n.anm")"},
        {"a page of a texture animation that isn't there", "menus/Toolkit/btn_cancel_PC.txa", "m_btn_cancel_PC.png",
         "m_btn_cancl_PC.png", R"(btn_cancel_PC.txa error: the page "m_btn_cancl_PC.png" doesn't load.)"},
        {"a level whose scene isn't there", "worlds/neighborhood/neighborhood.xml", R"(name="neighborhood.osf")",
         R"(name="neighbourhood.osf")",
         R"(neighborhood.xml error: element "world_object" names the scene "assets/worlds/neighborhood/neighbourhood.osf")"},
        {"a scene whose world isn't there", "worlds/neighborhood/neighborhood.osf", R"("neighborhood.bsp")",
         R"("neighborhoods.bsp")", R"(neighborhood.osf error: ERROR: Unable to load world from 'neighborhoods.bsp')"},
        {"a character's model that isn't there", "worlds/neighborhood/neighborhood.osf", R"("coach.dff")",
         R"("coaches.dff")",
         R"(neighborhood.osf error: the object "npc_NEI_R_3" names the file "assets/models/NPC/coaches.dff")"},
    };
    // Each change is tried by a user of its own, in a folder of its own whose data are links to the built files but
    // for the changed file, a few at a time: one after another they would take minutes.
    const fs::path game = test::BinFolder() / "zelbrink";
    // Absolute, because it becomes the target of links that lie in other folders at different
    // depths.
    const fs::path assets = fs::absolute(test::BinFolder() / "assets");
    // Runs on several threads at once. It doesn't use RunGame, which calls setenv and works in the
    // process's one current folder; the folder and the environment go into each command instead. A
    // failed ASSERT returns from this lambda alone, so the other changes are still tried.
    // SCOPED_TRACE holds for its own thread, so each failure is shown with the right kind.
    const auto tryChange = [&](size_t index) {
        const auto& change = kChanges[index];
        SCOPED_TRACE(change.kind);
        const fs::path folder = fs::absolute("change" + std::to_string(index));
        fs::create_directories(folder / "home");
        fs::create_directories(folder / "run");
        fs::create_directories(folder / "assets");
        // The iterator gives a folder before what lies in it, so the folder that a link goes into
        // has already been made.
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(assets)) {
            const fs::path to = folder / "assets" / entry.path().lexically_relative(assets);
            // create_directories returns a bool and create_symlink returns nothing. The comma
            // expression gives the second branch a bool as well, which the conditional operator
            // needs.
            entry.is_directory() ? fs::create_directories(to) : (fs::create_symlink(entry.path(), to), true);
        }
        const fs::path file = folder / "assets" / change.file;
        const std::string kept = ReadFile(file);
        const std::string changed = std::regex_replace(kept, std::regex(change.pattern), change.replacement,
                                                       std::regex_constants::format_first_only);
        // Catches a row that has gone stale: when the data no longer hold what the pattern looks
        // for, the text comes back unchanged and the game would start as usual, with nothing
        // tried.
        ASSERT_NE(changed, kept);
        fs::remove(file);  // a link to the built file, which must stay as it is
        test::WriteFile(file, changed);
        // A home and a runtime folder for each game keep the saves apart and keep games that run
        // at the same time from taking one another for a first instance. The single quotes allow
        // spaces in the paths, but not a single quote.
        const std::string command = "cd '" + folder.string() +
                                    "' && HOME=\"$PWD/home\" XDG_RUNTIME_DIR=\"$PWD/run\" exec '" + game.string() +
                                    "' /WINDOWED " + change.switches + " 2>errors.txt";
        const int status = std::system(command.c_str());
        const std::string errors = ReadFile(folder / "errors.txt");
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << errors;
        EXPECT_THAT(errors, HasSubstr(change.words));
        EXPECT_THAT(errors, Not(HasSubstr("Sanitizer")));
        // Deletes the links, not the built files behind them.
        fs::remove_all(folder);
    };
    // Each thread draws its next index from here, and the atomic increment hands out an index just
    // once. A thread that draws one past the last row stops.
    std::atomic<size_t> next = 0;
    // hardware_concurrency may answer 0 when it doesn't know, which the lower bound turns into one
    // thread. A machine with 16 cores still gets four.
    std::vector<std::jthread> users(std::clamp(std::thread::hardware_concurrency(), 1u, 4u));
    // The threads are joined when the vector is destroyed at the end of the test. It is declared
    // after `next`, `tryChange` and the table, which the threads use by reference, so it goes
    // first and these outlive them.
    for (std::jthread& user : users)
        user = std::jthread([&] {
            for (size_t index; (index = next++) < std::size(kChanges);) tryChange(index);
        });
}

TEST(Executable, AFifoOrAFolderInPlaceOfADataFileIsNamedAndEndsTheGameWithOne) {
    fs::copy(test::BinFolder() / "assets", "assets", fs::copy_options::recursive);
    const fs::path file = "assets/physics.xml";
    // Each of these needs the name to be free, since neither mkfifo nor create_directory replaces
    // a file. The loop clears it first.
    const std::pair<const char*, std::function<void()>> kObstacles[] = {
        {"a FIFO", [&] { mkfifo(file.c_str(), 0600); }},
        {"a folder", [&] { fs::create_directory(file); }},
    };
    for (const auto& [what, make] : kObstacles) {
        SCOPED_TRACE(what);
        // On the first pass this removes the copied data file, on the second the FIFO.
        fs::remove_all(file);
        make();
        // Opened as a file, the FIFO would wait for a writer for ever.
        EXPECT_EQ(RunShell("timeout -s KILL 120 \"$GAME\" /WINDOWED /TIMEDEMO 2>errors.txt"), 1) << GetGameOutput();
        EXPECT_THAT(ReadFile("errors.txt"), HasSubstr(file.filename()));
    }
}

TEST(Executable, ADamagedMenuButtonIsNamedAndEndsTheGameWithOne) {
    fs::copy(test::BinFolder() / "assets", "assets", fs::copy_options::recursive);
    // Each damage is handed a whole file, which the loop restores after every run.
    const std::pair<const char*, std::function<void(const fs::path&)>> kDamages[] = {
        {"cut short",
         [](const fs::path& file) { test::WriteFile(file, ReadFile(file).substr(0, fs::file_size(file) / 2)); }},
        {"emptied", [](const fs::path& file) { test::WriteFile(file, ""); }},
        {"a folder in its place",
         [](const fs::path& file) {
             fs::remove(file);
             fs::create_directory(file);
         }},
    };
    // The first names the second as one of its pages, so both the description of the animation and
    // its picture are tried.
    for (const fs::path file : {"assets/menus/Toolkit/btn_cancel_PC.txa", "assets/menus/Toolkit/m_btn_cancel_PC.png"}) {
        // Kept outside the assets under the file's own extension, as "kept.txa" and "kept.png".
        const fs::path kept = "kept" + file.extension().string();
        fs::copy_file(file, kept);
        for (const auto& [what, damage] : kDamages) {
            SCOPED_TRACE(file.string() + " " + what);
            damage(file);
            // Past the fatal error the shutdown must not touch what the screen never made.
            EXPECT_EQ(RunShell("timeout -s KILL 120 \"$GAME\" /WINDOWED /SMOKETEST=0 2>errors.txt"), 1)
                << GetGameOutput();
            EXPECT_THAT(ReadFile("errors.txt"), HasSubstr(file.filename()));
            EXPECT_THAT(ReadFile("smoke.txt"), HasSubstr(file.filename()));
            EXPECT_THAT(ReadFile("smoke.txt"), HasSubstr("Smoke test failed!"));
            // The damage may have left a folder, which remove_all takes too. The name must be free
            // before the copy, since copy_file throws when its target exists.
            fs::remove_all(file);
            fs::copy_file(kept, file);
        }
        fs::remove(kept);
    }
}

/// How often `part` stands in `text`.
size_t CountOccurrences(std::string_view text, std::string_view part) {
    // The search goes on behind each match, so overlapping ones count once: "aa" stands once in
    // "aaa". `part` must not be empty, since the search would then find the same place for ever.
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string_view::npos; at = text.find(part, at + part.size())) ++count;
    return count;
}

TEST(Executable, NamesEachDamagedDataFileOnceAndPlaysOnWithWhatThereIs) {
    fs::copy(test::BinFolder() / "assets", "assets", fs::copy_options::recursive);
    // A movie, a song and a texture that the smoke test meets on its way into the first level. A sound that the game
    // can't do without is fatal when it doesn't load at all, so it is only cut.
    const fs::path kFiles[] = {"assets/movie/vexor.da2", "assets/Music/checkerboard_sunday.mp3",
                               "assets/worlds/neighborhood/textures/level_bricks.png"};
    const fs::path kSound = "assets/Sfx/bail.wav";
    // The text is read in full before the file is written, so the file can be its own source. For
    // an odd size the half is rounded down.
    const auto cut = [](const fs::path& file) {
        test::WriteFile(file, ReadFile(file).substr(0, fs::file_size(file) / 2));
    };
    // An entry of `told` belongs to the file at the same index in kFiles, so the two must keep
    // their order and length. In the rows, {3, "..."} is the vector's count and value, since 3 is
    // no string: it gives three equal entries.
    const struct {
        const char* what;
        std::function<void(const fs::path&)> damage;
        std::vector<std::string> told;  ///< For each of kFiles.
    } kDamages[] = {
        {"cut short", cut, {"is cut short; it plays", "is cut short; it plays", "is damaged; it is left out"}},
        {"emptied", [](const fs::path& file) { test::WriteFile(file, ""); }, {3, "is empty; it is left out"}},
        {"a folder in its place",
         [](const fs::path& file) {
             fs::remove(file);
             fs::create_directory(file);
         },
         {3, "is a folder, not a file; it is left out"}},
    };
    fs::create_directory("kept");
    // Copies are taken before any damage, since later passes need the files whole again. The names
    // without their folders must differ, as the copies share one folder.
    for (const fs::path& file : kFiles) fs::copy_file(file, "kept" / file.filename());
    // Cut once and not restored, so each run below meets this sound in the same state and must
    // report it beside the three files.
    cut(kSound);
    for (const auto& [what, damage, told] : kDamages) {
        SCOPED_TRACE(what);
        for (const fs::path& file : kFiles) damage(file);
        ASSERT_EQ(RunShell("timeout -s KILL 120 \"$GAME\" /WINDOWED /SMOKETEST=0 2>errors.txt"), 0) << GetGameOutput();
        const std::string errors = ReadFile("errors.txt");
        EXPECT_THAT(ReadFile("smoke.txt"), testing::EndsWith("Smoke test succeeded!\n"));
        for (size_t index = 0; index < std::size(kFiles); ++index) {
            const std::string name = kFiles[index].filename().string();
            // The message quotes the path, so the closing quote comes between name and reason, as
            // in `vexor.da2" is cut short; it plays`.
            EXPECT_THAT(errors, HasSubstr(name + "\" " + told[index])) << name;
            EXPECT_EQ(CountOccurrences(errors, name), 1u) << name << " is named once";
        }
        EXPECT_THAT(errors, HasSubstr(kSound.filename().string() + "\" is cut short; it plays as far as it goes."));
        // remove_all, since the last kind of damage leaves folders in place of the files.
        for (const fs::path& file : kFiles) {
            fs::remove_all(file);
            fs::copy_file("kept" / file.filename(), file);
        }
    }
}

TEST(Executable, LeavesOutADamagedPackSaysSoOnceAndPlaysTheLooseFiles) {
    // Both forms of the data are laid out: the pack that is about to be damaged, and the loose
    // files that the game must fall back on.
    test::PackAssets();
    test::LinkAssets();
    const std::string pack = ReadFile(kPackFile);
    std::string unmarked = pack;
    // Writes four zero bytes over bytes 12 to 15. The length stays the same, so nothing behind the
    // header moves.
    unmarked.replace(12, 4, 4, '\0');  // one of the header's words that may never be 0
    const struct {
        const char* what;
        std::string damaged;
        const char* told;
    } kDamages[] = {
        {"cut short", pack.substr(0, pack.size() / 2), "has a damaged directory (the bytes of \""},
        {"a header word cleared", unmarked, "has a damaged header"},
    };
    for (const auto& [what, damaged, told] : kDamages) {
        SCOPED_TRACE(what);
        // Both damaged texts were made from the whole pack, so the second case doesn't build on
        // the first.
        test::WriteFile(kPackFile, damaged);
        ASSERT_EQ(RunGame("/SMOKETEST=0 /NOMENUS"), 0) << GetGameOutput();
        const std::string errors = ReadFile("errors.txt");
        EXPECT_THAT(errors, HasSubstr("The pack \"" + std::string(kPackFile) + "\" is left out, since it " + told));
        EXPECT_THAT(errors, HasSubstr("; the files under \"assets/\" are read from the disk.\n"));
        // The run reads many files that the pack would have held, but the pack may be named just
        // once.
        EXPECT_EQ(CountOccurrences(errors, kPackFile), 1u) << errors;
        EXPECT_THAT(ReadFile("smoke.txt"), testing::EndsWith("Smoke test succeeded!\n"));
        // Otherwise the next pass could find this run's success in the log.
        fs::remove("smoke.txt");
    }
}

TEST(Executable, APlayersSecondStartRaisesTheFirstSaysSoAndLeaves) {
    // The test process itself plays the first instance. The assets are not linked, as the second
    // start has to leave before it needs them.
    ASSERT_EQ(ClaimSingleInstance(), InstanceClaim::kClaimed);
    // A first that is busy takes the request later.
    EXPECT_EQ(RunGame("/NOMENUS"), 0);
    EXPECT_THAT(ReadFile("errors.txt"), HasSubstr("Another Zelbrink Skateboarding game is running, and was asked"));
    // Nobody took the request while the game ran, so it must still be waiting. Taking it here also
    // clears it away for the second half, where an old request would be answered at once.
    EXPECT_TRUE(TakeRaiseRequest());

    // A first that answers, for as long as the second may wait for it.
    std::thread first([] {
        // Twice the time that the second start waits for an answer. The limit makes the thread end
        // even when no request comes, so the join below can't hang.
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(2 * kInstanceAnswerMs);
        while (!TakeRaiseRequest() && std::chrono::steady_clock::now() < end)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    });
    EXPECT_EQ(RunGame("/NOMENUS"), 0);
    first.join();
    EXPECT_EQ(ReadFile("errors.txt"), "Another Zelbrink Skateboarding game is running, and was brought forward.\n");
}

TEST(Executable, AScriptsRunBesideAnotherGameEndsWithOneAndSaysWhy) {
    test::LinkAssets();
    ASSERT_EQ(ClaimSingleInstance(), InstanceClaim::kClaimed);
    // The message names the switch without its value, so the number is added to the command alone:
    // the game is started with /SMOKETEST=6 and must say "Cannot run /SMOKETEST=:".
    for (const std::string script : {"/SMOKETEST=", "/TIMEDEMO", "/PLAYBACK", "/RECORD"}) {
        SCOPED_TRACE(script);
        EXPECT_EQ(RunGame(script + (script.ends_with('=') ? "6" : "")), 1);
        EXPECT_THAT(ReadFile("errors.txt"),
                    HasSubstr("Cannot run " + script + ": another Zelbrink Skateboarding game is running"));
        EXPECT_FALSE(TakeRaiseRequest()) << "the player's game is left alone";
        // /RECORD must be turned away before it makes its file, which could otherwise replace an
        // earlier record.
        EXPECT_FALSE(fs::exists(kRecordFile));
    }
    EXPECT_FALSE(fs::exists("smoke.txt"));
    EXPECT_FALSE(fs::exists("timedemo.txt"));
}

TEST(Executable, ASecondInstanceStartsInPlaceOfAFirstThatQuitsMeanwhile) {
    test::LinkAssets();
    // The first quits without taking the request, and its lock goes with it.
    ASSERT_TRUE(platform::MakeFolder(platform::GetRuntimeFolder()));
    // The lock is taken directly and not through ClaimSingleInstance, so that the test can let go
    // of it while the second start waits.
    platform::CFileLock first;
    ASSERT_EQ(first.TryLock(GetInstanceLockPath()), platform::CFileLock::kAcquired);
    // A quarter of the answer time lies well inside the second start's wait: it first finds the
    // lock held and then sees it come free, without anyone having taken its request.
    std::thread quits([&first] {
        std::this_thread::sleep_for(std::chrono::milliseconds(kInstanceAnswerMs / 4));
        first.Unlock();
    });
    EXPECT_EQ(RunGame("/SMOKETEST=0 /NOMENUS"), 0);
    // The thread uses `first` by reference, so it must be done before the test ends.
    quits.join();
    EXPECT_TRUE(fs::exists("smoke.txt"));
    EXPECT_FALSE(TakeRaiseRequest()) << "the second start's own request is gone";
}

// The script waits until a window bears the title of a running level, gives it the focus, holds Up
// for a second and a half and then tries three tricks, each a jump followed by a key. `$!` is the
// game's process, so SIGTERM goes to the game itself, and the closing `wait` makes the game's exit
// code the script's. The events are then compared with those of a playback that gets no keys.
TEST(Executable, ARunPlayedInAWindowPlaysBackTheSame) {
    test::LinkAssets();
    // The title shows a frame rate once the level runs. SDL takes SIGTERM for a closed window, which is recorded too.
    test::WriteFile("play.sh", R"(
        export SDL_VIDEODRIVER=x11
        "$GAME" /WINDOWED /NOMENUS /NOINTRO /EVENTLOG /RECORD 2>errors.txt &
        window=$(timeout 200 xdotool search --sync --name 'Zelbrink.* - ')
        xdotool windowfocus --sync "$window" sleep 2 keydown Up sleep 1.5 keyup Up
        for trick in c c c; do xdotool keydown space sleep 0.4 keyup space sleep 0.1 key $trick sleep 1.2; done
        kill -TERM $!
        wait $!)");
    ASSERT_EQ(RunOnVirtualDisplay("play.sh", "", "--server-args='-screen 0 1024x768x24'"), 0) << GetGameOutput();
    const std::string recorded = TakeEventLog();
    // Shows that the keys reached the game. Without a trick in it, two logs could agree though
    // nothing had been played.
    EXPECT_THAT(recorded, HasSubstr("SKATER_EVENT_START_TRICK"));

    // The playback must start from the same state as the recorded run, without the progress which
    // that run saved. The record itself lies in the working folder and stays.
    fs::remove_all(GetSaveFolder());
    ASSERT_EQ(RunGame("/NOMENUS /NOINTRO /EVENTLOG /PLAYBACK"), 0) << GetGameOutput();
    EXPECT_EQ(TakeEventLog(), recorded);
}

/// Starts the game with `switches`, its stderr into errors.txt, and sends it `signal` once it holds the single-instance
/// lock (its own handlers are in place by then) and `delay` has passed. Answers its exit code, or -1 when a signal
/// ended it or it was still running after two minutes.
int RunGameAndSignal(const std::string& switches, int signal, std::chrono::milliseconds delay) {
    setenv("GAME", (test::BinFolder() / "zelbrink").c_str(), 1);
    // `exec` lets the game take over the shell's process, so the number that fork returns is the
    // game's own: the look into /proc and the signal both depend on that. The text is put together
    // before the fork, which leaves the child little to do before it becomes the shell.
    const std::string command = "exec \"$GAME\" /WINDOWED " + switches + " 2>errors.txt";
    const pid_t game = fork();
    if (game == 0) {
        // As from a terminal: a shell's job in the background would ignore SIGINT.
        std::signal(SIGINT, SIG_DFL);
        execl("/bin/sh", "sh", "-c", command.c_str(), nullptr);
        // Reached only when the shell can't be started. _exit leaves out the exit handlers and the
        // flushing of buffers that the child has copied from the test process.
        _exit(127);
    }
    // Counted from the start of the game, so the wait for the lock and `delay` use up part of it.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(2);
    int status = 0;
    // Looked for among its open files: trying the lock would keep the game from taking it.
    const auto holdsTheLock = [game] {
        // With the error code, a folder that can't be opened, such as that of a process which is
        // gone, counts as empty instead of throwing.
        std::error_code error;
        for (const auto& file : fs::directory_iterator("/proc/" + std::to_string(game) + "/fd", error)) {
            // An entry here is a link to the open file's full path, so the lock's path must be
            // written in just that form to be recognised.
            if (fs::read_symlink(file.path(), error) == GetInstanceLockPath()) return true;
        }
        return false;
    };
    while (!holdsTheLock()) {
        // The game ended before it took the lock, so no signal is sent. This call has already
        // collected its status; a later waitpid for the same process would fail, so the answer is
        // given here.
        if (waitpid(game, &status, WNOHANG) == game) return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    std::this_thread::sleep_for(delay);
    kill(game, signal);
    while (waitpid(game, &status, WNOHANG) != game) {
        if (std::chrono::steady_clock::now() > deadline) {
            // The game is stopped and collected, so that it can't hold the lock or write into the
            // files of the runs that follow.
            kill(game, SIGKILL);
            waitpid(game, &status, 0);
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(Executable, ARunForAScriptStoppedBeforeItsEndSaysWhatStoppedItAndNeverPasses) {
    test::LinkAssets();
    using std::chrono::milliseconds;
    // In this order: the record made here is what the playbacks play.
    const struct {
        // `exitCode` is 0 for the record alone, since a record is complete wherever it ends. A
        // test, a demo or a playback that is cut off has not done what it was started for and ends
        // with 1. `logged` is set just where the whole smoke log is compared.
        const char* what;
        const char* switches;
        int signal;
        milliseconds delay;
        int exitCode;
        const char* told;              ///< on stderr
        const char* logged = nullptr;  ///< the whole smoke log
    } kStops[] = {
        {"a smoke test, by SIGTERM", "/SMOKETEST=6", SIGTERM, milliseconds(0), 1,
         "The smoke test ended before its verdict: SIGTERM asked the game to end.\n",
         "Smoke test started.\nFatalError: The smoke test ended before its verdict: SIGTERM asked the game to end.\n"
         "Smoke test failed!\n"},
        {"a smoke test, by SIGINT", "/SMOKETEST=7", SIGINT, milliseconds(0), 1,
         "The smoke test ended before its verdict: SIGINT asked the game to end.\n"},
        {"a time demo, by SIGTERM", "/TIMEDEMO", SIGTERM, milliseconds(0), 1,
         "before its report: SIGTERM asked the game to end; timedemo.txt is not written.\n"},
        // Long enough to hold play after the level's load, however slow the build: a record stopped while it loads
        // holds nothing that a playback could be stopped before.
        {"a record, by SIGTERM", "/NOMENUS /NOINTRO /RECORD", SIGTERM, milliseconds(10000), 0,
         "SIGTERM asked the game to end; the record vi8record.edp holds the run whole up to there.\n"},
        {"a playback, by SIGINT", "/NOMENUS /NOINTRO /PLAYBACK", SIGINT, milliseconds(0), 1,
         "The playback of vi8record.edp ended before the record did: SIGINT asked the game to end.\n"},
        {"a playback, by SIGHUP", "/NOMENUS /NOINTRO /PLAYBACK", SIGHUP, milliseconds(0), 1,
         "The playback of vi8record.edp ended before the record did: SIGHUP asked the game to end.\n"},
    };
    for (const auto& [what, switches, signal, delay, exitCode, told, logged] : kStops) {
        SCOPED_TRACE(what);
        fs::remove("smoke.txt");
        // A report from before stands ready, so the check below that the file is gone shows that a
        // stopped demo also takes an old report away, which a script could take for the new one.
        test::WriteFile("timedemo.txt", "an earlier demo's report");
        EXPECT_EQ(RunGameAndSignal(switches, signal, delay), exitCode) << GetGameOutput();
        EXPECT_THAT(ReadFile("errors.txt"), HasSubstr(told));
        const std::string_view script = switches;
        if (script.starts_with("/SMOKETEST")) {
            EXPECT_THAT(ReadFile("smoke.txt"), testing::EndsWith("Smoke test failed!\n"));
        }
        if (logged) {
            EXPECT_EQ(ReadFile("smoke.txt"), logged);
        }
        if (script == "/TIMEDEMO") {
            EXPECT_FALSE(fs::exists("timedemo.txt"));
        }
    }
    // The record that the signal ended plays to its end.
    EXPECT_EQ(RunGame("/NOMENUS /NOINTRO /PLAYBACK"), 0) << GetGameOutput();
}

// The Python script sends the window a ClientMessage, which is type 33 in Xlib, that carries
// WM_DELETE_WINDOW. The padding brings the structure to the full size of an XEvent: on a 64-bit
// system the named fields take 96 bytes and the twelve longs another 96, which makes 24 longs. The
// declared types keep pointers and window numbers from being cut to an int.
TEST(Executable, ASmokeTestWhoseWindowIsClosedBeforeItsVerdictFails) {
    test::LinkAssets();
    // As a window manager asks a window to close, with the X library's own call.
    test::WriteFile("close.py", R"(
import ctypes, sys
x = ctypes.cdll.LoadLibrary("libX11.so.6")
x.XOpenDisplay.restype = ctypes.c_void_p
x.XInternAtom.restype = ctypes.c_ulong
x.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
x.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long, ctypes.c_void_p]
x.XFlush.argtypes = x.XCloseDisplay.argtypes = [ctypes.c_void_p]
class Message(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("window", ctypes.c_ulong), ("message_type", ctypes.c_ulong),
                ("format", ctypes.c_int), ("data", ctypes.c_long * 5), ("padding", ctypes.c_long * 12)]
display = x.XOpenDisplay(None)
message = Message(type=33, window=int(sys.argv[1]), format=32)
message.message_type = x.XInternAtom(display, b"WM_PROTOCOLS", 0)
message.data[0] = x.XInternAtom(display, b"WM_DELETE_WINDOW", 0)
x.XSendEvent(display, message.window, 0, 0, ctypes.byref(message))
x.XFlush(display)
x.XCloseDisplay(display))");
    test::WriteFile("close.sh", R"(
        export SDL_VIDEODRIVER=x11
        "$GAME" /WINDOWED /SMOKETEST=6 2>errors.txt &
        window=$(timeout 200 xdotool search --sync --name 'Zelbrink')
        python3 close.py "$window"
        wait $!)");
    // The script ends with `wait $!`, so this 1 is the game's own exit code. The log must blame
    // the closed window, not a signal.
    ASSERT_EQ(RunOnVirtualDisplay("close.sh"), 1) << GetGameOutput();
    EXPECT_EQ(ReadFile("smoke.txt"),
              "Smoke test started.\nFatalError: The smoke test ended before its verdict: its window was closed.\n"
              "Smoke test failed!\n");
}

TEST(Executable, AnUnattendedRunWhoseWindowCannotBeMadeSaysSoAndExits) {
    test::LinkAssets();
    // A display on which no window of the game's kind can be made; a box would wait there for a click.
    test::WriteFile("start.sh", R"(
        export SDL_VIDEODRIVER=x11 MESA_GL_VERSION_OVERRIDE=2.1 MESA_GLSL_VERSION_OVERRIDE=120
        timeout -s KILL 60 "$GAME" /WINDOWED "$1" 2>errors.txt)");
    // The switch reaches the script as $1. The two Mesa settings make the driver report OpenGL 2.1
    // with GLSL 1.20, whatever it could really do.
    for (const char* switches : {"/TIMEDEMO", "/SMOKETEST=6"}) {
        SCOPED_TRACE(switches);
        EXPECT_EQ(RunOnVirtualDisplay("start.sh", switches), 1) << GetGameOutput();
        // Where the virtual display is slow to come up, the window fails before the driver is asked.
        EXPECT_THAT(ReadFile("errors.txt"), testing::AnyOf(HasSubstr("display driver"), HasSubstr("RwEngineOpen")));
    }
    // Read after the loop, so it is the log of the last pass, the one with /SMOKETEST=6.
    EXPECT_THAT(ReadFile("smoke.txt"), HasSubstr("FatalError: "));
}

TEST(Executable, WhereNoDisplayAnswersSaysSoAndExits) {
    test::LinkAssets();
    // Without SDL_VIDEODRIVER, as a user starts it over ssh; a display number that no server holds.
    test::WriteFile("start.sh", R"(
        unset SDL_VIDEODRIVER WAYLAND_DISPLAY
        display=179
        while [ -e /tmp/.X11-unix/X$display ] || [ -e /tmp/.X$display-lock ]; do display=$((display + 1)); done
        DISPLAY=:$display exec timeout -s KILL 30 "$GAME" /WINDOWED 2>errors.txt)");
    // The script counts up from 179 until neither a socket nor a lock file stands for the number,
    // so no server is disturbed. The number may differ from run to run, which is why the message
    // is checked only up to "DISPLAY=:".
    EXPECT_EQ(RunShell("sh start.sh"), 1) << GetGameOutput();
    EXPECT_THAT(ReadFile("errors.txt"), HasSubstr("No window can be shown: no display answers at DISPLAY=:"));
}

TEST(Executable, ADisplayThatNeverAnswersEndsTheStartAtOnceAndSaysWhy) {
    test::LinkAssets();
    // A display that takes the connection and never answers it, as one that is still starting. Numbered apart from
    // those that other tests look for a free one among.
    int display = 279;
    // A number counts as free when it has neither a socket nor a lock file.
    while (fs::exists("/tmp/.X11-unix/X" + std::to_string(display)) ||
           fs::exists("/tmp/.X" + std::to_string(display) + "-lock"))
        ++display;
    // The folder is missing on a machine where no X server has run yet, and bind doesn't make it.
    fs::create_directories("/tmp/.X11-unix");
    const std::string socketPath = "/tmp/.X11-unix/X" + std::to_string(display);
    const int listener = socket(AF_UNIX, SOCK_STREAM, 0);
    // Starts as zeros. The copy below adds no end mark and leaves the last byte alone, so the path
    // still ends in a zero.
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    socketPath.copy(address.sun_path, sizeof address.sun_path - 1);
    ASSERT_EQ(bind(listener, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    // The system completes connections by itself up to this backlog. accept is never called, so
    // the game gets its connection and then waits for an answer that doesn't come.
    ASSERT_EQ(listen(listener, 16), 0);
    // Kept under a name of its own and not as DISPLAY, so that the commands below give it to the
    // game alone. For number 279 it holds ":279".
    setenv("SILENT_DISPLAY", (":" + std::to_string(display)).c_str(), 1);

    // `driver` is pasted in as an assignment in front of the command. Where it is empty,
    // SDL_VIDEODRIVER stays unset and SDL chooses for itself.
    const struct {
        const char* what;
        const char* driver;
        const char* says;
    } kStarts[] = {
        // No window is made, and a box would open its own connection to that display.
        {"a video driver that is not there", "SDL_VIDEODRIVER=wayland", "No window can be shown: the video driver"},
        {"the display's own driver", "", "takes the connection but has not answered"},
    };
    for (const auto& [what, driver, says] : kStarts) {
        SCOPED_TRACE(what);
        EXPECT_EQ(RunShell(std::string("unset SDL_VIDEODRIVER WAYLAND_DISPLAY; ") + driver +
                           " DISPLAY=$SILENT_DISPLAY timeout -s KILL 60 \"$GAME\" /WINDOWED 2>errors.txt"),
                  1)
            << GetGameOutput();
        EXPECT_THAT(ReadFile("errors.txt"), HasSubstr(says));
    }
    close(listener);
    // Closing the listener leaves its file behind, and the number would go on looking taken.
    fs::remove(socketPath);
}

TEST(Executable, ARecordThatCannotBeMadeOrReadSaysWhyAndEndsWithOne) {
    test::LinkAssets();
    struct Case {
        const char* what;
        std::function<void()> make;
        const char* switches;
        const char* why;
    };
    const Case kCases[] = {
        {"a folder", [] { fs::create_directory(kRecordFile); }, "/RECORD",
         "Cannot record into vi8record.edp: it is a folder."},
        {"a FIFO", [] { mkfifo(kRecordFile, 0600); }, "/RECORD",
         "Cannot record into vi8record.edp: it is not a regular file."},
        // Sparse, so that it takes no room on the disk.
        {"a record of 4 GiB and 12 bytes",
         [] {
             test::WriteFile(kRecordFile, "");
             // 4 GiB are 4294967296 bytes, so the file has 4294967308. Held in 32 bits that size
             // would come out as 12, a small and harmless-looking file. The 64-bit operand is
             // needed, since 4 shifted by 30 doesn't fit an int.
             fs::resize_file(kRecordFile, (uint64_t{4} << 30) + 12);
         },
         "/PLAYBACK", "Cannot play back vi8record.edp: it is too large: it holds 4294967308 bytes"},
    };
    for (const Case& test : kCases) {
        SCOPED_TRACE(test.what);
        // The case before may have left a folder, a FIFO or the big file.
        fs::remove_all(kRecordFile);
        test.make();
        EXPECT_EQ(RunShell(std::string("timeout -s KILL 120 \"$GAME\" /WINDOWED /NOMENUS ") + test.switches +
                           " 2>errors.txt"),
                  1);
        EXPECT_THAT(ReadFile("errors.txt"), HasSubstr(test.why));
    }
    fs::remove_all(kRecordFile);
}

TEST(Executable, AWorkingFolderWithoutTheDataFolderNamesIt) {
    // Neither LinkAssets nor PackAssets has been called, so the working folder has no data at all.
    EXPECT_EQ(RunGame("/TIMEDEMO"), 1);
    EXPECT_THAT(ReadFile("errors.txt"), HasSubstr("The game's data folder assets/ is missing from its working folder"));
}

TEST(Executable, ARecordedRunLandsCombosAndWinsTheCoachsChallenge) {
    test::LinkAssets();
    // /PLAYBACK takes no path and reads this one name, so the stored record must be copied to it.
    fs::copy_file(test::BinFolder() / "test_data" / "coach_challenge.edp", kRecordFile);
    ASSERT_EQ(RunGame("/NOMENUS /NOINTRO /EVENTLOG /PLAYBACK"), 0) << GetGameOutput();
    // The pattern below wants the tricks and landings in this order and lets other events come
    // between them. The challenge must be accepted before the first trick, and its success come
    // after the last landing.
    const std::string log = TakeEventLog();
    // A kickflip, a grab, and a manual with an ollie out of it, each landed.
    EXPECT_THAT(log, testing::ContainsRegex("ACCEPT PLY_R_2 .*\n"
                                            "(.*\n)*.*START_TRICK Kickflip .*\n(.*\n)*.*LAND_TRICK_COMBO .*\n"
                                            "(.*\n)*.*START_TRICK Indy .*\n(.*\n)*.*LAND_TRICK_COMBO .*\n"
                                            "(.*\n)*.*START_TRICK Manual .*\n(.*\n)*.*START_TRICK Ollie .*\n"
                                            "(.*\n)*.*LAND_TRICK_COMBO .*\n.*CHALLENGE_EVENT_SUCCESS "));
}

TEST(Executable, ACrashWhoseReportOnlyAStderrThatNobodyReadsCouldTakeStillEnds) {
    test::LinkAssets();
    std::error_code error;
    // The game puts its crash files beside its executable, so it needs one in this folder. A hard
    // link takes no room but can't cross file systems, hence the copy when it fails.
    fs::create_hard_link(test::BinFolder() / "zelbrink", "zelbrink", error);
    if (error) fs::copy_file(test::BinFolder() / "zelbrink", "zelbrink");
    // The report can't be made beside the game, so it goes to stderr: a launcher's pipe, full, that nobody reads.
    fs::create_directory("errorlog.txt");
    int ends[2];
    ASSERT_EQ(pipe(ends), 0);
    // Without blocking, the write that finds no room fails and ends the loop. With Linux's usual
    // 64 KiB that is after sixteen writes of 4096 bytes.
    fcntl(ends[1], F_SETFL, O_NONBLOCK);
    while (write(ends[1], std::string(4096, 'x').data(), 4096) > 0) {
    }
    // Blocking again, since the flag belongs to the pipe's end and not to one process: the game
    // would inherit it, and its write would fail at once instead of waiting.
    fcntl(ends[1], F_SETFL, 0);
    rlimit core{};
    getrlimit(RLIMIT_CORE, &core);
    // The game inherits the limit. The system writes no core file of use within one byte, so none
    // holds up the dying game. Where the hard limit is 0 it stays 0, as the soft one may not
    // exceed it.
    core.rlim_cur = std::min<rlim_t>(1, core.rlim_max);
    setrlimit(RLIMIT_CORE, &core);
    const pid_t game = fork();
    if (game == 0) {
        dup2(ends[1], STDERR_FILENO);
        // The address sanitizer's handler, which the crash handler hands the signal on to, would make it an exit code.
        setenv("ASAN_OPTIONS", "handle_segv=0", 1);
        execl("./zelbrink", "zelbrink", "/WINDOWED", "/NOMENUS", "/NOINTRO", nullptr);
        _exit(127);
    }
    // The reading end stays open until the game is gone. With no reader left, a write into the
    // pipe would fail rather than wait, and the case would not be tried.
    close(ends[1]);
    const fs::path threads = "/proc/" + std::to_string(game) + "/task";
    // Waits up to a minute, 600 times 100 ms, for a third thread as the sign that the game is well
    // into its start. A signal sent too early would meet a process without the crash handler.
    for (int i = 0; i < 600 && std::distance(fs::directory_iterator(threads), {}) <= 2; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    std::this_thread::sleep_for(std::chrono::seconds(1));
    kill(game, SIGSEGV);
    // The crash waits on stderr 5 seconds at most; a minute means that it waits for ever.
    int status = 0;
    // waitpid answers 0 while the game still runs. Once it has ended, the call collects it and
    // fills in `status`, which ends the loop.
    for (int i = 0; i < 600 && waitpid(game, &status, WNOHANG) == 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    // A game that the loop has collected makes this call fail with -1 and leaves `status` alone.
    // The answer is 0 only when the game is still running after the minute.
    if (waitpid(game, &status, WNOHANG) == 0) {
        kill(game, SIGKILL);
        waitpid(game, &status, 0);
        ADD_FAILURE() << "the crash held the game for a minute";
    }
    close(ends[0]);
    // The crash handler must let the signal have its usual effect at the end, so that whoever
    // started the game sees a crash and not an exit code.
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGSEGV) << status;
    // The dump was still written beside it.
    const std::string bytes = ReadFile("errorlog001.dmp");
    EXPECT_TRUE(test::ReadMiniDump(test::AsBytes(bytes)).isWhole);
}

TEST(Executable, ASegmentationFaultSentToTheGameLeavesAMinidumpBesideIt) {
    test::LinkAssets();
    // A link of its own, so that the crash's files land in this test's folder.
    std::error_code error;
    // The same link or copy as in the test before, so that the dump and the report lie in this
    // folder.
    fs::create_hard_link(test::BinFolder() / "zelbrink", "zelbrink", error);
    if (error) fs::copy_file(test::BinFolder() / "zelbrink", "zelbrink");
    // Its first threads come after the crash handler. The address sanitizer's handler, which the crash handler hands
    // the signal on to, would turn it into an exit code.
    // A game that outlives the signal by a minute is shown thread by thread in "hung.txt", and then stopped.
    test::WriteFile("crash.sh", R"sh(
        ASAN_OPTIONS=handle_segv=0 ./zelbrink /WINDOWED /NOMENUS /NOINTRO 2>errors.txt &
        game=$!
        for i in $(seq 600); do [ "$(ls /proc/$game/task | wc -l)" -gt 2 ] && break; sleep 0.1; done
        sleep 1
        kill -SEGV $game
        state() { sed 's/.*) //' "$1/stat" 2>/dev/null | cut -d' ' -f1; }
        for i in $(seq 600); do [ -d /proc/$game ] && [ "$(state /proc/$game)" != Z ] || break; sleep 0.1; done
        if [ -d /proc/$game ] && [ "$(state /proc/$game)" != Z ]; then
            for task in /proc/$game/task/*; do
                echo "$task $(cat $task/comm) $(state $task) $(cat $task/wchan) $(cat $task/syscall)"
            done >hung.txt 2>&1
            ps -o pid,stat,wchan:32,args --ppid $game >>hung.txt 2>&1
            kill -KILL $game
        fi
        wait $game)sh");
    // No core file of the system's: writing it, or a core handler slow to take it, would hold the dying game. A
    // limit of one byte stops both.
    rlimit core{};
    getrlimit(RLIMIT_CORE, &core);
    // Set in the test process and inherited by the shell and the game. A hard limit of 0 is kept.
    core.rlim_cur = std::min<rlim_t>(1, core.rlim_max);
    setrlimit(RLIMIT_CORE, &core);
    // The shell reports a child that a signal ended as 128 plus its number, so SIGSEGV, 11, gives
    // 139. The script takes a game in state Z for ended: it is dead and waits to be collected by
    // the `wait` at the end. The state is read behind the last ") ", as a thread's name may itself
    // hold spaces.
    ASSERT_EQ(RunShell("sh crash.sh"), 128 + SIGSEGV) << ReadFile("errors.txt") << ReadFile("hung.txt");

    const fs::path path = fs::current_path() / "errorlog001.dmp";
    const std::string report = ReadFile("errorlog.txt");
    EXPECT_THAT(report, HasSubstr("Exception handler called in Main Thread.\r\nMinidump information saved to " +
                                  path.string() + "\r\n"));
    const std::string bytes = ReadFile(path);
    const test::MiniDump dump = test::ReadMiniDump(test::AsBytes(bytes));
    // Ends the test here, since the fields below mean nothing when the dump could not be read in
    // full.
    ASSERT_TRUE(dump.isWhole);
    EXPECT_EQ(dump.signature, 0x504D444Du);  // "MDMP"
    // The lower 16 bits are the format's fixed version. The upper ones are left to the program
    // that writes the dump, so they are masked out.
    EXPECT_EQ(dump.version & 0xFFFF, 0xA793u);
    // In the minidump format these are the lists of threads, modules and memory, the exception and
    // the system information. Further streams are allowed.
    EXPECT_THAT(dump.streamTypes, testing::IsSupersetOf({3u, 4u, 5u, 6u, 7u}));
    EXPECT_EQ(dump.architecture, 9);  // AMD64
    // The number that Breakpad uses for Linux, which the original Windows format has no value for.
    EXPECT_EQ(dump.platform, 0x8201u);

    // Every thread, the main one first, which took the signal: a sent one, with no address.
    ASSERT_GT(dump.threads.size(), 2u);
    // On Linux the main thread's id is the process id.
    EXPECT_EQ(dump.threads[0].id, dump.processId);
    EXPECT_EQ(dump.exceptionThread, dump.processId);
    // The exception points to the same stored registers as the thread that took it, so a reader
    // sees one state for both.
    EXPECT_EQ(dump.exceptionContextRva, dump.threads[0].contextRva);
    EXPECT_EQ(dump.exceptionCode, uint32_t{SIGSEGV});
    // SI_USER marks a signal sent with kill. A real bad access would carry a different code and
    // the address that was touched.
    EXPECT_EQ(dump.exceptionFlags, uint32_t{SI_USER});
    EXPECT_EQ(dump.exceptionAddress, 0u);
    std::set<uint32_t> ids;
    for (const test::DumpThread& thread : dump.threads) {
        test::ExpectWholeThread(dump, thread);
        // insert answers false for an id that is already there, so a thread listed twice fails.
        EXPECT_TRUE(ids.insert(thread.id).second) << thread.id;
        EXPECT_NE(thread.instruction, 0u) << thread.id;
    }

    std::set<std::string> modules;
    // Compared by file name alone, as the folders of the system's libraries differ from machine to
    // machine. The SDL library is matched by the start of its name, since a version follows.
    for (const test::DumpModule& module : dump.modules) modules.insert(fs::path(module.path).filename());
    EXPECT_THAT(modules, testing::IsSupersetOf({"zelbrink", "libc.so.6"}));
    EXPECT_THAT(modules, testing::Contains(testing::StartsWith("libSDL2")));
    // Searched by full path, which shows that the dump names the link in this folder and not the
    // built executable that it was made from.
    const auto game =
        std::ranges::find(dump.modules, (fs::current_path() / "zelbrink").string(), &test::DumpModule::path);
    ASSERT_NE(game, dump.modules.end());
    // 24 bytes: the four of the signature and a build id of 20, the length of a SHA-1.
    EXPECT_EQ(game->codeView.size(), 4u + 20u);  // "BpEL" and the build id
}

}  // namespace
}  // namespace zb_skateboarding
