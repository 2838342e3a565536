/*
 * Runs the hard disk saver against a real folder and checks both sides of it: what its calls
 * return, and which files and bytes they leave behind. Tests put files into the save folder
 * directly to stand for older, copied or damaged ones, and put obstacles there to make operations
 * fail. Scripted dialogs supply the player's answers and record the questions, so that the wording
 * and the number of questions can be checked too. What the saver reports without a dialog is read
 * from stderr.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <functional>

#include "engine/core/io/text.h"
#include "game/save/storage/crc32.h"
#include "game/save/storage/user_data_folder.h"
#include "platform/os/clock.h"
#include "tests/support/game/saving_app.h"
#include "tests/support/platform/files_in_the_way.h"
#include "tests/support/platform/sandbox.h"

namespace zb_skateboarding {
namespace {

using Bytes = std::vector<uint8_t>;
using test::SaveFolder;

// What a button means depends on the question: the first one gives up after a failed save but
// confirms a deletion, and the second one tries a failed save again.
constexpr int32_t kFirstButton = 0;
constexpr int32_t kSecondButton = 1;

class DataSaver : public testing::Test {
protected:
    DataSaver() {
        // Store 0 is the one that every call here names. Its data is 9 bytes long: shorter data is
        // padded and longer data is refused.
        saver.RegisterStore({0, "Tour", false, "*", ".skt", 9});
        saver.SetDialogSystem(&dialogs);
    }

    // Returns no bytes on failure, which can't be mistaken for a success, since a file that loads
    // gives 9 bytes.
    Bytes Load(std::string_view name) {
        Bytes data;
        // A damaged file loads nothing, which is what its tests look at.
        (void)saver.LoadSync(name, data, 0);
        return data;
    }

    /// The bytes of a file that holds `data`, as a player may copy it in under any name.
    std::string MakeImage(const Bytes& data) {
        EXPECT_TRUE(saver.SaveSync("image", data, 0));
        std::string image = test::ReadFile(SaveFolder() / "image.skt");
        // Removed again, so that the tests that count or list the files in the folder don't meet
        // it.
        std::filesystem::remove(SaveFolder() / "image.skt");
        return image;
    }

    const Bytes kDigits{'1', '2', '3', '4', '5', '6', '7', '8', '9'};
    // As long as kDigits but different in every byte, so that a load shows which of the two was
    // saved last.
    const Bytes kOther = Bytes(9, 'x');
    // Declared before the saver, which keeps a pointer to it, so that it is destroyed after the
    // saver.
    test::CScriptedDialogs dialogs;
    CDataSaverPCHardDisk saver{kCompanyFolder, kProductFolder};
};

TEST_F(DataSaver, WritesThePaddedDataAndItsStandardChecksum) {
    ASSERT_TRUE(saver.SaveSync("a:b", kDigits, 0));
    // The colon is stored as the byte F9. The literal is split because "b" is a hex digit and
    // would otherwise be read as part of the escape. The last four bytes are the checksum
    // 0xCBF43926, lowest byte first.
    EXPECT_EQ(test::ReadFile(SaveFolder() / "a\xF9"
                                            "b.skt"),
              "123456789\x26\x39\xF4\xCB");
    ASSERT_TRUE(saver.SaveSync("short", Bytes{7}, 0));
    EXPECT_EQ(Load("short"), (Bytes{7, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_FALSE(saver.SaveSync("long", Bytes(10), 0));

    // The checksum may be fed in pieces: the `false` keeps it open after the first four digits,
    // and the rest must bring it to the same value as the nine digits in one go.
    Crc32 crc;
    crc.Update(std::span(kDigits).first(4), false);
    EXPECT_EQ(crc.Update(std::span(kDigits).subspan(4)), 0xCBF43926);
}

TEST_F(DataSaver, KeepsEveryNameAsOneFileOfItsOwn) {
    // Names that would climb out of the folder, names with characters that some file systems
    // refuse, and two that differ only in case. Each needs its own file, so "tour" gets other data
    // to show that it did not overwrite "Tour".
    const std::vector<std::string> names{"../../up", "..\\up", "A<B/\"c\"*?|", "Tour", "tour"};
    for (const std::string& name : names) ASSERT_TRUE(saver.SaveSync(name, name == "tour" ? kOther : kDigits, 0));
    test::WriteFile(SaveFolder() / "notes.txt", "no tour");

    std::vector<SavedFile> files;
    ASSERT_TRUE(saver.ListSync(files, 0));
    EXPECT_TRUE(std::ranges::is_permutation(files, names, {}, &SavedFile::name));
    // The stamp is a decimal number with the two-digit year above eight more digits: dividing a
    // stamp made in 2031 by 100,000,000 leaves 31.
    EXPECT_EQ(files[0].stamp / 100'000'000, platform::ToUniversalTime(platform::GetEpochSeconds()).year % 100);
    EXPECT_EQ(Load("Tour"), kDigits);
    EXPECT_EQ(Load("tour"), kOther);
    EXPECT_FALSE(saver.ExistsSync("TOUR", 0));
}

TEST_F(DataSaver, TakesAUtf8NameAsItStandsAndReadsTheFilesWrittenBefore) {
    namespace fs = std::filesystem;
    const std::string image = MakeImage(kDigits);
    // Pairs of a file name on disk and the name the player must see for it. UTF-8 letters stay as
    // they are. In the third pair the byte 84 follows a complete "y", so it stands for a colon,
    // while the 82 and B9 after E3 belong to a letter and are kept. The bytes F5 to FD in the last
    // pair never occur in valid UTF-8, so they can't be part of a letter.
    const struct {
        std::string fileName;  ///< Without the extension.
        std::string name;
    } kFiles[] = {
        {"\xC3\x9Cn\xC3\xAF"
         "c\xC3\xB8"
         "d\xC3\xA9 \xE3\x82\xB9\xE3\x82\xB1\xE3\x83\xBC\xE3\x83\x88",
         "\xC3\x9Cn\xC3\xAF"
         "c\xC3\xB8"
         "d\xC3\xA9 \xE3\x82\xB9\xE3\x82\xB1\xE3\x83\xBC\xE3\x83\x88"},
        {"\xE2\x80\x99\xE2\x80\xA6\xE2\x80\x94\xE2\x82\xAC \xE6\xBC\xA2\xE5\xAD\x97 \xF0\x9F\x9B\xB9",
         "\xE2\x80\x99\xE2\x80\xA6\xE2\x80\x94\xE2\x82\xAC \xE6\xBC\xA2\xE5\xAD\x97 \xF0\x9F\x9B\xB9"},
        // Written before: a stand-in where it ends no letter.
        {"Tony\x84s \xE3\x82\xB9\x86\x88x", "Tony:s \xE3\x82\xB9/\\x"},
        {"\xF5\xF6\xF7\xF8\xF9\xFA\xFB\xFC\xFD", "*?<>:\"/|\\"},
    };
    for (const auto& file : kFiles) test::WriteFile(SaveFolder() / (file.fileName + ".skt"), image);
    std::vector<SavedFile> files;
    ASSERT_TRUE(saver.ListSync(files, 0));
    EXPECT_TRUE(
        std::ranges::is_permutation(files, kFiles, {}, &SavedFile::name, [](const auto& file) { return file.name; }));
    // Saving under the listed name must find the file it came from, even one in the older form. A
    // saver that wrote the newer form instead would leave the old image unchanged and add a file,
    // which the check of the bytes and the count after the loop would show.
    for (const auto& [fileName, name] : kFiles) {
        SCOPED_TRACE(fileName);
        EXPECT_EQ(Load(name), kDigits);
        ASSERT_TRUE(saver.SaveSync(name, kOther, 0));
        EXPECT_EQ(Load(name), kOther);
        EXPECT_TRUE(saver.ExistsSync(name, 0));
        EXPECT_NE(test::ReadFile(SaveFolder() / (fileName + ".skt")), image) << "saved into its own file";
    }
    EXPECT_EQ(std::distance(fs::directory_iterator(SaveFolder()), fs::directory_iterator()), std::ssize(kFiles));

    // A new file has no former form, and an old file that is deleted is gone.
    ASSERT_TRUE(saver.SaveSync("new:one", kDigits, 0));
    EXPECT_TRUE(fs::exists(SaveFolder() / "new\xF9one.skt"));
    // Confirms the deletion that follows. The file is one in the older form, so deleting has to
    // find it by its former name as well.
    dialogs.buttons = {kFirstButton};
    ASSERT_TRUE(saver.DeleteSync(kFiles[2].name, 0));
    EXPECT_FALSE(fs::exists(SaveFolder() / (kFiles[2].fileName + ".skt")));
}

TEST_F(DataSaver, SavesEveryFileThatItLists) {
    namespace fs = std::filesystem;
    const std::string image = MakeImage(kDigits);
    // With the extension, 252 to 255 bytes: as long as a name can be.
    for (const size_t length : {248, 249, 250, 251}) {
        // Both names have the same number of bytes; the second ends in a three-byte letter, which
        // shortening by bytes could cut apart.
        for (const std::string& name : {std::string(length, 'n'), std::string(length - 3, 'n') + "\xE3\x82\xB9"}) {
            SCOPED_TRACE(name.size());
            test::WriteFile(SaveFolder() / (name + ".skt"), image);
            std::vector<SavedFile> files;
            ASSERT_TRUE(saver.ListSync(files, 0));
            ASSERT_EQ(files.size(), 1u);
            EXPECT_EQ(files[0].name, name);
            EXPECT_TRUE(saver.SaveSync(name, kOther, 0)) << dialogs.questions.back();
            EXPECT_EQ(Load(name), kOther);
            // One entry means that neither a temporary file nor a second copy under another name
            // is left.
            EXPECT_EQ(std::distance(fs::directory_iterator(SaveFolder()), fs::directory_iterator()), 1);
            fs::remove(SaveFolder() / (name + ".skt"));
        }
    }
}

TEST_F(DataSaver, ListsOnlyTheFilesThatItsNamesCanReadAndTellsOfTheOthersOnce) {
    ASSERT_TRUE(saver.SaveSync("a*b", kDigits, 0));
    test::WriteFile(SaveFolder() / "c*d.skt", "its name is written in another way");
    testing::internal::CaptureStderr();
    std::vector<SavedFile> files;
    // Listed twice, while the exact comparison below allows the message only once.
    for (int listing = 0; listing < 2; ++listing) ASSERT_TRUE(saver.ListSync(files, 0));
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "Saved games: the file \"c*d.skt\" is not listed, since the game writes a character of its name in "
              "another way and so cannot read it; the file is kept.\n");
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(files[0].name, "a*b");
    EXPECT_EQ(Load(files[0].name), kDigits);
}

TEST_F(DataSaver, RefusesADamagedFile) {
    ASSERT_TRUE(saver.SaveSync("a", kDigits, 0));
    const std::string good = test::ReadFile(SaveFolder() / "a.skt");
    // The file has 13 bytes, 9 of data and 4 of checksum. Each round damages it in two ways: one
    // bit flipped at `position`, which a CRC-32 always detects, and the file cut off there, from
    // empty up to one byte short.
    for (size_t position = 0; position < good.size(); ++position) {
        std::string flipped = good;
        flipped[position] ^= 0x10;
        for (const std::string& damaged : {flipped, good.substr(0, position)}) {
            test::WriteFile(SaveFolder() / "a.skt", damaged);
            EXPECT_EQ(Load("a"), Bytes());
            EXPECT_TRUE(Contains(dialogs.questions.back(), "\"a.skt\" is damaged"));
        }
    }
    // Without a dialog system there is nobody to tell, and the load must still fail in the same
    // way.
    saver.SetDialogSystem(nullptr);
    EXPECT_EQ(Load("a"), Bytes());
}

TEST_F(DataSaver, AFailedSaveLeavesTheOldFileAndCanBeTriedAgain) {
    ASSERT_TRUE(saver.SaveSync("a", kDigits, 0));
    // New data goes to this name first, so a folder here makes the save fail before the old file
    // is touched.
    const std::filesystem::path obstacle = SaveFolder() / "a.skt.tmp";
    std::filesystem::create_directory(obstacle);
    // Try again, which fails once more as the folder is still there, and then give up: hence two
    // questions.
    dialogs.buttons = {kSecondButton, kFirstButton};
    EXPECT_FALSE(saver.SaveSync("a", kOther, 0));
    EXPECT_EQ(dialogs.questions.size(), 2u);
    EXPECT_EQ(Load("a"), kDigits);

    // The player gave up, and is not bothered again; but the lost save is told of.
    std::filesystem::remove(obstacle);
    testing::internal::CaptureStderr();
    EXPECT_FALSE(saver.SaveSync("b", kOther, 0));
    EXPECT_EQ(dialogs.questions.size(), 2u);
    EXPECT_TRUE(Contains(testing::internal::GetCapturedStderr(), "\"b.skt\" is not saved"));
}

TEST_F(DataSaver, SaysWhyNothingCanBeSavedAndKeepsAFileInTheWayOfItsFolder) {
    const std::filesystem::path folder = SaveFolder().parent_path();  // without the final separator
    // The file stands first in place of the save folder itself, then in place of the folder above
    // it. The message must name the one that is really in the way.
    for (const std::filesystem::path& obstacle : {folder, folder.parent_path()}) {
        SCOPED_TRACE(obstacle);
        // Clears away what the round before left, since both places lie in or at this folder.
        std::filesystem::remove_all(folder.parent_path());
        test::WriteFile(obstacle, "the player's notes");
        dialogs.questions.clear();
        CDataSaverPCHardDisk fresh{kCompanyFolder, kProductFolder};  // Giving up on one saver ends its saving.
        fresh.RegisterStore({0, "Tour", false, "*", ".skt", 9});
        fresh.SetDialogSystem(&dialogs);
        EXPECT_FALSE(fresh.SaveSync("a", kDigits, 0));
        ASSERT_EQ(dialogs.questions.size(), 1u);
        EXPECT_TRUE(Contains(dialogs.questions[0], "\"a.skt\" could not be saved: \"")) << dialogs.questions[0];
        EXPECT_TRUE(Contains(dialogs.questions[0], obstacle.filename().string() + "\" is a file, not a folder"))
            << dialogs.questions[0];
        EXPECT_EQ(test::ReadFile(obstacle), "the player's notes");
    }
    std::string why;
    // Relies on the last round, which leaves the file in place of the upper folder.
    EXPECT_EQ(GetUserDataFolder(true, &why), "");
    EXPECT_TRUE(Contains(why, "Vexor\" is a file, not a folder")) << why;
    EXPECT_EQ(test::ReadFile(folder.parent_path()), "the player's notes");
}

/// A saver of its own, so that one that waits for ever shares nothing with the test that goes on.
struct Attempt {
    bool save = false;
    std::string name = "a";
    // For cases that depend on permissions, which a privileged user is not held to.
    bool boundByModes = false;
};

/// The first question of the attempt, or how it went without one.
std::optional<std::string> Try(Attempt attempt) {
    // Runs under a time limit and gives no value when that runs out. The attempt is copied and
    // everything else is created inside, so an attempt that never ends holds no reference to the
    // test's objects.
    return test::WithinSeconds([attempt] {
        // Optional, so that only the attempts that ask for it are bound; it lasts until the save
        // or load is over.
        std::optional<test::CBoundByFileModes> bound;
        if (attempt.boundByModes && !bound.emplace().IsBound()) return std::string("privileged");
        test::CScriptedDialogs dialogs;
        dialogs.buttons = {kFirstButton};  // gives up
        CDataSaverPCHardDisk saver{kCompanyFolder, kProductFolder};
        saver.RegisterStore({0, "Tour", false, "*", ".skt", 9});
        saver.SetDialogSystem(&dialogs);
        std::vector<uint8_t> data(9, 'x');
        const bool done = attempt.save ? saver.SaveSync(attempt.name, data, 0) : saver.LoadSync(attempt.name, data, 0);
        // A question counts before the result, so "done" means success without any question.
        return !dialogs.questions.empty() ? dialogs.questions[0] : done ? "done" : "failed without a word";
    });
}

TEST_F(DataSaver, SaysWhyAFileCouldNotBeSavedOrReadAndNeverWaits) {
    namespace fs = std::filesystem;
    const fs::path file = SaveFolder() / "a.skt";
    const fs::path temporary = SaveFolder() / "a.skt.tmp";
    struct Case {
        const char* what;
        std::function<void()> cause;
        Attempt attempt;
        // Need only be a part of what was asked, so the case with the 300-letter name can leave
        // the name out.
        std::string question;
    };
    const Case kCases[] = {
        {"a FIFO in its place",
         [&] { mkfifo(file.c_str(), 0600); },
         {},
         "The file \"a.skt\" could not be read: not a regular file."},
        {"a folder in its place",
         [&] { fs::create_directory(file); },
         {},
         "The file \"a.skt\" could not be read: not a regular file."},
        {"a loop of links in its place",
         [&] { fs::create_symlink(file.filename(), file); },
         {},
         "The file \"a.skt\" could not be read: Too many levels of symbolic links."},
        {"no such file", [] {}, {}, "The file \"a.skt\" could not be read: it is missing."},
        {"a FIFO in the way of the new file",
         [&] { mkfifo(temporary.c_str(), 0600); },
         {.save = true},
         "The file \"a.skt\" could not be saved: \"a.skt.tmp\" is in its way (not a regular file)."},
        {"a folder in the way of the new file",
         [&] { fs::create_directory(temporary); },
         {.save = true},
         "The file \"a.skt\" could not be saved: \"a.skt.tmp\" is in its way (not a regular file)."},
        {"a full disk",
         [&] { fs::create_symlink("/dev/full", temporary); },
         {.save = true},
         "The file \"a.skt\" could not be saved: No space left on device."},
        {"a name too long for a file",
         [] {},
         {.save = true, .name = std::string(300, 'n')},
         "could not be saved: File name too long."},
        {"a read-only folder",
         [] { fs::permissions(SaveFolder(), fs::perms::owner_read | fs::perms::owner_exec); },
         {.save = true, .boundByModes = true},
         "The file \"a.skt\" could not be saved: Permission denied."},
        {"an unreadable folder",
         [] { fs::permissions(SaveFolder(), fs::perms::none); },
         {.boundByModes = true},
         "The file \"a.skt\" could not be read: Permission denied."},
        {"a folder that can't be listed, but whose files can be read by name",
         [&] {
             // The file has to exist before the folder loses its read permission. Write and
             // execute remain, so it can be opened by name although the folder can't be listed.
             ASSERT_TRUE(saver.SaveSync("a", kOther, 0));
             fs::permissions(SaveFolder(), fs::perms::owner_write | fs::perms::owner_exec);
         },
         {.boundByModes = true},
         "done"},
    };
    for (const auto& [what, cause, attempt, question] : kCases) {
        SCOPED_TRACE(what);
        cause();
        const std::optional<std::string> asked = Try(attempt);
        // Before the cleanup, which could not remove anything from a folder without permissions,
        // and before the checks, so that a failed case doesn't leave the folder locked.
        fs::permissions(SaveFolder(), fs::perms::owner_all);
        // The obstacle may be a folder, a FIFO or a link. A link is removed itself, not what it
        // points to, so /dev/full is left alone.
        fs::remove_all(file);
        fs::remove(temporary);
        ASSERT_TRUE(asked) << "waited";
        EXPECT_TRUE(Contains(*asked, question)) << *asked;
    }
}

TEST_F(DataSaver, SaysOnceThatItsFolderCannotBeRead) {
    std::filesystem::permissions(SaveFolder(), std::filesystem::perms::none);
    testing::internal::CaptureStderr();
    // Starts with an entry, and `found` with true, so that the checks below show that the saver
    // overwrote both.
    std::vector<SavedFile> files{{"stale", 0}};
    bool found = true;
    // The binding lasts only for this block; the permissions are given back after it.
    if (const test::CBoundByFileModes bound; bound.IsBound()) {
        for (int listing = 0; listing < 2; ++listing) (void)saver.ListSync(files, 0);
        found = saver.ExistsSync("a", 0);
    }
    std::filesystem::permissions(SaveFolder(), std::filesystem::perms::owner_all);
    const std::string told = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(files.empty());
    EXPECT_FALSE(found);
    const std::string folder = SaveFolder().parent_path().string();
    EXPECT_EQ(told, "Saved games: the folder \"" + folder +
                        "\" could not be read (Permission denied), so its tours are not listed.\n");
}

TEST_F(DataSaver, DeletesOnlyOnAnAnswerToThatVeryQuestion) {
    ASSERT_TRUE(saver.SaveSync("a", kDigits, 0));
    ASSERT_TRUE(saver.SaveSync("b", kDigits, 0));
    dialogs.buttons = {kFirstButton, kSecondButton};
    EXPECT_TRUE(saver.DeleteSync("a", 0));
    EXPECT_FALSE(saver.ExistsSync("a", 0));
    // The player is asked about the tour by its own name, not by its file's.
    EXPECT_EQ(dialogs.questions.front(), "Do you really want to delete the tour \"a\"?");

    // While the popup can't open, the dialog system still answers "confirm".
    dialogs.refusals = 3;
    EXPECT_FALSE(saver.DeleteSync("b", 0));
    EXPECT_EQ(dialogs.questions.size(), 2u);
    EXPECT_TRUE(saver.ExistsSync("b", 0));
}

TEST_F(DataSaver, FinishesAWaitingOperationBeforeOneThatItsFramesStart) {
    int frames = 0;
    saver.SetIdleCallback([&] {
        // The calls below run frames of their own, which come back here; without this stop they
        // would nest without end.
        if (++frames > 1) return;
        // Started from within the save of "a", yet it must already find the finished file.
        EXPECT_EQ(Load("a"), kDigits);
        EXPECT_FALSE(saver.ExistsSync("b", 0));
    });
    EXPECT_TRUE(saver.SaveSync("a", kDigits, 0));
}

TEST_F(DataSaver, StandsStillWhilePaused) {
    int frames = 0;
    saver.SetIdleCallback([&] {
        // The save waits in its own loop, so only a frame of that loop can resume it. Exactly 5
        // frames show that it did nothing before the resume and needed no further frame
        // afterwards.
        if (++frames == 5) saver.Resume();
    });
    saver.Pause();
    EXPECT_TRUE(saver.SaveSync("a", kDigits, 0));
    EXPECT_EQ(frames, 5);
}

}  // namespace
}  // namespace zb_skateboarding
